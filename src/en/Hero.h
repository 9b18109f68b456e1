#pragma once
// The player's hero: the one entity of a run that the player steers. Made once per run by the
// game (`create(game, kind)` builds the playable class of the kind), placed in its first level by
// `wakeup`, moved from level to level (`clean`, then the game places it again and calls
// `onLevelChanged`), and saved with the run as the game's field "hero".
//
// Life cycle: create (construction, then the first half of init: tuning, signals) -> wakeup in a
// level (the full init: controller access, sound tables, graphics, darkness sound, curse) ->
// clean / placed again ... -> destroy -> dispose. After loading, onReload runs init again, in
// full when the hero was awake.
#include <optional>

#include "Entity.h"
#include "binser/Vector.h"

namespace pr {
class Game;
}
namespace tool {
class ControllerAccess;
class FPoint;
class Inventory;
namespace signals {
class HeroSignals;
}
namespace hero {
class HeroMainSkillsManager;
}
}
namespace light {
class DarknessRemover;
}
namespace shader {
class GlowData;
}

namespace en {

class Hero : public Entity {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    // How far, in cells, the hero counts the monsters around it.
    static constexpr rt::Int MAX_NEARBY_DIST = 20;
    // The level from which darkness hurts the hero, in fixed steps spent in the dark.
    static constexpr double DARKNESS_COUNTER_MAX = 360;

    Hero() = default;  // blank, as loading makes it: declared initial values only
    // The playable hero of `kind` for the game's run: "Verudoza" and "Tavrek" build their own
    // classes; any other kind is logged as an error and builds the first hero. The hero is made,
    // then the first half of init runs (it is not awake yet).
    static Hero* create(pr::Game* game, const rt::String& kind);
    // A bare hero registered at a cell of `level`, awake but without the run data, its row or
    // init: what hits, statuses and displays need of a hero in their tests.
    static Hero* create(pr::Level* level, rt::Int cx, rt::Int cy) { return (new Hero())->construct(level, cx, cy); }

    // -- life cycle --
    void init() override;
    // First entry into a level: the hero joins the level and its hero team, runs the full init
    // and stands on the cell. A second call only logs "Hero already awake".
    void wakeup(pr::Level* level, rt::Int cx, rt::Int cy);
    // After the game placed the hero in another level.
    virtual void onLevelChanged();
    // Detaches the hero from its level before it moves on: graphics, side-kicks, pets, its own
    // bullets are gone, and the level no longer holds it.
    void clean();
    void dispose() override;
    bool prepareSave() override;
    void onReload() override;
    void unserializeInit() override;
    // The tuning constants fixed in code, set again at every init.
    void initCDBData();

    // -- data sheets --
    // The hero's row of the hero sheet (by `type`), cached; null when the kind has none. Its
    // props hold the tuning numbers.
    rt::DynRecord* get_infos();
    // A number of the row's props; 0 without the row or the column.
    double infoProp(const rt::String& column);
    double get_darknessCounterMax() const { return DARKNESS_COUNTER_MAX; }

    // -- life and rally --
    // The entity's life setting, then the rally at the unrounded life given.
    void initLife(double value, std::optional<rt::Int> max = std::nullopt) override;
    // Life clamped to 0..maxLife; the rally is the life when the rally given is below it, else
    // the rally given capped at maxLife.
    void setLifeAndRally(rt::Int life, rt::Int rally);
    // The maximum life of the three tiers and the life items; life, bonus life and rally keep
    // their share of it, rounded down, and a living hero keeps at least 1. Nothing without the
    // hero's row.
    void updateMaxLife();
    void setBrutalityTier(rt::Int v) override;
    void setSurvivalTier(rt::Int v) override;
    void setTacticTier(rt::Int v) override;

    // -- side-kicks --
    void addSideKick(Entity* e) { sideKicks->push(e); }
    void clearSideKicks();
    // Drops, in place, the side-kicks destroyed or left in another level; the rest keep their
    // order.
    void cleanupSidekicks();
    void clearPets();
    // The hero neither pushes nor can be hit, and every monster of the level stops casting;
    // off gives both a short grace.
    void toggleFullInvincibility(bool on);

