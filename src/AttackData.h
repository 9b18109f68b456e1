#pragma once
// The record of one hit: who attacks (the source, and the projectile or deployed object that
// carries the hit), with what (weapon, item, affixes), against whom (the last target), the damage
// terms that the damage computation fills in, the hit result and the tags that change how the hit
// is resolved. Every damage of a level goes through one: weapon strikes, projectiles, grenades,
// deployed objects, traps, damage over time, falls, counter-attacks, retaliations.
//
// The road of a hit: a factory makes the record, the caller adjusts it (tags, carrier, affixes,
// `onHit`, caps) and calls `hit(target)` for each target; `hit` decides the result, computes the
// damage, hands the record to the target's `applyAttackResult` and runs the after-hit effects,
// which may start further hits of their own. A record may be resolved against several targets in
// turn (a sweep): the per-target terms start again at each `hit`, the attacker-side fields carry
// over.
//
// Records are allocated fresh by every factory, never recycled: projectiles, volleys and delayed
// effects keep theirs for seconds, and a recycled record still in use would silently take the
// damage and tags of another hit. The collector makes the allocation cheap.
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

class Entity;
enum class ParameteredAffect : std::uint8_t;
namespace en {
class Active;
class Hero;
class Mob;
}  // namespace en
namespace en::gr {
class Skill;
}
namespace tool {
class InventItem;
class Team;
class Weapon;
}  // namespace tool

// Kinds of damage (the order is the index).
enum class DamageType : std::uint8_t {
    Physical,
    PhysicalAffect,
    Bleed,
    Poison,
    Fall,
    Fire,
    Electricity,
    ElectricityOverflow,
    DarkMatter,
    ExtraDamage,
    Frost,
    BleedExplosion,
};

// Outcome of a hit (the order is the index). The first three land.
enum class HitResult {
    Normal,
    Partial,
    Critical,
    Miss,
    Block,
};

// Flags that change how a hit is resolved (index into `AttackData::tags`).
enum class AttackTag {
    Aura,                  // damage of an aura or area pulse
    CanRally,              // lets the hero win back recently lost life
    AlwaysCritical,        // a Normal result becomes Critical
    FallDamage,            // never missed nor blocked; special caps
    NoBump,                // the hero is not knocked back
    DamageOverTime,        // a damage-over-time tick
    IceArmorAbsorbed,      // set when the target's ice armour took the hit
    Unblockable,           // shields and shield buffs do not block it
    PierceGlobalShield,    // the global shield statuses do not block it
    Undodgeable,           // a dodging hero is not missed
    IgnoreShieldItems,     // the hero's shield protection does not apply
    CursedHit,             // counts as a hit for the hero's curse check
    Secondary,             // made by an item effect, an affix or a skill, not a direct strike
    Riposte,               // counter-attack after a parry
    Ranged,                // ranged attack
    ShortCritPause,        // a critical hit pauses the game for a shorter time
    KeepKillStreak,        // hitting the hero keeps its kill streak
    WeaponAttack,          // made by a hero weapon
    Melee,                 // counts as melee even when the general melee test fails
    Trap,                  // made by a trap or a hazard of the level
    NetworkingSpread,      // copy spread by the networking perk; not spread again
    CanHitBreakableWalls,  // may damage breakable walls
    ShieldBreaker,         // heavy hit that shields and parries treat specially
    DualWeapon,            // made by a dual weapon
    Grenade,               // made by a hero grenade
    ShieldParry,           // counter-attack of a shield parry
    Kick,                  // made by boots or fists
    SelfInflicted,         // the hero hurts itself: no flawless cost, no perk bonus, no extra hits
    NoCritFlash,           // a critical hit shows no screen flash
};

class AttackData : public rt::Object {
public:
    static constexpr rt::Int TAG_COUNT = 29;

    // Names of the enumerations' constructors, by index (texts of `toString`).
    static rt::String damageTypeName(DamageType t);
    static rt::String hitResultName(HitResult r);

