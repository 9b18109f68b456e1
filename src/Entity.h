#pragma once
// Everything that lives in a level: the hero, monsters, projectiles, loot, interactive objects,
// traps and decoration derive from Entity. An entity stands on the level's grid (a cell and a
// ratio inside the 24-pixel cell), moves at the level's fixed step (30 steps a second, velocities
// in cells per step, no tmod inside the step), carries a team, life, statuses and cooldowns, and
// is driven by the level through the hooks below.
//
// Life cycle: create (construct: registered with its level) -> init (delayer, graphics; out of
// the game until the first culling) -> live (the level calls preUpdate every frame, fixedUpdate
// each fixed step and postUpdate every frame while canUpdate) -> destroy (flagged, queued in the
// level's garbage list, skipped by the level's loops) -> dispose (by the level's garbage pass:
// graphics released, cooldowns dropped, untargetable, then unregistered). After a load, onReload
// runs init again.
//
// The code is split by concern: Entity.cpp (life cycle, teams, position getters, save),
// EntityPhysics.cpp (fixed step, movement, collisions), EntityPlacement.cpp (placement, bumps,
// surroundings, culling state), EntityLife.cpp (life and damage), EntityStatus.cpp (statuses and
// their fixed-step ticks), EntityDisplay.cpp (sprite, colours, lights, icons, texts).
#include <optional>
#include <utility>

#include "Affect.h"
#include "CollisionMode.h"
#include "ParameteredAffect.h"
#include "binser/FieldFlags.h"
#include "binser/Serializable.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"
#include "tool/Cooldown.h"

class AttackData;
enum class Direction : std::uint8_t;
namespace en {
class Hero;
class Mob;
}  // namespace en
namespace g2d {
class Drawable;
class Object;
}  // namespace g2d
namespace g3d {
class Matrix;
}
namespace gcore::res {
class Sound;
}
namespace level {
class Platform;
class Room;
}  // namespace level
namespace libs {
class Delayer;
template <class T>
class RandDeck;
}  // namespace libs
namespace libs::gfx::slib {
class HSprite;
class SpriteLib;
}  // namespace libs::gfx::slib
namespace pr {
class Level;
}
namespace shader {
class ColorMap;
class Glitch;
class GlowData;
class Intengible;
class Outline;
}  // namespace shader
namespace _Entity {
class SpriteClone;
}
namespace tool {
class CPoint;
class EntityLight;
class InventItem;
class Team;
}  // namespace tool
namespace ui {
class Answering;
class LifeBar;
class LightTip;
class PopText;
class Saying;
class StatusIcon;
class Text;
class Tooltip;
}  // namespace ui