    // -- what its hits and the hits it takes ask --
    // Whether a run-speed buff runs on the hero.
    bool hasAnySpeedBuff() const;
    // Whether a weapon of that item id is equipped in a weapon slot, or lies in the backpack.
    virtual bool hasWeaponEquipped(const rt::String& id) const;
    bool hasWeaponEquippedInBackpack(const rt::String& id) const;
    // The run's money, changed through the run data (0 to 99,999).
    void addMoney(rt::Int amount, bool silent);
    void substractMoney(rt::Int amount);
    void addInfection(double amount);

    // -- reactions to hits dealt and taken; those still empty (kill streak, flawless rewards,
    //    curses, parries, active-skill cooldowns, infection pace, on-stop affixes) are filled in
    //    with the hero's damage, death, gauges and items --
    // A fight goes on for 5 s after the hero's last combat action.
    virtual void onCombatAction();
    virtual void onInvisibilityBreakingAction() {}
    virtual void resetKillCount() {}
    virtual void removeFlawlessLoot(AttackData* attack) {}
    virtual void checkCursedWeaponHit(AttackData* attack, rt::DynRecord* perkRow) {}
    virtual void onPerfectParry(AttackData* attack) {}
    virtual void reduceAllActiveCooldowns(double amount) {}
    virtual double getInfectionTickLimitS() { return 0; }
    virtual void triggerOnStopAffixes(tool::InventItem* item) {}
    // The subclass builds its sprite, animation states and tracks.
    virtual void initAnims() {}

    // -- graphics and skin --
    // The sprite (initAnims), the scarf and colour map, the hero's light, the 30 afterimages,
    // the head and the curse label: while the hero is in a level.
    void initGfx() override;
    void disposeGfx() override;
    void minimapTracking() override;
    void setDepth(rt::Int layer) override;
    // The profile's playable skin row. A profile whose skin has no playable row gets the
    // default skin's row with a warning (a bad profile value must not stop every level);
    // null without a game, a profile or any such row.
    virtual rt::DynRecord* getSkinInfo();
    // Sets the profile's skin (the default one without an id or for an id with no item row;
    // an item of another kind throws) and builds the graphics again with it.
    void applySkin(rt::String skinId = rt::String());
    // With a model, whether the skin's model is it; else with an item, whether the skin's
    // item is it; else false.
    bool hasSkin(rt::String model = rt::String(), rt::String item = rt::String());
    bool hasAPurpleSkin();
    void initScarf();
    void initColorMap();
    rt::Array<shader::GlowData*>* getGlowColorsData();
    // The head: the "headBone" track of the current frame, else the foot.
    double get_headX() override;
    double get_headY() override;
    // Any named track of the current frame; 0 when the group has no such track.
    double getTrackerPositionX(const rt::String& track);
    double getTrackerPositionY(const rt::String& track);
    // Fading the hero below full alpha blends it; full alpha draws it opaque again.
    void onHeroAlphaChanged(double alpha);

    // -- the frame: input and control --
    // Once per displayed frame, before the fixed steps: facing and walk input, the managers'
    // buttons, crouch and coyote time. Nothing at all before the hero is awake.
    void preUpdate() override;
    // Whether the player may not steer the hero now: not awake, no level, a modal pop-up, a
    // control lock (the skill lock unless ignored), a silent controller access, unconscious, or
    // standing in a roll zone (unless the skill lock is ignored).
    bool controlsLocked(bool ignoreSkillLock = false);
    // The hero's direction is steered by something else.
    virtual bool moveControlled();
    // Locks the controls for a time, never shortening a running lock.
    void lockControlsS(double seconds);
    void lockControlsF(double frames);
    // Ends the control lock, only for a living hero.
    void unlockControls();
    // The horizontal input points away from the facing.
    bool shouldTurn();
    // On the ground: a solid cell (or the map's edge) below with the feet at its ground and no
    // vertical speed, or on a slope cell while barely moving vertically.
    bool onGround();
    // Counts, for each distance from 0 to MAX_NEARBY_DIST cells, the living, updating monsters
    // within it that the hero sees (or saw less than 0.7 s ago).
    void updateNearbyMobCounts();
    // -- ladders --
    // On a ladder (true) or a wall (false): velocities stopped (a wall keeps the fall), no
    // gravity, a short control lock. Nothing while already holding on.
    void startClimbing(bool isLadder);
    // Back to walking and falling; no coyote-time jump and a short lock on new grabs.
    void stopClimbing();
    // Leaves the ladder or wall standing on the cell below `row`, in the same column.
    void exitLadderTop(rt::Int row);
    // Spot kind of a cell; cells outside the map have none (no reading across rows).
    bool spotAt(rt::Int kind, rt::Int x, rt::Int y);
    // The player asks for up / down: the action held in keyboard mode, else the vertical value.
    bool upIntent();
    bool downIntent();