    // -- making a record --
    // A fresh record for `source` (null for environment damage), initialised by `init`;
    // `sourceTier` = tier when given.
    static AttackData* _create(Entity* source, const rt::Dyn& baseDmg, std::optional<rt::Int> tier = std::nullopt);
    static AttackData* createFromHero(en::Hero* hero, const rt::Dyn& baseDmg,
                                      std::optional<rt::Int> tier = std::nullopt);
    static AttackData* createFromMob(Entity* mob, const rt::Dyn& baseDmg, std::optional<rt::Int> tier = std::nullopt);
    static AttackData* createFromCollector(Entity* mob, const rt::Dyn& baseDmg,
                                           std::optional<rt::Int> tier = std::nullopt);
    static AttackData* createFromDot(Entity* e, const rt::Dyn& baseDmg, DamageType dmgType);
    static AttackData* createFromHeroItem(en::Hero* hero, tool::InventItem* item, const rt::Dyn& baseDmg);
    // The next three are defined with the classes they take (the weapon core, the deployed
    // objects and the hero grenades). `attackRow` defaults to the weapon's strike-chain entry at
    // its current cycle.
    static AttackData* createFromHeroWeapon(tool::Weapon* weapon, rt::DynRecord* attackRow = nullptr);
    static AttackData* createFromHeroActive(en::Active* object, const rt::Dyn& baseDmg);
    static AttackData* createFromHeroGrenade(en::gr::Skill* grenade, const rt::Dyn& baseDmg);
    static AttackData* createFromHeroAndHit(en::Hero* hero, const rt::Dyn& baseDmg, std::optional<rt::Int> tier,
                                            Entity* target);
    static AttackData* createFromMobAndHit(Entity* mob, const rt::Dyn& baseDmg, std::optional<rt::Int> tier,
                                           Entity* target);
    // A hit of the final damage of `attack`, unblockable, at tier 1, without source.
    static AttackData* createRetaliation(AttackData* attack);

    // Sets every field to its initial value for this source and base damage; returns the record.
    // A source without a level is an error.
    AttackData* init(Entity* source, const rt::Dyn& baseDmg);

    // -- tags --
    void addTag(AttackTag t);
    void removeTag(AttackTag t);
    void setTag(AttackTag t, bool on);
    void addTags(std::initializer_list<AttackTag> list);
    bool hasTag(AttackTag t) const;  // false for an index past the end
    bool hasAnyTag(std::initializer_list<AttackTag> list) const;

    // -- damage and result --
    void overrideBaseDamage(const rt::Dyn& value) { baseDmg = value; }
    bool hasNoBaseDamage() const;
    // The damage after tier scaling, flat additions and the cap, rounded half away from zero.
    rt::Int get_finalDmg() const;
    rt::Int get_finalMissedDmg() const;
    bool isSuccess() const;  // lands with a positive raw damage
    bool isBlocked() const;  // Partial or Block
    void setAsBlocked() { hitResult = HitResult::Block; }
    // A result that lands: Normal, Partial or Critical.
    static bool lands(HitResult r) { return static_cast<int>(r) <= static_cast<int>(HitResult::Critical); }

    // -- affixes --
    void useItemAffixes(tool::InventItem* item);
    bool hasAffix(const rt::String& id) const;
    rt::Int countAffix(const rt::String& id) const;

    // -- geometry (pixels; the attacker is the carrier when there is one, else the source) --
    Entity* getAttacker() const;
    rt::Int dirSourceToTarget() const;
    std::optional<rt::Float> getFromX() const;
    std::optional<rt::Float> getFromY() const;
    rt::Float getHitX() const;  // where the hit meets the last target's body
    rt::Float getHitY() const;
    rt::Float getHitOppositeX() const;  // where the hit leaves it
    rt::Float getHitOppositeY() const;
    bool targetIsFacingAttack(Entity* target) const;
    bool isFrontBlockingAttack(Entity* target) const;
    bool isBackBlockingAttacks(Entity* target) const;
    // The hit counts as melee: tagged so, or made by the hero itself without carrier and not ranged.
    bool isMelee() const;

