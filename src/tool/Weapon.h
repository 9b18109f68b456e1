#pragma once
// The equipped form of a weapon item. A weapon belongs to one hero (its owner) and one inventory
// item, and turns the item's "weapon" row into a chain of strikes: one tool::WeaponSkill per
// strike, each with its own hit area. The hero's weapon managers read the player's input and
// call isReady, prepare, interrupt, tryToCancel and the others; the skill engine then charges the
// current strike, calls the animation, effect and execution hooks, and runs its cooldown.
//
// Per attack: prepare -> charging (isReady false) -> onAttackAnim -> onFxFrame -> execution
// (_executeImpl: area effect, onExecute, the cycle advances) -> the strike's cooldown -> ready.
// Each strike has its own skill and cooldown, so the next strike of a combo may start as soon
// as its own skill is ready. A combo is lost when no strike starts within `atkCycleLoss` of the
// last execution.
//
// The base class never hits anything by itself: concrete weapons (melee, bows, spells, shields)
// override onExecute and hitFromWeapon. Weapons are made by the factory `create`, never by name.
// Not a saved class: what must last (the ammunition) lives in the item.
#include <optional>

#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"

class Entity;
namespace en {
class Hero;
class Bullet;
}  // namespace en
namespace libs::gfx::slib {
class HSprite;
}
namespace level::_LevelAudio {
class Event;
}
namespace gcore::res {
class Sound;
}

namespace tool {

class Area;
class Cooldown;
class InventItem;
class Skill;
class WeaponSkill;

class Weapon : public rt::Object {
public:
    // The key of the owner's glow entry that every weapon strike sets.
    static constexpr rt::Int WEAPON_GLOW_KEY = 255;

    // -- factory --
    // The weapon of an inventory item, its class chosen by the item id (exact case). Fails with
    // "<item> is not a weapon" for an item outside the weapon groups and with "No constructor for
    // weapon <item>" for an id without class.
    static Weapon* create(en::Hero* owner, InventItem* item);

    Weapon() = default;  // declared initial values only; construct fills it

    // -- virtual operations, in slot order --
    virtual rt::Int get_cycle() { return _cycle; }
    virtual rt::Int set_cycle(rt::Int v) { return _cycle = v; }
    // Removes the entities the weapon spawned (nothing in the base).
    virtual void killEntities() {}
    // Called when the owner changes level.
    virtual void onLevelChanged() {}
    // Called once per strike by construct, after the strike's skill is built.
    virtual void initSkill(rt::Int index, rt::DynRecord* strike, WeaponSkill* skill) {}
    // Pixels: the owner's foot x plus 10 ahead, and the owner's shooting height.
    virtual rt::Float get_shootX();
    virtual rt::Float get_shootY();
    virtual void onOwnerTurned() {}
    // Spends one unit of ammunition; false (and nothing changes) when there was none.
    virtual bool consumeAmmo();
    virtual void updateAmmoHud();
    // Next strike, back to 0 after the last.
    virtual void incrementCycle();
    virtual bool isLastCycle();
    // The current strike's skill neither cools down nor charges, and is active.
    virtual bool isReady();
    virtual bool allowTurnDuringCharge() { return true; }
    // The current strike opens an early combo window: its earlyCombo comes before its control lock ends.
    virtual bool canComboNextSkillEarly();
    // Inside the early combo window of the last execution.
    virtual bool canStartChargeEarly();
    virtual void interrupt();
    // Removes the strike effect of a charge broken before its end.
    virtual void onInterrupt(Skill* skill, rt::Float ratio);
    // Turns the owner toward an enemy the strike can reach; false when there is none.
    virtual bool autoAim();
    // Whether the strike (or `area`) reaches e and the owner sees it.
    virtual bool canHit(Entity* e, Area* area = nullptr);
    // Tells the player the weapon is empty and, at most every 4 s, where its ammunition lies.
    virtual void onOutOfAmmoTry();
    // Lets the owner steer in the air when an enemy is in reach (or always, by the weapon row).
    virtual void airControlOwner();
    virtual void onAnticipate() {}
    virtual void onBeforeCurSkillPrepare() {}
    // Starts the current strike at that attack speed.
    virtual void prepare(rt::Float attackSpeed);
    virtual void setWeaponGlow();
    virtual bool isPlayingAttackAnim();
    virtual bool tryToCancel(bool byWeapon);
    virtual void onAttackAnim(WeaponSkill* skill, rt::DynRecord* strike);
    virtual level::_LevelAudio::Event* playReleaseSfx(std::optional<rt::Float> volume = std::nullopt,
                                                      rt::Fn<bool()> stopWhile = nullptr, bool loop = false,
                                                      std::optional<rt::Float> fadeOut = std::nullopt,
                                                      std::optional<rt::Float> pitch = std::nullopt);
    virtual void onFxFrame(WeaponSkill* skill, rt::DynRecord* strike);
    // Turns an enemy bullet into one of the owner's, speed scaled by speedMul.
    virtual void areaCounterBullet(en::Bullet* bullet, rt::Float speedMul = 1);
    // The execution of the current strike; true asks for the hit sound.
    virtual bool onExecute();
    virtual void doAreaEffect(Area* area);
    // The base only moves the combo to `cycle` (unless -1); concrete weapons hit e here.
    virtual void hitFromWeapon(Entity* e, std::optional<rt::Int> cycle = std::nullopt);
    virtual void dispose();
    // Whether using this weapon may cancel another weapon's attack.
    virtual bool canCancel();
    virtual void cancelChain();
    virtual void postUpdate() {}
    // Every fixed step: loses the combo after its window, refills ammunition.
    virtual void fixedUpdate();
    virtual void setCycleLossCD();
    virtual bool hasCycleLossCD();
    virtual void onCooldownEnd(rt::String name);
    virtual void onOwnerCooldownEnd(rt::String name, rt::Int param) {}