    // -- the fixed step --
    // 30 times a second: the hero's rules around the entity's base movement step.
    void fixedUpdate() override;
    // The walk of the frame's input turned into horizontal speed.
    void walk();
    // The run speed multiplier: speed combo, pets, traps and the run-speed buffs.
    double runSpeedMultiplier();
    // The climbing speed multiplier: the speed combo's climb bonus and a third of the run bonuses.
    double climbSpeedMultiplier();
    // A climb push asked by input moves the hero about a cell; a climber keeps to its ladder.
    void climbPush();
    // A walking hero rises onto a one-cell step ahead.
    void stepUp();
    // A rising hero pops up through a one-way platform one or two cells above its head.
    void jumpThroughUp();
    // The small hitbox while the body is made small, crouching on the ground (or a main skill
    // asks for it); the standing one otherwise, growing back a little after a crouch ends.
    void updateBodyHeight();
    // Nothing pushes a dead or invisible hero.
    double get_weight() override;
    // Whether the hero may pop up through platforms: near the top of its rise (the second hero
    // may not at all).
    virtual bool canJumpThroughUp();
    // Whether the hero may cling to a wall now: the wall-jump key owned, in the air, not
    // holding on already, controls free, no fatal fall, dive, flight or climbing ban, and no
    // lock on the facing side.
    virtual bool canWallGrab();
    // Clinging to a wall pushed against in the air, the short run up it, the slow slide down,
    // and leaving it at a ledge, a platform above, the wall's end, a fatal fall or in time.
    void wallGrabEntry();
    void wallGrabUpkeep();
    // A hero against a ledge it faces is lifted onto its top (climb-up) or given a short hop
    // when the top is at most a row up and the hero is in the air.
    virtual void cliffGrab();
    void commonCliffGrabEffect();
    // The ledge grab triggers of the fixed step.
    void ledgeGrabTriggers();
    // One climbing sound of the surface: vines, or by the biome.
    void playClimbSfx();

    // -- speed combo and healing --
    // 1 with the hero row's speedComboMaxMobs kills in the running combo, 0.5 with half, else 0.
    double speedComboLevel() const;
    // The time the combo lasts without a kill, longer with the speed items.
    void initSpeedComboTimer();
    // A monster's death adds a kill to the speed combo.
    void onMobDeath(Entity* mob);
    // The combo loses kills when its time runs out (a fixed-step tick).
    void speedComboDecay();
    // Life up to the maximum; reaching it ends the sudden-death countdown.
    void heal(rt::Int v) override;

    // -- combat state --
    // Whether a fight is on: a recent combat action, kept while a monster targeting the hero is
    // within 15 cells, fading faster on a ladder or wall.
    bool inCombat();

    // -- placement and landing --
    // Placed on a cell or a pixel: a teleport never counts as a fall.
    void setPosCase(rt::Int cx, rt::Int cy, std::optional<double> xr = std::nullopt,
                    std::optional<double> yr = std::nullopt) override;
    void setPosPixel(double x, double y) override;
    void onTouchGround() override;
    // Landing from a fall of `fallHeight` (units of 6 cells): ladders may be grabbed again, the
    // land signal, the landing sound, and from 0.6 on a landing stun growing with the height.
    void onLand(double fallHeight) override;
    // Crouched (and stunned, or with locked controls) for a time after a hard landing.
    virtual void landStun(bool stun, double seconds);
    // A fall into a pit: the controls locked, and the place to set the hero back chosen among
    // the standing places of the pit's columns and the last stable point.
    void onFatalFallStart(double seconds = 1) override;
    // The pit's damage; a surviving hero is set back on stable ground half a second later.
    void onFatalFallDamage() override;
    void onCooldownEnd(rt::String k) override;
    // A status began or ended: the main skills hear of it too.
    void onAffectChange(Affect a, bool added) override;
    // Back on the last stable point (or a free standing cell near it), shielded for
    // `protection` seconds, the monsters around unable to cast meanwhile.
    void respawnOnLastStable(bool afterFall, double protection);