class Entity : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    // -- records held by an entity --
    // One active parametered status. `a` is never absent in records this code makes; saves
    // allow it.
    class ParamAffect : public rt::Object {
    public:
        template <class V>
        void visitFields(V& v) {
            v(u"a", a, binser::OPT);
            v(u"t", t);
            v(u"uniqId", uniqId);
            v(u"val", val);
        }
        std::optional<ParameteredAffect> a;
        double t = 0;          // frames of 1/60 s left
        rt::Int uniqId = 0;    // from the entity's lastUniqId
        double val = 0;        // the status's parameter
    };
    // An affix received from a hit, remembered for 300 frames from its last reception.
    class ReceivedAffix : public rt::Object {
    public:
        template <class V>
        void visitFields(V& v) {
            v(u"k", k, binser::OPT);
            v(u"t", t);
        }
        rt::String k;  // affix id
        double t = 0;  // frames left
    };
    // Dropping through floors: the column, and the row down to which floors are ignored.
    class IgnoreGround : public rt::Object {
    public:
        IgnoreGround() = default;
        IgnoreGround(rt::Int cx, rt::Int untilY) : cx(cx), untilY(untilY) {}
        template <class V>
        void visitFields(V& v) {
            v(u"cx", cx);
            v(u"untilY", untilY);
        }
        rt::Int cx = 0;
        rt::Int untilY = 0;
    };
    // The last point of the movement trail.
    struct Tail {
        double tailX = 0;
        double tailY = 0;
        double tailTime = 0;
    };

    // -- class constants --
    static constexpr rt::Int GRID = 24;  // pixels per cell
    static rt::Int maxAffects;           // entries of a new entity's plain status tables
    static const rt::String str_fatalFallDmg;
    // Diminishing-return effect ids run from 0 to this - 1 in a new entity.
    static constexpr rt::Int DIMINISHING_RETURNS_COUNT = 78;
    // Longest status or affix table a loaded entity keeps: the game never comes near it, and a
    // damaged save must not make every later step walk millions of entries.
    static constexpr rt::Int MAX_LOADED_ENTRIES = 4096;

    // -- cooldown keys used by the base --
    static constexpr rt::Int CD_LONG_GLOBAL_SHIELD = tool::Cooldown::key(u"longGlobalShield");
    static constexpr rt::Int CD_TEXT_POP = tool::Cooldown::key(u"textPop");
    static constexpr rt::Int CD_OIL_EXP = tool::Cooldown::key(u"oilExp");
    static constexpr rt::Int CD_PF_RESET = tool::Cooldown::key(u"pfReset");
    static constexpr rt::Int CD_ON_GROUND_RECENT = tool::Cooldown::key(u"onGroundRecent");
    static constexpr rt::Int CD_IN_WATER = tool::Cooldown::key(u"inWater");
    static constexpr rt::Int CD_ELEC_STUN = tool::Cooldown::key(u"elecStun");
    static constexpr rt::Int CD_CIRC_COLL_IGNORE = tool::Cooldown::key(u"circCollIgnore");
    static constexpr rt::Int CD_CONTACT_HIT = tool::Cooldown::key(u"contactHit");
    static constexpr rt::Int CD_FATAL_FALLING = tool::Cooldown::key(u"fatalFalling");
    static constexpr rt::Int CD_KEEP_SAYING = tool::Cooldown::key(u"keepSaying");
    static constexpr rt::Int CD_IN_DEEP_WATER = tool::Cooldown::key(u"inDeepWater");
    static constexpr rt::Int CD_SOFT_CAP_SUSPENDED = tool::Cooldown::key(u"softCapSuspended");
    static constexpr rt::Int CD_DMG_POP = tool::Cooldown::key(u"dmgPop");
    static constexpr rt::Int CD_FATAL_FALL_DMG = tool::Cooldown::key(u"fatalFallDmg");
    static constexpr rt::Int CD_LAND_BRAKING = tool::Cooldown::key(u"landBraking");
    static constexpr rt::Int CD_POISON_HEAL = tool::Cooldown::key(u"poisonHeal");
    static constexpr rt::Int CD_POISON_HIT_TICK = tool::Cooldown::key(u"poisonHitTick");
    static constexpr rt::Int CD_BLEED_HIT_TICK = tool::Cooldown::key(u"bleedHitTick");
    static constexpr rt::Int CD_SUPER_BLEED_HIT_TICK = tool::Cooldown::key(u"superBleedHitTick");
    static constexpr rt::Int CD_FIRE_FX = tool::Cooldown::key(u"fireFx");
    static constexpr rt::Int CD_FIRE_HIT_TICK = tool::Cooldown::key(u"fireHitTick");
    static constexpr rt::Int CD_SHOCK_FX = tool::Cooldown::key(u"shockFx");
    static constexpr rt::Int CD_SHOCK_HIT_TICK = tool::Cooldown::key(u"shockHitTick");
    static constexpr rt::Int CD_NO_SUPER_CONDUCTOR = tool::Cooldown::key(u"noSuperConductor");
    static constexpr rt::Int CD_NO_SUPER_CONDUCTOR_ON_FIRST_TICK = tool::Cooldown::key(u"noSuperConductorOnFirstTick");
    static constexpr rt::Int CD_ELECTRICITY_FX = tool::Cooldown::key(u"electricityFx");
    static constexpr rt::Int CD_ELECTRICITY_HIT_TICK = tool::Cooldown::key(u"electricityHitTick");
    static constexpr rt::Int CD_ROOT_BOMB_TICK = tool::Cooldown::key(u"rootBombTick");
    static constexpr rt::Int CD_PERMANENT_POISON_TICK = tool::Cooldown::key(u"permanentPoisonTick");
    static constexpr rt::Int CD_F_WATER_FX = tool::Cooldown::key(u"fWaterFx");
    static constexpr rt::Int CD_COLD_DMG_HIT_TICK = tool::Cooldown::key(u"coldDmgHitTick");
    static constexpr rt::Int CD_OIL_FX = tool::Cooldown::key(u"oilFx");
    static constexpr rt::Int CD_WET_FX = tool::Cooldown::key(u"wetFx");
    static constexpr rt::Int CD_POWER_FX = tool::Cooldown::key(u"powerFx");

    // -- life cycle --
    Entity() = default;  // blank, as loading makes it: declared initial values only
    static Entity* create(pr::Level* level, rt::Int cx, rt::Int cy) {
        return (new Entity())->construct(level, cx, cy);
    }

    // ===== virtual methods, in the order the system's classes override them =====
    // -- position getters (pixels) --
    virtual double get_tmod();
    virtual double get_headX();
    virtual double get_headY();
    virtual double get_targetSprPosX();
    virtual double get_targetSprPosY();
    virtual double get_shootX();
    virtual double get_shootY();
    virtual double get_interactX();
    virtual double get_interactY();
    virtual double get_globalUiX();
    virtual double get_globalUiY();
    // -- stat tiers --
    virtual void setBrutalityTier(rt::Int v);
    virtual void setSurvivalTier(rt::Int v);
    virtual void setTacticTier(rt::Int v);
    virtual rt::Int getRelevantTierFor(tool::InventItem* item);
    // Clamps to 0..1, tells onSprAlphaChanged(old, new), stores and returns the value.
    virtual double set_sprAlpha(double v);
    // Whether the level runs this entity's fixed step and late update this frame.
    virtual bool canUpdate();
    virtual void setSpriteParent(g2d::Object* p);
    // -- save and life-cycle hooks --
    virtual bool shouldSave() { return true; }
    virtual bool isInQuadTree() { return false; }
    virtual bool isBreakableByHero() { return false; }
    virtual void onReload();
    virtual void preDeserialize() {}
    virtual void postDeserialize() {}
    virtual bool prepareSave() { return true; }
    virtual void init();
    virtual void postCreate() {}
    // -- presentation set-up --
    virtual void initGfx();
    virtual void minimapTracking();
    // End callback of `cd`, with the name of the cooldown that ended.
    virtual void onCooldownEnd(rt::String k);
    virtual void onPlatformParse() {}
    virtual void colorize(rt::Int col, double ratio = 1);
    virtual void uncolorize();
    virtual void setGlowColor(rt::Int inner, std::optional<rt::Int> outer = std::nullopt,
                              std::optional<double> power = std::nullopt, g2d::Drawable* target = nullptr);
    virtual void initSprite(libs::gfx::slib::SpriteLib* lib, rt::String group, double pivotX = 0.5,
                            double pivotY = 1, std::optional<rt::Int> layer = std::nullopt, bool lighted = false,
                            std::optional<double> depth = std::nullopt);
    virtual void enableOutline();
    virtual void disableOutline();
    virtual void setOutlineColor(rt::Int col);
    virtual void onSprPageChange();
    virtual void setDepth(rt::Int layer);
    // Called by the level when the player's options changed; entities whose look depends on
    // them rebuild it.
    virtual void onApplyOptions();
    // -- statuses --
    virtual double getDiminishingFactor(rt::Int id, rt::Int free, rt::Int max,
                                        std::optional<double> resetS = 5.0);
    // -- surroundings --
    virtual bool sightCheckCase(rt::Int tx, rt::Int ty, bool throughOneWay = false,
                                std::optional<rt::Int> spotKind = std::nullopt);
    virtual void lookAt(Entity* e);
    // -- speech and text form --
    virtual void initSpeechDeck();
    virtual void say(rt::String text, rt::Dyn x = rt::Dyn(), rt::Dyn y = rt::Dyn(), rt::Dyn z = rt::Dyn());
    virtual rt::String toString();
    virtual bool moveBlocked();
    // -- life --
    virtual bool isUnconscious();
    virtual bool canBeDetected();
    virtual void initLife(double value, std::optional<rt::Int> max = std::nullopt);
    virtual void heal(rt::Int v);
    // -- knock-back (cells per fixed step) --
    virtual void bump(double x, double y, bool ignoreResist = false);
    virtual double getBumpResistanceFactor();
    virtual void setDebugLabel(rt::Dyn text, std::optional<rt::Int> color = 0xFFFFFF);
    virtual double get_weight();
    // -- damage and death --
    virtual void kill();
    virtual void onDropAsLoot() {}
    virtual void beforeTryToPreventDeath(AttackData* atk, double lifeBefore);
    virtual bool tryToPreventDeath(AttackData* atk, double lifeBefore);
    virtual void onOwnAttackDealt(AttackData* atk, Entity* target);
    virtual void onAttackMissed(AttackData* atk);
    virtual void onAttackMissedEarly(AttackData* atk);
    virtual void applyAttackResult(AttackData* atk);
    virtual double getDamageReduction(AttackData* atk);
    virtual void onDamage(AttackData* atk);
    virtual void pickColorBlink(AttackData* atk);
    virtual void onDie();
    // -- placement --
    virtual void setPosCase(rt::Int cx, rt::Int cy, std::optional<double> xr = std::nullopt,
                            std::optional<double> yr = std::nullopt);
    virtual void setPosPixel(double x, double y);
    virtual void destroy();
    virtual bool isFacing(Entity* e);
    virtual void dispose();
    virtual void disposeGfx();
    // -- statuses --
    virtual bool invisibilitySuspended();
    virtual void setAffectS(Affect a, double durS, bool ignoreResist = false);
    virtual void setParameteredAffectS(ParameteredAffect p, double val, double durS);
    virtual void onParameteredAffectChange(ParameteredAffect p, bool added);
    // One of the two is given: the resistance (0..1) to a plain or to a parametered status.
    virtual double getAffectResist(std::optional<Affect> a, std::optional<ParameteredAffect> p = std::nullopt);
    virtual void refreshIcons();
    virtual void onAffectChange(Affect a, bool added);
    virtual bool statusNeedsToBlink(std::optional<Affect> a, ParamAffect* p, rt::String custom);
    // -- colour effects --
    virtual void colorBlink(rt::Int col, double ratio = 1, double durationS = 0.1);
    virtual void globalShieldFx();
    // -- per frame --
    virtual void postUpdate();
    virtual void spriteUpdate();
    virtual void beforeRender();
    virtual void preUpdate();
    // -- contacts --
    virtual void onLand(double fallHeight) {}
    virtual void onTouch(Entity* e) {}
    virtual void onFatalFallStart(double seconds = 1);
    virtual void onFatalFallDamage() {}
    virtual bool hasCircularCollEnabled();
    virtual void onStep();
    virtual void onTouchWall(rt::Int dir);
    virtual void onTouchGround();
    virtual void onTouchCeil();
    // -- activation and hits --
    virtual bool canBeActivated(Entity* by) { return false; }
    virtual bool canBeHitBy(Entity* e);
    virtual bool canReceiveAttack(AttackData* atk) { return true; }
    virtual void onActivate(Entity* by) {}
    // -- focus and tips --
    virtual void onFocus();
    virtual void onBeginLongPress();
    virtual void onInterruptLongPress();
    virtual void onBlur();
    virtual void removeLargeTip(bool immediate = false);
    // -- on screen and out of the game --
    virtual bool _isOnScreen();
    virtual bool _isOutOfGame();
    virtual void onOutOfGameChange();
    virtual void outOfGameUpdate() {}
    // -- rooms, map, water --
    virtual void onLeaveRoom(level::Room* room) {}
    virtual void onEnterRoom(level::Room* room) {}
    virtual void onLeaveMap();
    virtual void onEnterWater() {}
    virtual void onLeaveWater() {}
    // -- pushing --
    virtual double getAdjustedWeightFactor(Entity* other);
    virtual bool canCrawlThrought(rt::Int cx, rt::Int cy) { return false; }
    // -- the fixed step (1/30 s) --
    virtual void fixedUpdate();
    virtual bool canHaveReppelingWith(Entity* e) { return true; }
    // -- save --
    // The entity-class ids of the class and of each ancestor, its own first and Entity's last;
    // the level files the entity under each of them.
    virtual rt::Array<rt::Int>* getEntityCLIDS();
    void unserializeInit() override;
    // After loading (onReload runs it): bounds the tables, drops unknown status icon names,
    // rebuilds what a damaged save left missing.
    void checkLoadedData();

    // ===== life cycle, team, text form (Entity.cpp) =====
    pr::Level* get_level() const { return _level; }
    pr::Level* set_level(pr::Level* l);
    tool::Team* get_team() const { return _team; }
    tool::Team* set_team(tool::Team* t);
    bool get_targetable() const { return _targetable; }
    bool set_targetable(bool b);
    bool isOpponent(Entity* e);
    rt::Int get_dir() const { return dir; }
    rt::Int set_dir(rt::Int v);
    rt::String __string() { return toString(); }
    double get_globalSprX();
    double get_globalSprY();
    // Some entity of the level with isObstructingTrap stands in the cell, other than `except`.
    static bool isObstructed(pr::Level* level, rt::Int cx, rt::Int cy, Entity* except = nullptr);
    template <class V>
    void visitFields(V& v);

    // ===== movement (EntityPhysics.cpp) =====
    void updatePositionXY();
    void slopeCollisionHandling(rt::Int dir, double step);
    level::Platform* get_pf();
    double getCurFallHeight();
    void disableCircCollS(double seconds, bool both = false);
    void enableCircColl();
    void updateLastSprPos();

    // ===== placement and surroundings (EntityPlacement.cpp) =====
    void disableAllPhysics();
    void enableAllPhysics();
    void cancelVelocities();
    void recoil(double v);
    void bumpAwayFrom(Entity* e, double power = 1, bool ignoreResist = false);
    bool set_easeSpritePos(bool b);
    bool safeTpTo(rt::Int tx, rt::Int ty, double xr, double yr, bool skipWalls);
    bool isBehind(Entity* e);
    double distToGroundCase();
    double distToCeilCase(bool flag = false);
    void overrideOnScreenPadding(std::optional<rt::Int> v = std::nullopt);
    bool inSanctuaryRoom(en::Mob* attacker = nullptr);

    // ===== life and damage (EntityLife.cpp) =====
    double getLifeRatio() const;
    bool isAlive() const { return life > 0 && !destroyed; }
    bool isDodgingWithoutParry();
    rt::Int getCappedFinalDamage(rt::Int dmg);
    void updateBonusLife();
    rt::Int getTierValueFromTierId(const rt::String& id);
    rt::Int getRelevantPerkTier(const rt::String& id);
    void onAggro(rt::Dyn) {}
    void onLoseAggro(rt::Dyn) {}

    // ===== statuses (EntityStatus.cpp) =====
    bool hasAffect(Affect a) const;
    double getAffectDurationF(Affect a) const;
    double getAffectDurationS(Affect a) const;
    void removeAffect(Affect a);
    void setAffectResist(std::optional<Affect> a, std::optional<ParameteredAffect> p, double v);
    bool hasParameteredAffect(ParameteredAffect p) const;
    rt::Int countParameteredAffect(ParameteredAffect p) const;
    double getHighestAffectParameter(ParameteredAffect p) const;
    ParamAffect* getShortestParameteredAffect(ParameteredAffect p) const;
    ParamAffect* getParameteredAffect(ParameteredAffect p, std::optional<double> val = std::nullopt) const;
    rt::Array<ParamAffect*>* getAllParameteredAffect(std::optional<ParameteredAffect> p);
    void addTimeToParameterAffect(ParamAffect* r, double durS);
    void multiplyParameteredAffect(ParameteredAffect p, double factor);
    void minTimeParameteredAffect(ParameteredAffect p, double durS);
    void removeParameteredAffect(ParamAffect* r);
    void removeAllParameteredAffects(ParameteredAffect p);
    void cleanDOT();
    bool hasReceivedAffix(const rt::String& id) const;
    void addReceivedAffix(const rt::String& id);
    void addAllAffixesFrom(tool::InventItem* item);
    void removeAllReceivedAffix(const rt::String& id);
    void updateDiminishingReturns(double t);
    void oilExplosion();
    void addTickAreaAffectInFront(std::optional<rt::Int> count, ParameteredAffect p, double durS, double val);
    void updateDeployedBuffs();

    // ===== presentation (EntityDisplay.cpp) =====
    void onSprFrameChange();
    void updateCulling();
    void enableBar(rt::Int col, bool above);
    void disableBar();
    void hideUI();
    void colorBlend(g3d::Matrix* m, rt::Int col, double ratio);
    void setGlowData(rt::Int index, shader::GlowData* data, g2d::Drawable* target = nullptr);
    void setGlowDatas(rt::Array<shader::GlowData*>* datas, g2d::Drawable* target = nullptr);
    // layerConf: the name of a layer configuration of the level display, or null.
    void setNormal(g2d::Drawable* target, std::optional<double> depth, rt::String layerConf);
    // The target's colour map, or null (and nothing changed) without such a picture.
    shader::ColorMap* setColorMap(rt::String group, rt::String variant, g2d::Drawable* target = nullptr);
    void setGlitch(bool on);
    void setIntengible(bool on, std::optional<double> durationS = std::nullopt);
    void initIceClones();
    void initNecromancyClones();
    void initRockClones();
    void updateSpriteClonesVector();
    tool::EntityLight* createLight(rt::Int color, double intensity = 1, double radius = 5, double decayStart = 0.6);
    tool::EntityLight* createConfLight(rt::String conf);  // a light configuration id
    void registerLight(tool::EntityLight* l);
    void unregisterLight(tool::EntityLight* l);
    void removeAllLights(bool dispose);
    ui::LightTip* createLightTip(std::optional<Direction> pos = std::nullopt);
    void removeLightTip();
    ui::LightTip* setPermanentLightTip(rt::String text, rt::Int color = 0xFFFFFF,
                                       std::optional<Direction> pos = std::nullopt);
    void removePermanentLightTip();
    void createLargeTip(double offY = 80);
    void postUpdateIcons();
    void popDamage(AttackData* a);
    ui::PopText* popText(rt::String text, rt::Int color);
    bool popError(rt::String text, rt::Int color = 0xFF0000);
    void closeSay();