    rt::String toString() const;
    rt::String __string() const { return toString(); }

    // -- resolving against a target --
    void hit(Entity* target);
    void hitInit(Entity* target);
    bool shouldMissEarly(Entity* target);
    void updateAffixes(Entity* target);
    void updateHitResult(Entity* target);
    void updateDamages(Entity* target);
    void applyHitResult(Entity* target);
    void postHitResultUpdate(Entity* target);

    // -- extra hits and damage sharing --
    void applyNetworkingPerk(Entity* target);
    void extraDamageEffects(Entity* target);
    // An extra hit of the holder's highest parameter of `status` (times this record's final
    // damage for the Pct form).
    void applyDamageBuff(Entity* target, Entity* holder, ParameteredAffect status);
    void applyDamageBuffPct(Entity* target, Entity* holder, ParameteredAffect status);

    // -- fields, in declaration order --
    rt::Dyn baseDmg;                 // as the data sheet or the caller gives it
    rt::Float rawFinalDmg = 0;       // after every term, before tier scaling
    rt::Float dmgScaledAdd = 0;      // flat damage added after tier scaling
    rt::Float dmgBonusMul = 0;       // bonus fractions of affixes and statuses (0.25 = +25 %)
    rt::Float dmgBonusMulPerks = 0;  // of perks
    rt::Float dmgBonusMulAspect = 0; // of aspects
    rt::Float dmgMultiplier = 1;     // attacker-side multiplier of the base damage
    rt::Float finalDmgCap = -1;      // cap of the final damage; -1 for none
    rt::Float missedDmg = 0;         // what a blocked or avoided hit would have dealt, before scaling
    Entity* source = nullptr;        // the attacker; null for environment damage
    tool::Weapon* sourceWeapon = nullptr;
    tool::InventItem* sourceItem = nullptr;
    Entity* carrier = nullptr;       // projectile or deployed object carrying the hit
    en::Mob* tMob = nullptr;         // the last target when it is a mob
    en::Hero* tHero = nullptr;       // the last target when it is the hero
    en::Hero* sourceHero = nullptr;
    en::Mob* sourceMob = nullptr;
    tool::Team* dotSource = nullptr; // damage over time: the side credited with it
    rt::Float targetFreezeCast = 0;  // seconds
    rt::Float breachBonus = 0;       // -1 for damage over time
    DamageType dmgType = DamageType::Physical;
    HitResult hitResult = HitResult::Normal;
    rt::Float critMul = 2;
    rt::Array<rt::String>* affixes = nullptr;  // affix ids the hit carries; null for none
    bool isCloseRange = false;       // centres at most 4 cells apart
    Entity* lastHitTarget = nullptr;
    bool useHeroScaling = false;     // tier scaling by the hero's table, else the mobs'
    rt::Float invisibilityDmgBonus = 0;
    rt::Int volleyDmg = 0;           // dealt already by the volley this hit belongs to
    rt::Int inflictedDmg = 0;        // life actually removed, written by the target
    rt::Array<bool>* tags = nullptr; // AttackTag flags
    bool disableOneWayProtection = false;
    rt::Fn<void(Entity*, Entity*)> onHit;  // (attacker, target) after a hit that is not missed
    rt::Int sourceTier = 1;

private:
    // The final damage of `raw` (tier scaling, flat addition, cap, rounding).
    rt::Int finalOf(rt::Float raw) const;
    void appendAffixes(rt::Array<rt::String>* lent);
    // The statuses and areas that the affixes of a landed hit put on the target or the attacker.
    void applyOnHitAffixes(Entity* target);
    // An extra hit of `value`: no source, tier 1, the hero's scaling, damage type ExtraDamage.
    static void extraHit(Entity* target, rt::Float value);
};