    // -- sound tables and voice --
    // The climbing and footstep sounds by surface; footStepAdd empty.
    void initSFXArrays();
    // The voice of the skins that lend the hero another character's: spoken lines (the speech
    // deck), hit and attack voices, and the armour's extra footsteps. Other skins keep the deck
    // and extra footsteps they had, with no hit or attack voice.
    void initSpeechDeck() override;
    virtual void onPickupLoot(Entity* loot) {}

    // -- fields, in saving order where saved --
    ui::LightTip* tutoTip = nullptr;
    binser::Vector<rt::String>* runAnims = new binser::Vector<rt::String>();  // set by the subclass
    double runSpd = 0;              // cells per fixed step
    double accelFactor = 0;         // walk acceleration ramp, 0..1
    Entity* focused = nullptr;      // in interaction focus
    double bodyHei = 2.25;          // cells, standing
    double crouchHei = 1.5;         // cells, crouched
    double walkCycle = 0;           // fixed steps since the walk started
    double frameWalkSpd = 0;        // walking input of the frame, 0..1
    rt::Int jumpExtra = 0;
    bool climbPhase = false;
    rt::Int climbPushDir = 0;       // -1 up, 1 down, 0 none
    double runFrames = 0;
    double dodgeCancelCpt = 0;
    rt::Int airJumps = 0;
    double invisibilityTimer = 0;   // fixed steps since invisibility was last broken
    rt::Int inWaterTimer = 0;       // fixed steps in poisoned water
    rt::Int curseCounter = 0;       // kills still needed to lift the curse
    rt::Int spdComboKills = 0;
    double spdComboFrames = 0;
    double curRally = 0;            // life the hero may still win back by hitting
    double lastHitTimer = 0;
    rt::Int curTrail = 0;
    double oldTime = -1;            // game seconds of the previous infection update; <= 0 none
    bool pauseInfection = false;
    tool::ControllerAccess* controller = nullptr;  // made by the full init
    // The managers, set by the subclass and saved between pauseInfection and type: the weapons
    // manager (before) and the active-skills manager (after) come with the weapon core and the
    // active skills.
    tool::hero::HeroMainSkillsManager* mainSkillsManager = nullptr;
    rt::String type;                // the kind: the id of the hero's row
    rt::DynRecord* infos = nullptr; // cache of get_infos
    rt::Array<Entity*>* sideKicks = new rt::Array<Entity*>();
    rt::Int reducCurseCounter = 0;
    tool::Inventory* inventory = nullptr;
    rt::Array<rt::String>* blueprints = new rt::Array<rt::String>();  // picked up in the run
    bool awake = false;
    rt::Int deziz = 0;              // cells carried
    rt::Int goldCombo = 0;
    double darknessCounter = 0;     // fixed steps in the dark, unbounded
    light::DarknessRemover* darknessDeferred = nullptr;
    rt::Array<rt::Object*>* darknessHoles = nullptr;
    tool::InventItem* lastShadowStep = nullptr;  // lends its affixes to the next hit on a marked target
    tool::InventItem* lastHook = nullptr;
    rt::Array<rt::Int>* nearbyMobCounts = nullptr;
    ui::LightTip* curseLabel = nullptr;
    rt::Array<Entity*>* entitiesLinked = new rt::Array<Entity*>();  // travel with the hero
    tool::EntityLight* selfLight = nullptr;
    std::optional<bool> noDamageDuringBossBattle;
    // The head display (saved after noDamageDuringBossBattle) comes with the hero's head.
    bool eyeShine = true;
    tool::signals::HeroSignals* heroSignals = nullptr;  // made again by every init
    bool lockMap = false;
    bool assistMapRevealed = false;
    // Tuning constants, set by initCDBData.
    double speedComboRun = 0;
    double runSpeedOnTrap = 0;
    double heroLightIntensityMin = 1.0;
    double heroLightIntensityMax = 2.2;
    double cameraTiltDelay = 0.6;
    double poisonedWaterDelay = 0.21;
    double modBloodthirstMinLife = 0.1;
    double modBloodthirstDamageValue = 0.03;
    double modBloodthirstDamageDelay = 0.33;
    double darknessHitPowerMin = 0.1;
    double darknessHitPowerMax = 6.0;
    double darknessHitPowerMaxRatio = 2.0;
    double infectionMobLeftPercentage = 0.1;
    double infectionReductionOnMobKill = 1.8;
    rt::Int infectionMax = 0;       // 500 once initialised
    rt::Int infectionTierCount = 10;
    rt::Array<double>* infectionSpeedReductions = nullptr;
    rt::Array<double>* infectionSpeedMobLeftPercentages = nullptr;
    rt::Int homonculusMainColor = 0x72BB4F;
    // Sound tables, made by every full init; not saved.
    using Sounds = rt::Array<gcore::res::Sound*>;
    Sounds* edgeClimbSounds = nullptr;
    Sounds* vineClimbSounds = nullptr;
    Sounds* chainClimbSounds = nullptr;
    Sounds* pipeClimbSounds = nullptr;
    Sounds* woodClimbSounds = nullptr;
    Sounds* ropeLadderClimbSounds = nullptr;
    Sounds* ropeLadderPurpleClimbSounds = nullptr;
    Sounds* footStepStoneSounds = nullptr;
    Sounds* footStepWetStoneSounds = nullptr;
    Sounds* footStepWaterSounds = nullptr;
    Sounds* footStepWoodSounds = nullptr;
    Sounds* footStepWetWoodSounds = nullptr;
    Sounds* footStepPipeSounds = nullptr;
    Sounds* footStepWetPipeSounds = nullptr;
    Sounds* footStepAdd = nullptr;
    Sounds* customHitSound = nullptr;  // the skin's voice when hit
    Sounds* customAtkSound = nullptr;  // the skin's voice when attacking
    // Graphics, while the hero is in a level; not saved.
    rt::Array<libs::gfx::slib::HSprite*>* trail = nullptr;  // afterimages
    tool::FPoint* lastHeadPos = nullptr;
    // Per sprite group, per track name, three numbers per frame: x and y in pixels from the
    // frame's top-left corner, then one the hero does not read. Set by the subclass's initAnims.
    rt::Map<rt::String, rt::Map<rt::String, rt::Array<rt::Int>*>*>* animationTracks = nullptr;
    // Per-object hooks: placed on a cell, and dying. Every hero starts with the do-nothing body.
    rt::Fn<void()> onSetPosCase = [] {};
    rt::Fn<void()> onHeroDie = [] {};
    bool needReleaseActivate = false;
    bool smallHitbox = false;
    rt::Int lastFootStepFrame = -1;
    rt::Int lastSprPage = -1;
    // Animation frames of each run kind that play a footstep.
    rt::Array<rt::Int>* footStepFramesWalk = rt::Array<rt::Int>::of({7, 22});
    rt::Array<rt::Int>* footStepFramesRun = rt::Array<rt::Int>::of({6, 16});
    rt::Array<rt::Int>* footStepFramesRunDance = rt::Array<rt::Int>::of({6, 16});
    rt::Array<rt::Int>* footStepFramesRunFast = rt::Array<rt::Int>::of({3, 12});
    rt::Array<rt::Int>* footStepFramesRunInjured = rt::Array<rt::Int>::of({6, 16});
    rt::Array<rt::Int>* footStepFramesRunFastInjured = rt::Array<rt::Int>::of({3, 12});

protected:
    Hero* construct(pr::Level* level, rt::Int cx, rt::Int cy) {
        Entity::construct(level, cx, cy);
        awake = true;  // already in its level: its frame and fixed step run
        return this;
    }
    // The game's hero of `kind`: run data, row values, tiers; no level yet.
    Hero* construct(pr::Game* game, const rt::String& kind);
    // The hero team's opponentAdded listener, kept to be removed at dispose.
    rt::Fn<void(Entity*)> opponentAddedListener;
    void onOpponentAdded(Entity* e);
    void playDarknessLoop();
    // x (or y) of a track's point in the current frame; nullopt without the sprite, its frame,
    // the tracks or that track in the sprite's group.
    std::optional<double> trackPoint(const rt::String& track, bool vertical);
    rt::String skinWarned;  // the profile skin last reported as having no playable row
    // The frame's ladder steps: grabs from the ground and in the air, the push request, facing,
    // the exits at the top and bottom, the descent from a ladder top.
    void ladderInput();
    void grabInAir(double absH);
    void startLadderDescent();
    void endLadderDescent();
    bool isDarkLevel();

public:
    // -- added for skill --
    // Locks the controls while a skill charges or after it (cooldown `ctrlLockSkill`): a running
    // lock is only replaced by one that is not shorter; 0 or less ends it.
    void lockControlFromSkill(rt::Float seconds);
    // The controls are free again at once.
    void cancelSkillControlLock();
    // -- end of additions for skill --
};

}  // namespace en