    // -- other operations --
    rt::Float get_attackSpeed() const { return _attackSpeed; }
    rt::Float set_attackSpeed(rt::Float v) { return _attackSpeed = v; }
    // Bows and shields come with the ranged weapons; until then no weapon is one.
    bool isBow() { return false; }
    bool isShield() { return false; }
    virtual bool tryToUse() { return true; }
    // The execution hook of every strike skill.
    void _executeImpl();
    // kind: "Charge", "Release", "Hit", or "Custom" with its sound. Volume, fade-out and pitch
    // not given come from the strike's sfxProps ("sfx" + kind + "Volume" ...).
    level::_LevelAudio::Event* customPlaySfx(const rt::String& kind, gcore::res::Sound* sound = nullptr,
                                             std::optional<rt::Float> volume = std::nullopt,
                                             rt::Fn<bool()> stopWhile = nullptr, bool loop = false,
                                             std::optional<rt::Float> fadeOut = std::nullopt,
                                             std::optional<rt::Float> pitch = std::nullopt);
    level::_LevelAudio::Event* playHitSfx(std::optional<rt::Float> volume = std::nullopt,
                                          rt::Fn<bool()> stopWhile = nullptr, bool loop = false,
                                          std::optional<rt::Float> fadeOut = std::nullopt,
                                          std::optional<rt::Float> pitch = std::nullopt);
    // Without stopWhile the sound lasts while this strike still charges and its owner lives.
    level::_LevelAudio::Event* playChargeSfx(std::optional<rt::Float> volume = std::nullopt,
                                             rt::Fn<bool()> stopWhile = nullptr, bool loop = false,
                                             std::optional<rt::Float> fadeOut = std::nullopt,
                                             std::optional<rt::Float> pitch = std::nullopt);

    // -- hits, affixes, backpack, critical feedback --
    // Fires the item's affixes once per attack (prepare re-arms them).
    void executeAffixes();
    // The execution of a weapon carried in the backpack; false when it has no ammunition.
    bool executeFromBackpack();
    void setCritFeedback(rt::Float durationS = 99999);
    void stopCritFeedback();

    // -- aiming and reach --
    // Radians; never more than maxAng away from the facing angle (0 or 3.14).
    rt::Float getBowTargetAng(rt::Float maxAng, bool flyingBonus, rt::Float range);
    // 1: a target ahead; 2: a target behind (the owner has turned); -1: nothing to attack.
    rt::Int autoAimSpecialModeAuto(bool includeDoors = false);
    // Whether the owner may steer in the air during this strike: always by the weapon row, else
    // when an enemy is in the strike's area (no sight test) or close ahead (84 px, 36 px up or down).
    bool airControlReach();
    // Whether the cell n cells ahead of the owner is free ground the owner sees.
    bool checkGroundHit(rt::Int n);

    // -- geometry shared with the weapon kinds --
    // Whether the area overlaps e's body (no sight test).
    static bool overlaps(Area* area, Entity* e);
    // Whether the owner sees e by the weapons' line of sight rule.
    bool sightTo(Entity* e);

    // -- fields --
    en::Hero* owner = nullptr;
    InventItem* item = nullptr;
    rt::DynRecord* itemInf = nullptr;  // the item's "item" row
    rt::DynRecord* wInfos = nullptr;   // the item's "weapon" row
    libs::gfx::slib::HSprite* lastFx = nullptr;
    Cooldown* cd = nullptr;  // frames at 60 a second; its end hook is onCooldownEnd
    rt::Array<WeaponSkill*>* skills = nullptr;  // one per strike
    bool affixesDone = false;
    rt::Int _cycle = 0;
    bool anticipateNext = false;
    rt::Array<Area*>* areas = nullptr;  // like skills; null for a strike without area
    rt::Float _attackSpeed = 1;
    bool destroyed = false;
    bool disableSounds = false;
    bool customSoundManagement = false;
    bool needButtonRelease = false;
    bool requireRelease = false;
    bool critFeedback = false;

protected:
    Weapon* construct(en::Hero* owner, InventItem* item);

    // The strike record of the current cycle; null past the chain.
    rt::DynRecord* curStrike();
    WeaponSkill* curSkill();
    bool hasAmmo();
    // Turns the owner around, telling its onDirChange hook first.
    void turnOwner();
    bool inFront(Entity* e);
    // Distance between the body centres of the owner and e, in cells.
    rt::Float centreDistance(Entity* e);
};

}  // namespace tool