protected:
    Entity* construct(pr::Level* level, rt::Int cx, rt::Int cy);
    // The hero's count of the monsters it sees walks the same grid line.
    template <class F>
    static bool gridLineClearFor(rt::Int x0, rt::Int y0, rt::Int x1, rt::Int y1, F clear) {
        return gridLineClear(x0, y0, x1, y1, clear);
    }

private:
    // Whether `clear` holds for every cell of the grid line between the two cells, both ends
    // included: major axis by the larger extent, walked from its lower end, the error starting
    // at half the major extent. The sight rules of the entity and of its buffs share it.
    template <class F>
    static bool gridLineClear(rt::Int x0, rt::Int y0, rt::Int x1, rt::Int y1, F clear) {
        bool steep = (y1 > y0 ? y1 - y0 : y0 - y1) > (x1 > x0 ? x1 - x0 : x0 - x1);
        if (steep) {
            std::swap(x0, y0);
            std::swap(x1, y1);
        }
        if (x0 > x1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        rt::Int deltaX = x1 - x0, deltaY = y1 > y0 ? y1 - y0 : y0 - y1, err = deltaX / 2, y = y0;
        for (rt::Int x = x0; x <= x1; x++) {
            if (!(steep ? clear(y, x) : clear(x, y))) return false;
            err -= deltaY;
            if (err < 0) {
                y += y0 < y1 ? 1 : -1;
                err += deltaX;
            }
        }
        return true;
    }
    // Grounded test shared by the fixed step's platform refresh and the last stable point.
    bool isGroundedForPf();
    // Cooldown helpers: keys in, seconds at the base rate of 60 frames.
    bool cdHas(rt::Int k) const;
    double cdGetS(rt::Int k) const;
    void cdSetS(rt::Int k, double seconds);
    void cdUnset(rt::Int k);
    void fixedUpdateStatusTicks();
    void shockTick(double val);
    void poisonHealTick();
    void coldPerkTick();
    tool::Cooldown::EndHook cooldownEndHook();

public:
    // ===== fields, in declaration order =====
    libs::gfx::slib::HSprite* spr = nullptr;
    ui::Text* label = nullptr;
    ui::Saying* lastSay = nullptr;
    ui::Answering* lastAnswer = nullptr;
    rt::Array<tool::EntityLight*>* cachedLights = nullptr;
    g3d::Matrix* colorMatrix = nullptr;
    rt::Array<_Entity::SpriteClone*>* spriteClones = nullptr;
    rt::Array<_Entity::SpriteClone*>* iceClones = nullptr;
    rt::Array<_Entity::SpriteClone*>* necromancyClones = nullptr;
    rt::Array<_Entity::SpriteClone*>* rockClones = nullptr;
    rt::Int curLayer = 0;
    ui::LifeBar* lifeBar = nullptr;
    bool lifeBarAbove = false;
    shader::Glitch* glitchShader = nullptr;
    shader::Intengible* intengibleShader = nullptr;
    shader::Outline* outlineShader = nullptr;
    rt::Int outlineColor = static_cast<rt::Int>(0xFF000000u);  // ARGB
    libs::gfx::slib::HSprite* outlineDummy = nullptr;
    libs::RandDeck<gcore::res::Sound*>* speechSfxDeck = nullptr;
    tool::Cooldown* cd = nullptr;          // frames at 60 a second; made by construct
    libs::Delayer* delayer = nullptr;      // made by init
    bool initDone = false;
    rt::Int lastUniqId = 0;                // numbers the parametered statuses
    pr::Level* _level = nullptr;
    rt::Int cx = 0;                        // cell of the feet
    rt::Int cy = 0;
    double xr = 0.5;                       // ratios inside the cell; yr 1 = feet on its bottom edge
    double yr = 1.0;
    double dx = 0;                         // own velocity, cells per fixed step
    double dy = 0;
    double bdx = 0;                        // bump velocity, cells per fixed step
    double bdy = 0;
    double maxStep = 0.5;                  // longest movement sub-step, cells
    double recoilX = 0;                    // pixels
    double hitDistort = 0;
    double sprScaleX = 1;
    double sprScaleY = 1;
    double sprAlpha = 1;                   // through set_sprAlpha
    double invisibilityAlpha = 1;
    double frict = 0.3;                    // per fixed step
    double tempFrict = -1;                 // used instead of frict while >= 0
    double bumpFrict = 0.82;
    double tempBumpFrict = -1;
    double gravityFrict = 0.9;
    double circularRepel = 0.4;
    rt::Int dir = 1;                       // -1 left, 1 right; through set_dir
    double hei = 24;                       // pixels
    double radius = 24 * 0.4;              // pixels
    bool useRectHitbox = false;
    rt::Int life = 1;
    rt::Int oldLife = 0;                   // life at the start of the fixed step
    rt::Int maxLife = 1;
    rt::Int bonusLife = 0;                 // sum of the BonusLife statuses
    double dmgSoftCapMin = -1;             // fractions of maxLife; -1 off
    double dmgSoftCapMax = -1;
    bool visible = true;
    bool detectsWater = true;
    bool dontStopBullets = false;
    double powerDistMul = 1;
    rt::Int tacticTier = 1;
    rt::Int brutalityTier = 1;
    rt::Int survivalTier = 1;
    rt::Int diffLayer = 0;
    bool isAlwaysUpdated = false;
    rt::Int onScreenPadding = 100;         // pixels
    double bumpResistance = 0;             // 0..1
    double baseWeight = 1;
    CollisionMode collisionMode = CollisionMode::Normal;
    bool hasEntityTouchChecks = true;
    rt::Array<double>* affects = nullptr;             // frames left per Affect; <= 0 off
    rt::Array<ParamAffect*>* parameteredAffects = nullptr;
    rt::Array<rt::String>* customStatuses = nullptr;
    rt::Array<double>* affectResists = nullptr;       // 0..1 per Affect
    rt::Array<double>* paramAffectResists = nullptr;  // 0..1 per ParameteredAffect
    rt::Array<ui::StatusIcon*>* icons = nullptr;
    rt::Int ignoreCeilingUntil = 99999;    // ceilings ignored while cy > this row
    bool ignoreOnTouchCeilYr = false;
    IgnoreGround* ignoreGround = nullptr;
    double fallStartY = 99999;             // pixels
    double activationPriority = 0;
    bool needsLongPress = false;
    rt::Int frameCountThresholdForOutOfGame = 120;
    bool isOnScreen = false;
    bool isOutOfGame = false;
    double onScreenRecent = 0;             // frames
    libs::gfx::slib::HSprite* damageSprOverride = nullptr;
    bool easeSpritePos = false;            // through set_easeSpritePos
    double gravity = 0.065;                // cells per fixed step, added to dy
    bool hasGravity = true;
    bool destroyed = false;
    rt::Int lastRoomId = 0;
    level::Platform* _pfCache = nullptr;
    level::Platform* lastPf = nullptr;
    rt::Array<rt::Int>* diminishingReturns = nullptr;
    rt::Array<double>* diminishingReturnsTimers = nullptr;  // frames
    ui::Tooltip* largeTip = nullptr;
    ui::LightTip* lightTip = nullptr;
    bool isObstructingTrap = false;
    AttackData* lastAtkData = nullptr;
    rt::Array<ReceivedAffix*>* receivedAffixes = nullptr;
    en::Hero* lastHitHero = nullptr;
    tool::CPoint* lastStablePt = nullptr;
    ui::LightTip* permanentLT = nullptr;
    ui::Text* pText = nullptr;
    Tail lastTail;
    double lastWaterY = 0;                 // pixels
    tool::Team* _team = nullptr;
    bool _targetable = false;
    bool ignoreDetection = false;
    bool lastOutOfGame = false;
    bool permanentAffects = false;
    bool ignoreSlopes = false;
    rt::Int colLayer = 0x40000000;
    bool isFreeze = false;
    rt::Fn<void(double, double)> onSprAlphaChanged;  // (old, new)
    Entity* parent = nullptr;
    rt::Fn<void(rt::Int)> onDirChange;
    rt::Int dmgIdx = 0;
    rt::Int textIdx = 0;
    bool onDieDone = false;
    double lastSprX = 0;
    double lastSprY = 0;
};
