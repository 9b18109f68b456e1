#include "AttackData.h"

#include <cmath>

#include "binser/ClassInfo.h"
#include "libs/Delayer.h"
#include "rt/Num.h"

#include "Const.h"
#include "Data.h"
#include "Entity.h"
#include "Main.h"
#include "Options.h"
#include "AssistModeData.h"
#include "Boot.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "en/Bullet.h"
#include "en/Hero.h"
#include "en/Mob.h"
#include "level/LevelMap.h"
#include "libs/misc/Bresenham.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "rt/Error.h"
#include "rt/Random.h"
#include "tool/Cooldown.h"
#include "tool/GameData.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"
#include "ui/ModalPopUp.h"

namespace {

using A = Affect;
using P = ParameteredAffect;
using T = AttackTag;
using Key = tool::Cooldown;

// Timers of the after-hit effects that fire at most once per period.
constexpr rt::Int CD_IGNORE_SHIELD_BUFF = Key::key(u"ignoreShieldBuff");
constexpr rt::Int CD_SHIELD_HEAL = Key::key(u"shieldHeal");
constexpr rt::Int CD_CDR_CRIT_LIMIT = Key::key(u"cdrCritLimit");
constexpr rt::Int CD_LEECH_AFFIX = Key::key(u"leechAffix");
constexpr rt::Int CD_LEECH_BUFF = Key::key(u"leechBuffCd");
constexpr rt::Int CD_AIR_CONTROL = Key::key(u"airControlAvail");
constexpr rt::Int CD_POISON_AFFIX = Key::key(u"poisonAffixAdd");
constexpr rt::Int CD_BLEED_AFFIX = Key::key(u"bleedAffixAdd");
constexpr rt::Int CD_FIRE_AFFIX = Key::key(u"fireAffixAdd");
constexpr rt::Int CD_CDR_LOCKED = Key::key(u"P_CDR_Locked_CD");
constexpr rt::Int CD_SHARE_DMG_FX = Key::key(u"shareDmgFx");
constexpr rt::Int CD_BLEED_PERK = Key::key(u"bleedPerkLimit");
constexpr rt::Int CD_FIRST_HIT = Key::key(u"firstHitDealtAlready");
constexpr rt::Int CD_ROOT_TRAP_BUFF = Key::key(u"rootTrapBuffLimit");
constexpr rt::Int CD_BOW_MARK = Key::key(u"bowMarkLimit");
constexpr rt::Int CD_INFECT_INC = Key::key(u"infectIncLimit");
constexpr rt::Int CD_IN_WATER = Entity::CD_IN_WATER;

// The damage bonus of melee hits between taunted entities: the taunt power's DMGMULT. The
// power's header cannot be included here: its namespace `pow` clashes with the C library's pow
// that <cmath> declares globally.
constexpr rt::Float TAUNT_DMGMULT = 0.5;

// Half away from zero.
rt::Int roundHalf(rt::Float x) {
    if (x > 0) return rt::toInt(x + 0.5);
    if (x < 0) return rt::toInt(x - 0.5);
    return 0;
}

rt::Int ceilInt(rt::Float x) { return rt::toInt(std::ceil(x)); }

// The props of a data row; a missing row is a data error.
rt::DynRecord* propsOf(cdb::IndexId* sheet, const rt::String& id) {
    rt::DynRecord* row = sheet->resolve(id);
    return cdb::Row::getRecord(row, u"props");
}

// A value of a row's props: absent numbers read as 0.
rt::Dyn propOf(cdb::IndexId* sheet, const rt::String& id, const rt::String& field) {
    rt::DynRecord* props = propsOf(sheet, id);
    return props ? props->get(field) : rt::Dyn();
}

rt::Float affixVal(const rt::String& id, const rt::String& field = u"prct") {
    return tool::InventItem::averagedValue(propOf(Data::affix, id, field));
}
rt::Float itemVal(const rt::String& id, const rt::String& field = u"prct") {
    return tool::InventItem::averagedValue(propOf(Data::item, id, field));
}
// A value whose lists draw (stacking affixes).
rt::Float affixRolled(const rt::String& id, const rt::String& field = u"prct") {
    return Const::decodeValue(propOf(Data::affix, id, field));
}

// Foot point and centre of an entity, in pixels.
rt::Float footX(const Entity* e) { return (e->cx + e->xr) * Const::GRID; }
rt::Float footY(const Entity* e) { return (e->cy + e->yr) * Const::GRID; }
rt::Float centreY(const Entity* e) { return footY(e) - e->hei / 2; }

// Centre in cells.
rt::Float distCase(const Entity* a, const Entity* b) {
    rt::Float ax = a->cx + a->xr, ay = a->cy + a->yr - a->hei / 48;
    rt::Float bx = b->cx + b->xr, by = b->cy + b->yr - b->hei / 48;
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

// Brings an angle into [-pi, pi].
rt::Float normAngle(rt::Float a) {
    while (a > M_PI) a -= 2 * M_PI;
    while (a < -M_PI) a += 2 * M_PI;
    return a;
}

bool alive(const Entity* e) { return e && e->life >= 1 && !e->destroyed; }

en::Hero* gameHero() { return pr::Game::ME ? pr::Game::ME->hero : nullptr; }

bool heroHas(en::Hero* hero, const rt::String& id) {
    return hero && hero->inventory && hero->inventory->hasItem(id);
}

rt::Int perkTier(en::Hero* hero, const rt::String& id) { return hero->getRelevantPerkTier(id); }

// A perk's value at the hero's tier: prct + customScaling x tier.
rt::Float perkValue(en::Hero* hero, const rt::String& id) {
    return itemVal(id, u"prct") + itemVal(id, u"customScaling") * perkTier(hero, id);
}

// The number of copies of an affix among the hero's equipped weapons, actives and talisman.
rt::Int heroItemCount(en::Hero* hero, const rt::String& affix) {
    if (!hero || !hero->inventory) return 0;
    tool::Inventory* inv = hero->inventory;
    const rt::String& id = affix;
    rt::Int n = 0;
    auto count = [&](tool::InventItem* item) {
        for (const rt::String& a : *item->affixes)
            if (a == id) n++;
    };
    for (tool::InventItem* item : *inv->items) {
        std::optional<rt::Int> g = item->getGroup();
        if (!g || item->posID < 0) continue;
        if ((*g >= 4 && *g <= 6 && item->posID < inv->nbWeapons) || (*g <= 3 && item->posID < inv->nbActives))
            count(item);
    }
    if (inv->hasTalisman()) count(inv->getTalisman());
    return n;
}

// The DoT value of an affix row: its dps at the hit's tier, times the attacker's multiplier.
rt::Float dotValue(const AttackData* atk, const rt::String& row) {
    return Const::scaleHeroValueToTier(propOf(Data::affix, row, u"dps"), atk->sourceTier) * atk->dmgMultiplier;
}

// The cooldown reduction of a perk at the hero's tier, capped (999 without a cap).
rt::Float perkCdr(en::Hero* hero, const rt::String& id) {
    rt::Float v = itemVal(id, u"actcdr") + itemVal(id, u"actcdrIncPerTier") * (perkTier(hero, id) - 1);
    rt::Dyn cap = propOf(Data::item, id, u"scaledValueCap");
    return std::min(v, cap.isNull() ? 999.0 : tool::InventItem::averagedValue(cap));
}

// The number of the level's entities of a class, by its dotted name; 0 for a class the level
// does not index.
rt::Int countOfClass(pr::Level* level, const rt::String& dottedName) {
    rt::Array<Entity*>* list = level->entitiesByClass->get(binser::ClassInfo::nameId(dottedName));
    return list ? list->length() : 0;
}

rt::DynRecord* infosProps(rt::DynRecord* infos) { return infos ? cdb::Row::getRecord(infos, u"props") : nullptr; }

}  // namespace

// -- names --

rt::String AttackData::damageTypeName(DamageType t) {
    static const rt::String NAMES[] = {u"Physical", u"PhysicalAffect", u"Bleed", u"Poison", u"Fall", u"Fire",
                                      u"Electricity", u"ElectricityOverflow", u"DarkMatter", u"ExtraDamage",
                                      u"Frost", u"BleedExplosion"};
    return NAMES[static_cast<int>(t)];
}

rt::String AttackData::hitResultName(HitResult r) {
    static const rt::String NAMES[] = {u"Normal", u"Partial", u"Critical", u"Miss", u"Block"};
    return NAMES[static_cast<int>(r)];
}

// -- making a record --

AttackData* AttackData::_create(Entity* source, const rt::Dyn& baseDmg, std::optional<rt::Int> tier) {
    AttackData* a = (new AttackData())->init(source, baseDmg);
    if (tier) a->sourceTier = *tier;
    return a;
}

AttackData* AttackData::createFromHero(en::Hero* hero, const rt::Dyn& baseDmg, std::optional<rt::Int> tier) {
    AttackData* a = _create(hero, baseDmg, tier);
    a->useHeroScaling = true;
    // The carried-infection damage bonus of the hero waits for the game's infection rules.
    if (hero && hero->hasAffect(A::Invisibility) && hero->hasParameteredAffect(P::InvisibilityDmgBuff))
        a->invisibilityDmgBonus = hero->getHighestAffectParameter(P::InvisibilityDmgBuff);
    return a;
}

AttackData* AttackData::createFromMob(Entity* mob, const rt::Dyn& baseDmg, std::optional<rt::Int> tier) {
    AttackData* a = _create(mob, baseDmg, tier);
    // The carried-infection damage bonus of monsters waits for the game's infection rules.
    if (auto* m = dynamic_cast<en::Mob*>(mob)) a->dmgMultiplier *= m->getAttackDamageGlobalMul();
    a->useHeroScaling = false;
    return a;
}

AttackData* AttackData::createFromCollector(Entity* mob, const rt::Dyn& baseDmg, std::optional<rt::Int> tier) {
    AttackData* a = createFromMob(mob, rt::Dyn(Const::decodeValue(baseDmg) * 300), tier);
    if (pr::Game::ME && pr::Game::ME->training) a->dmgMultiplier /= Const::scaleMobValueToTier(rt::Dyn(1), 26);
    return a;
}

AttackData* AttackData::createFromDot(Entity* e, const rt::Dyn& baseDmg, DamageType dmgType) {
    pr::Level* level = e->_level;
    bool heroSide = level && e->_team && e->_team == level->teamHero;
    AttackData* a;
    if (heroSide) {
        a = createFromMob(nullptr, baseDmg);
    } else {
        a = _create(nullptr, baseDmg);
        a->useHeroScaling = true;
    }
    if (level) a->dotSource = heroSide ? level->teamMob : level->teamHero;
    a->addTags({T::Unblockable, T::PierceGlobalShield, T::Undodgeable, T::DamageOverTime});
    a->breachBonus = -1;
    a->dmgType = dmgType;
    return a;
}

AttackData* AttackData::createFromHeroItem(en::Hero* hero, tool::InventItem* item, const rt::Dyn& baseDmg) {
    AttackData* a = createFromHero(hero, baseDmg, hero->getRelevantTierFor(item));
    a->useItemAffixes(item);
    a->dmgMultiplier += item->getDamageBonus();
    a->sourceItem = item;
    return a;
}

AttackData* AttackData::createFromHeroAndHit(en::Hero* hero, const rt::Dyn& baseDmg, std::optional<rt::Int> tier,
                                             Entity* target) {
    AttackData* a = createFromHero(hero, baseDmg, tier);
    a->hit(target);
    return a;
}

AttackData* AttackData::createFromMobAndHit(Entity* mob, const rt::Dyn& baseDmg, std::optional<rt::Int> tier,
                                            Entity* target) {
    AttackData* a = createFromMob(mob, baseDmg, tier);
    a->hit(target);
    return a;
}

AttackData* AttackData::createRetaliation(AttackData* attack) {
    AttackData* a = _create(nullptr, rt::Dyn(attack->get_finalDmg()), 1);
    a->addTag(T::Unblockable);
    return a;
}

AttackData* AttackData::init(Entity* source, const rt::Dyn& baseDmg) {
    this->baseDmg = baseDmg;
    rawFinalDmg = 0;
    dmgScaledAdd = 0;
    dmgBonusMul = 0;
    dmgBonusMulPerks = 0;
    dmgBonusMulAspect = 0;
    dmgMultiplier = 1;
    finalDmgCap = -1;
    missedDmg = 0;
    this->source = source;
    sourceWeapon = nullptr;
    sourceItem = nullptr;
    carrier = nullptr;
    tMob = nullptr;
    tHero = nullptr;
    sourceHero = nullptr;
    sourceMob = nullptr;
    dotSource = nullptr;
    targetFreezeCast = 0;
    breachBonus = 0;
    dmgType = DamageType::Physical;
    hitResult = HitResult::Normal;
    critMul = 2;
    affixes = nullptr;
    lastHitTarget = nullptr;
    if (source) {
        if (!source->_level) rt::throwNull(u"The source of an attack must be in a level");
        useHeroScaling = source->_team && source->_team == source->_level->teamHero;
        sourceTier = rt::toInt((source->tacticTier + source->brutalityTier + source->survivalTier) / 3.0);
    } else {
        useHeroScaling = false;
        sourceTier = 1;
    }
    invisibilityDmgBonus = 0;
    volleyDmg = 0;
    inflictedDmg = 0;
    tags = new rt::Array<bool>(TAG_COUNT);
    onHit = nullptr;
    return this;
}

// -- tags --

void AttackData::addTag(AttackTag t) { setTag(t, true); }

void AttackData::removeTag(AttackTag t) { setTag(t, false); }

void AttackData::setTag(AttackTag t, bool on) {
    rt::Int i = static_cast<rt::Int>(t);
    if (i >= tags->length()) tags->resize(i + 1);
    (*tags)[i] = on;
}

void AttackData::addTags(std::initializer_list<AttackTag> list) {
    for (AttackTag t : list) addTag(t);
}

bool AttackData::hasTag(AttackTag t) const {
    rt::Int i = static_cast<rt::Int>(t);
    return i < tags->length() && (*tags)[i];
}

bool AttackData::hasAnyTag(std::initializer_list<AttackTag> list) const {
    for (AttackTag t : list)
        if (hasTag(t)) return true;
    return false;
}

// -- damage and result --

bool AttackData::hasNoBaseDamage() const {
    switch (baseDmg.kind()) {
        case rt::Dyn::Kind::Null: return true;
        case rt::Dyn::Kind::Int:
        case rt::Dyn::Kind::Float:
        case rt::Dyn::Kind::Bool:
        case rt::Dyn::Kind::String:
        case rt::Dyn::Kind::Array: return tool::InventItem::averagedValue(baseDmg) <= 0;
        default: return true;
    }
}

rt::Int AttackData::finalOf(rt::Float raw) const {
    rt::Float s = useHeroScaling ? Const::scaleHeroValueToTier(rt::Dyn(raw), sourceTier)
                                 : Const::scaleMobValueToTier(rt::Dyn(raw), sourceTier);
    rt::Float t = s + dmgScaledAdd;
    if (finalDmgCap != -1 && finalDmgCap >= -1 && finalDmgCap < t) t = finalDmgCap;
    return roundHalf(t);
}

rt::Int AttackData::get_finalDmg() const { return finalOf(rawFinalDmg); }

rt::Int AttackData::get_finalMissedDmg() const { return finalOf(missedDmg); }

bool AttackData::isSuccess() const { return lands(hitResult) && rawFinalDmg > 0; }

bool AttackData::isBlocked() const { return hitResult == HitResult::Partial || hitResult == HitResult::Block; }

// -- affixes --

void AttackData::appendAffixes(rt::Array<rt::String>* lent) {
    if (!lent) return;
    affixes = affixes ? affixes->concat(lent) : lent;
}

void AttackData::useItemAffixes(tool::InventItem* item) { appendAffixes(item->affixes); }

bool AttackData::hasAffix(const rt::String& id) const { return affixes && affixes->contains(id); }

rt::Int AttackData::countAffix(const rt::String& id) const {
    if (!affixes) return 0;
    rt::Int n = 0;
    for (const rt::String& a : *affixes)
        if (a == id) n++;
    return n;
}

// -- geometry --

Entity* AttackData::getAttacker() const { return carrier ? carrier : source; }

bool AttackData::isMelee() const {
    return hasTag(T::Melee) || (dynamic_cast<en::Hero*>(source) && !carrier && !hasTag(T::Ranged));
}

rt::Int AttackData::dirSourceToTarget() const {
    if (!lastHitTarget) return 1;
    Entity* at = getAttacker();
    if (!at) return -lastHitTarget->dir;
    return footX(lastHitTarget) < footX(at) ? -1 : 1;
}

std::optional<rt::Float> AttackData::getFromX() const {
    Entity* at = getAttacker();
    if (!at) return std::nullopt;
    return footX(at);
}

std::optional<rt::Float> AttackData::getFromY() const {
    Entity* at = getAttacker();
    if (!at) return std::nullopt;
    return centreY(at);
}

namespace {
// Where a hit from (fromX, fromY) meets (or, reversed, leaves) the target's body.
rt::Float hitPoint(const AttackData* a, bool xAxis, bool opposite) {
    Entity* t = a->lastHitTarget;
    if (!t) rt::throwNull(u"A hit point needs a last target");
    std::optional<rt::Float> fx = a->getFromX();
    if (!fx) return xAxis ? footX(t) : centreY(t);
    rt::Float fy = a->getFromY().value_or(0);
    rt::Float ang = opposite ? std::atan2(centreY(t) - fy, footX(t) - *fx) : std::atan2(fy - centreY(t), *fx - footX(t));
    return xAxis ? footX(t) + std::cos(ang) * t->radius * 0.8 : centreY(t) + std::sin(ang) * t->radius * 0.8;
}
}  // namespace

rt::Float AttackData::getHitX() const { return hitPoint(this, true, false); }
rt::Float AttackData::getHitY() const { return hitPoint(this, false, false); }
rt::Float AttackData::getHitOppositeX() const { return hitPoint(this, true, true); }
rt::Float AttackData::getHitOppositeY() const { return hitPoint(this, false, true); }

bool AttackData::targetIsFacingAttack(Entity* target) const {
    Entity* at = getAttacker();
    if (!at) return false;
    if (dynamic_cast<en::Bullet*>(at)) {
        rt::Float a = normAngle(std::atan2(at->dy + at->bdy, at->dx + at->bdx));
        if (target->dir == 1) a = normAngle(a - 3.14);
        return std::fabs(a) <= 1.256;
    }
    bool attackerLeft = footX(at) < footX(target);
    return target->dir == -1 ? attackerLeft : !attackerLeft;
}

bool AttackData::isFrontBlockingAttack(Entity* target) const {
    bool blocks = !target->isUnconscious() && target->hasParameteredAffect(P::FrontShieldFull) &&
                  targetIsFacingAttack(target);
    if (blocks)
        if (auto* b = dynamic_cast<en::Bullet*>(getAttacker())) b->block(true);
    return blocks;
}

bool AttackData::isBackBlockingAttacks(Entity* target) const {
    bool blocks = target->hasParameteredAffect(P::BackShieldFull) && !targetIsFacingAttack(target);
    if (blocks)
        if (auto* b = dynamic_cast<en::Bullet*>(getAttacker())) b->block(true);
    return blocks;
}

rt::String AttackData::toString() const {
    auto cls = [](Entity* e) { return e ? e->getClassInfo()->name() : rt::String(u"null"); };
    rt::String s = u"Atk " + cls(source) + u"->" + cls(lastHitTarget);
    if (carrier) s = s + u" " + cls(carrier);
    return s + u": " + rt::String::ofInt(get_finalDmg()) + u" (" + hitResultName(hitResult) +
           u", raw=" + rt::String::ofFloat(rawFinalDmg) + u", type=" + damageTypeName(dmgType) + u")";
}

// -- resolving against a target --

void AttackData::hit(Entity* target) {
    hitInit(target);
    if (shouldMissEarly(target)) {
        hitResult = HitResult::Miss;
        target->onAttackMissedEarly(this);
        return;
    }
    updateAffixes(target);
    updateHitResult(target);
    updateDamages(target);
    applyHitResult(target);
    postHitResultUpdate(target);
}

void AttackData::hitInit(Entity* target) {
    rawFinalDmg = 0;
    dmgScaledAdd = 0;
    dmgBonusMul = 0;
    dmgBonusMulPerks = 0;
    dmgBonusMulAspect = 0;
    lastHitTarget = target;
    hitResult = HitResult::Normal;
    tMob = dynamic_cast<en::Mob*>(target);
    tHero = dynamic_cast<en::Hero*>(target);
    if (source) {
        sourceHero = dynamic_cast<en::Hero*>(source);
        sourceMob = dynamic_cast<en::Mob*>(source);
        if (sourceHero && alive(source)) sourceHero->onCombatAction();
    } else {
        sourceHero = nullptr;
        sourceMob = nullptr;
    }
    isCloseRange = source && target && distCase(source, target) <= 4;
}

bool AttackData::shouldMissEarly(Entity* target) {
    if (target->life < 1 || target->destroyed) return true;
    if (!target->_level) rt::throwNull(u"A target must be in a level");
    if (pr::Game::ME && pr::Game::ME->paused) return true;
    if (target->hasAffect(A::CannotBeHit)) return true;
    if (source && !target->canBeHitBy(source)) return true;
    if (!target->canReceiveAttack(this)) return true;
    // Breakable walls (which need CanHitBreakableWalls), the game's running cinematic and hidden
    // ticks come with their own classes.
    if (ui::ModalPopUp::ME) return true;
    return false;
}

void AttackData::updateAffixes(Entity* target) {
    // Root traps lend their item's affixes once deployed objects exist (the level's root traps
    // whose victim is the target).
    if (sourceHero) {
        if (target->hasParameteredAffect(P::ShadowStepBuff) && sourceHero->lastShadowStep) {
            appendAffixes(sourceHero->lastShadowStep->affixes);
            sourceHero->lastShadowStep = nullptr;
        }
        if (target->hasParameteredAffect(P::HookBuff) && !hasTag(T::Secondary) && sourceHero->lastHook) {
            appendAffixes(sourceHero->lastHook->affixes);
            sourceHero->lastHook = nullptr;
        }
        sourceHero->onInvisibilityBreakingAction();
    }
    if ((target->cd->has(CD_IN_WATER) || target->hasParameteredAffect(P::Wet)) && dmgType == DamageType::Electricity)
        addTag(T::AlwaysCritical);
    Entity* at = getAttacker();
    if (!at) return;
    if (at->hasAffect(A::ForceCritical)) addTag(T::AlwaysCritical);
    if (target->hasAffect(A::NextCritical)) {
        target->removeAffect(A::NextCritical);
        addTag(T::AlwaysCritical);
    }
    if (source && source->hasAffect(A::ForceCritical)) addTag(T::AlwaysCritical);
}

void AttackData::updateHitResult(Entity* target) {
    if (tHero && target->hasAffect(A::DodgeShield)) {
        // The backpack-shield roll parry needs the hero's weapon manager; until it exists a
        // dodge only misses.
        if (!hasTag(T::Undodgeable)) hitResult = HitResult::Miss;
    }
    if (!hasTag(T::Unblockable)) {
        if (isFrontBlockingAttack(target) || isBackBlockingAttacks(target)) {
            hitResult = HitResult::Block;
        } else {
            bool facing = targetIsFacingAttack(target);
            if (facing && target->hasParameteredAffect(P::FrontShieldMelee) && !carrier && !hasTag(T::Ranged))
                hitResult = HitResult::Block;
            else if (facing && target->hasParameteredAffect(P::FrontShieldBullet) && carrier)
                hitResult = HitResult::Partial;
            else if (facing && target->hasParameteredAffect(P::FrontShieldPartial))
                hitResult = HitResult::Partial;
            else if (target->hasParameteredAffect(P::PartialShield))
                hitResult = HitResult::Partial;
        }
    }
    if (!hasTag(T::PierceGlobalShield) && !hasAffix(u"IgnoreGlobalShield")) {
        if (target->hasAffect(A::GlobalShield) || target->hasAffect(A::GlobalShieldParry) ||
            target->hasAffect(A::VozavScytheShield))
            hitResult = HitResult::Block;
    }
    if (hitResult == HitResult::Miss && target->hasAffect(A::CannotBeMissed)) hitResult = HitResult::Normal;
    if (hasTag(T::AlwaysCritical) && hitResult == HitResult::Normal) hitResult = HitResult::Critical;
    if (hasTag(T::FallDamage) && (hitResult == HitResult::Miss || hitResult == HitResult::Block))
        hitResult = HitResult::Normal;
}

void AttackData::updateDamages(Entity* target) {
    rt::Float b = Const::decodeValue(baseDmg);
    dmgScaledAdd = 0;
    dmgBonusMul = 0;
    dmgBonusMulPerks = 0;
    dmgBonusMulAspect = 0;
    Entity* at = getAttacker();
    bool melee = isMelee();
    bool blocked = hitResult == HitResult::Block;
    bool selfInflicted = hasTag(T::SelfInflicted);
    en::Hero* hero = gameHero();

    // Affixes that bite harder on a target in some state.
    struct StateBonus {
        rt::String affix;
        bool holds;
    };
    const StateBonus stateBonuses[] = {
        {u"IceDamage", target->hasAffect(A::Frost)},
        {u"SlowDamage", target->hasAffect(A::Thaw) || target->hasAffect(A::TimeDistorsion)},
        {u"FireDamage", target->hasParameteredAffect(P::NewFire)},
        {rt::String(), dmgType == DamageType::Fire && target->hasParameteredAffect(P::NewOil)},
        {u"PoisonDamageWeap", target->hasParameteredAffect(P::NewPoison)},
        {u"PoisonDamageAct", target->hasParameteredAffect(P::NewPoison)},
        {u"BleedDamage", target->hasParameteredAffect(P::NewBleed)},
        {u"ShockDamage", target->hasParameteredAffect(P::NewShock)},
        {u"StunDamage", target->hasAffect(A::Stun)},
        {u"RootDamage", target->hasAffect(A::Root)},
        {u"BlueFireDamage", target->hasParameteredAffect(P::NewFire) && target->hasParameteredAffect(P::NewOil)},
    };
    for (const StateBonus& s : stateBonuses) {
        if (!s.holds) continue;
        if (s.affix.isNull())
            dmgBonusMul += 0.12;
        else if (hasAffix(s.affix))
            dmgBonusMul += affixVal(s.affix);
    }

    b *= dmgMultiplier;

    if (tHero) {
        rt::Float r = tHero->inventory ? tHero->inventory->getDamageReduction() : 0;
        if (tHero->hasAffect(A::DeployedTrapResist)) r += affixVal(u"DeployedResist");
        if (dynamic_cast<en::Bullet*>(at)) {
            // The row is read only when the hero carries the affix.
            rt::Int n = heroItemCount(tHero, u"BulletArmor");
            if (n > 0) r += affixVal(u"BulletArmor") * n;
        }
        b *= 1 - std::min(r, 0.3);
        if (tHero->hasParameteredAffect(P::RevengeDmgReduction)) b *= 1 - itemVal(u"P_DmgRevenge", u"prct2");
    }

    rt::Float m = target->getDamageReduction(this);

    if (sourceHero) {
        if (source->hasAffect(A::DeployedTrapDmg)) dmgBonusMul += affixVal(u"DeployedDmg");
        if (source->hasAffect(A::HeavyTurretDmg)) dmgBonusMul += itemVal(u"HeavyTurret");
        if (target->hasParameteredAffect(P::ShadowStepBuff)) {
            dmgScaledAdd += target->getHighestAffectParameter(P::ShadowStepBuff);
            target->removeAllParameteredAffects(P::ShadowStepBuff);
        }
    }
    if (melee && source && source->hasParameteredAffect(P::WarriorShieldBuff))
        dmgBonusMul += source->getHighestAffectParameter(P::WarriorShieldBuff);
    if (!blocked && sourceHero && target->hasParameteredAffect(P::HookBuff) && !hasTag(T::Secondary)) {
        dmgBonusMul += target->getHighestAffectParameter(P::HookBuff);
        target->removeAllParameteredAffects(P::HookBuff);
    }
    if (tHero && target->hasParameteredAffect(P::DamageBuff) && !selfInflicted)
        dmgBonusMul += itemVal(u"DamageBuff") * target->countParameteredAffect(P::DamageBuff);
    if (!blocked && invisibilityDmgBonus > 0 && sourceHero) dmgBonusMul += invisibilityDmgBonus;

    b = target->hasAffect(A::NoDamage) ? 0 : b * m;

    // The super parry bonus on sent-back bullets waits for the countered bullet class.
    if (sourceHero && heroHas(sourceHero, u"P_SuperParry") && hasTag(T::Riposte))
        dmgScaledAdd += Const::scaleHeroValueToTier(propOf(Data::item, u"P_SuperParry", u"power"),
                                                    perkTier(sourceHero, u"P_SuperParry"));
    if (source && (carrier || hasTag(T::Ranged)) && source->hasAffect(A::OneTimeMoreRangedDamage)) {
        dmgBonusMul += 0.5;
        source->removeAffect(A::OneTimeMoreRangedDamage);
    }
    if (source && melee && target->hasAffect(A::Taunted) && source->hasAffect(A::Taunted)) dmgBonusMul += TAUNT_DMGMULT;

    if (source) {
        if (hasAffix(u"FullLifeDamage") && source->life >= source->maxLife) dmgBonusMul += affixVal(u"FullLifeDamage");
        if (tMob && source->isBehind(target) && tMob->canBeBackStabbed()) {
            if (hasAffix(u"BackDamage")) dmgBonusMul += affixVal(u"BackDamage");
            if (hasAffix(u"SuperBackDamage")) dmgBonusMul += affixVal(u"SuperBackDamage");
        }
        if (!hasTag(T::Riposte) && source->hasAffect(A::CounterAttackBuff) && !hasTag(T::Secondary)) {
            dmgBonusMul += affixVal(u"CounterAttack");
            source->removeAffect(A::CounterAttackBuff);
        }
    }

    for (const rt::String& id : {rt::String(u"MoreDamage"), rt::String(u"DoubleDamage"), rt::String(u"QuadDamage"), rt::String(u"DoubleDamageFree"), rt::String(u"QuadDamageFree")}) {
        rt::Int n = countAffix(id);
        if (n > 0) dmgBonusMul += affixRolled(id) * n;
    }
    for (const rt::String& id : {rt::String(u"HeavyDamage"), rt::String(u"HeavyDamageRare")})
        if (hasAffix(id)) dmgBonusMul += affixRolled(id);
    if (tHero) {
        // Carrying these makes the hero take more damage too.
        for (const rt::String& id : {rt::String(u"DoubleDamage"), rt::String(u"QuadDamage"), rt::String(u"Leech")}) {
            rt::Int n = heroItemCount(tHero, id);
            if (n > 0) dmgBonusMul += affixRolled(id, u"prct2") * n;
        }
    }
    if (sourceHero && hasAffix(u"GoldDamageBuff") && pr::Game::ME && pr::Game::ME->data)
        dmgBonusMul += affixVal(u"GoldDamageBuff") * pr::Game::ME->data->money / 100;
    if (hitResult == HitResult::Critical)
        for (const rt::String& id : {rt::String(u"SuperCrit"), rt::String(u"HeavyCrit"), rt::String(u"MegaCrit")}) {
            rt::Int n = countAffix(id);
            if (n > 0) dmgBonusMul += affixVal(id) * n;
        }

    if (Main::ME && Main::ME->options && Main::ME->options->assistMode) {
        AssistModeData* assist = Main::ME->options->assistMode;
        if (dynamic_cast<en::Mob*>(source)) b = std::ceil(b * assist->enemyDamage);
        // Trap damage (trapDamage) applies once level traps exist.
    }

    if (sourceHero && !selfInflicted) {
        struct PerkBuff {
            rt::String perk;
            Affect status;
        };
        const PerkBuff perkBuffs[] = {
            {u"P_DmgKill", A::ChainDmgBuff},       {u"P_NoMobAround", A::NoMobAroundDmgBuff},
            {u"P_CorruptedHealing", A::CorruptedHealingDmgBuff}, {u"P_Hot", A::HotDmgBuff},
            {u"P_DmgRevenge", A::RevengeDmgBuff},  {u"P_DeployedDmg", A::DeployedDmgBuff},
        };
        for (const PerkBuff& p : perkBuffs)
            if (source->hasAffect(p.status)) dmgBonusMulPerks += perkValue(sourceHero, p.perk);
        if (source->hasParameteredAffect(P::FoodDmgBuff))
            dmgBonusMulPerks += perkValue(sourceHero, u"P_Food") * source->countParameteredAffect(P::FoodDmgBuff);
        if (heroHas(sourceHero, u"P_DmgNearRanged") && (carrier || hasTag(T::Ranged)) && isCloseRange)
            dmgBonusMulPerks += std::min(perkValue(sourceHero, u"P_DmgNearRanged"),
                                         itemVal(u"P_DmgNearRanged", u"scaledValueCap"));
    }

    if (hitResult == HitResult::Partial) {
        if (carrier && target->hasParameteredAffect(P::FrontShieldBullet))
            b *= 1 - target->getHighestAffectParameter(P::FrontShieldBullet);
        else if (target->hasParameteredAffect(P::FrontShieldPartial))
            b *= 1 - target->getHighestAffectParameter(P::FrontShieldPartial);
        else if (target->hasParameteredAffect(P::PartialShield))
            b *= 1 - target->getHighestAffectParameter(P::PartialShield);
    }

    if (hasTag(T::Trap) && tHero) {
        if (heroHas(tHero, u"P_Traps")) {
            tHero->setAffectS(A::RunSpeedOnTrap, itemVal(u"P_Traps", u"duration"));
            finalDmgCap = itemVal(u"P_Traps") * tHero->maxLife;
        } else {
            finalDmgCap = tHero->maxLife * 0.3;
        }
    }
    if (dmgType == DamageType::Fall && tHero) finalDmgCap = tHero->maxLife * 0.15;

    if (hitResult != HitResult::Block && hitResult != HitResult::Miss && !hasTag(T::FallDamage) &&
        target->hasParameteredAffect(P::IceArmor)) {
        addTag(T::IceArmorAbsorbed);
        b = 0;
    }
    if (target->hasParameteredAffect(P::DmgReduction)) b *= 1 - target->getHighestAffectParameter(P::DmgReduction);

    if (sourceHero) {
        if (heroHas(sourceHero, u"ASP_Berzerker"))
            dmgBonusMulAspect += static_cast<rt::Float>((source->maxLife - source->life) * 100) / source->maxLife *
                                 itemVal(u"ASP_Berzerker");
        if (heroHas(sourceHero, u"ASP_GottaGoFast") && sourceHero->hasAnySpeedBuff())
            dmgBonusMulAspect += itemVal(u"ASP_GottaGoFast");
    }
    if (tHero && heroHas(tHero, u"ASP_GottaGoFast") && tHero->hasAnySpeedBuff()) b *= 1 - itemVal(u"ASP_GottaGoFast");
    if (hero) {
        if (dmgType == DamageType::Fire && heroHas(hero, u"ASP_Firestarter"))
            dmgBonusMulAspect += target->hasParameteredAffect(P::NewOil) ? itemVal(u"ASP_Firestarter", u"prct2")
                                                                         : itemVal(u"ASP_Firestarter");
        if (sourceHero && heroHas(sourceHero, u"ASP_Menagerie")) {
            pr::Level* level = source->_level;
            rt::Int pets = countOfClass(level, u"en.Pet") + countOfClass(level, u"en.pet.PetMob");
            dmgBonusMulAspect += itemVal(u"ASP_Menagerie") * pets +
                                 itemVal(u"ASP_Menagerie", u"prct2") * countOfClass(level, u"en.mob.S_HeroWorm");
        }
        if (heroHas(hero, u"ASP_Damned") && (source == hero || target == hero) &&
            (hero->hasAffect(A::SingleHitCurse) || hero->hasWeaponEquipped(u"EvilSword") ||
             hero->hasWeaponEquippedInBackpack(u"EvilSword"))) {
            addTag(T::CursedHit);
            dmgBonusMulAspect += itemVal(u"ASP_Damned");
        }
    }

    rt::Float d = b * (1 + dmgBonusMul) * (1 + dmgBonusMulPerks) * (1 + dmgBonusMulAspect) *
                  (hitResult == HitResult::Critical ? critMul : 1);
    if (hitResult == HitResult::Miss || hitResult == HitResult::Block) {
        missedDmg = d;
        d = 0;
    }
    if (d > 0 && d < 1) d = 1;
    if (d > 0 && target->hasAffect(A::OneByOneDamage)) d = 1;
    rawFinalDmg = d;

    if (tHero && heroHas(tHero, u"P_U28_PerkGoldShield") && hitResult != HitResult::Miss &&
        hitResult != HitResult::Block && !selfInflicted && !hasTag(T::PierceGlobalShield) && tHero->curseCounter < 1) {
        rt::Float count = itemVal(u"P_U28_PerkGoldShield", u"count");
        rt::Float limit = itemVal(u"P_U28_PerkGoldShield", u"limit");
        rt::Float p = count - itemVal(u"P_U28_PerkGoldShield", u"customScaling") *
                                  perkTier(tHero, u"P_U28_PerkGoldShield");
        p = std::ceil(std::max(limit, std::min(count, p)));
        rt::Float cost = get_finalDmg() * p;
        tool::GameData* data = pr::Game::ME ? pr::Game::ME->data : nullptr;
        if (cost > 0 && data) {
            // The hero's attackReceivedSignal is dispatched here once the hero has its signals.
            if (!hasTag(T::KeepKillStreak)) tHero->resetKillCount();
            tHero->removeFlawlessLoot(this);
            tHero->checkCursedWeaponHit(this, Data::item->resolve(u"P_U28_PerkGoldShield"));
            // A trap's hit paid with gold counts once level traps exist (trapHitCount).
            rt::Float money = data->money;
            if (money > 0) {
                if (money < cost) {
                    tHero->substractMoney(data->money);
                    rawFinalDmg = std::ceil(rawFinalDmg * (1 - money / cost));
                } else {
                    bool loud = dmgType != DamageType::Poison && dmgType != DamageType::Fire && dmgType != DamageType::Fall;
                    // The explosion sound on the hero comes with the level's sound scene.
                    if (loud && Boot::ME) Boot::ME->slowMo(0.35, 0.5);
                    tHero->substractMoney(ceilInt(cost));
                    rawFinalDmg = 0;
                }
            }
        }
    }
    if (tHero && heroHas(tHero, u"P_U28_PerkGoldPerDamage")) {
        rt::Int n = ceilInt(itemVal(u"P_U28_PerkGoldPerDamage", u"uses") * (get_finalDmg() - target->bonusLife));
        tHero->addMoney(n < 1 ? 0 : std::min(n, 99999), true);
    }

    dmgScaledAdd = rawFinalDmg > 0 && lands(hitResult) ? dmgScaledAdd * (1 + dmgBonusMul) * (1 + dmgBonusMulPerks) : 0;
}

void AttackData::applyHitResult(Entity* target) {
    if (hitResult == HitResult::Miss) {
        target->onAttackMissed(this);
        return;
    }
    if (affixes)
        for (rt::Int i = 0; i < affixes->length(); i++) target->addReceivedAffix((*affixes)[i]);
    target->applyAttackResult(this);
    if (onHit) onHit(carrier ? carrier : source, target);
    if (source) source->onOwnAttackDealt(this, target);
    en::Hero* hero = gameHero();
    if (hero && dotSource && dotSource == hero->_team) hero->onOwnAttackDealt(this, target);
}

void AttackData::postHitResultUpdate(Entity* target) {
    bool melee = isMelee();
    bool landed = isSuccess();
    en::Hero* hero = gameHero();

    // Shield parry.
    if (sourceHero && tMob && hasTag(T::ShieldParry)) {
        if (melee) {
            struct ParryDot {
                rt::String affix;
                ParameteredAffect status;
            };
            for (const ParryDot& s : {ParryDot{u"FireShield", P::NewFire}, ParryDot{u"PoisonShield", P::NewPoison},
                                      ParryDot{u"BleedShield", P::NewBleed}})
                if (hasAffix(s.affix))
                    target->setParameteredAffectS(s.status, dotValue(this, s.affix), affixVal(s.affix, u"duration"));
            if (hasAffix(u"CounterAttack")) source->setAffectS(A::CounterAttackBuff, affixVal(u"CounterAttack", u"duration"));
            if (hasAffix(u"FrostShield")) target->setAffectS(A::Frost, affixVal(u"FrostShield", u"duration"));
            if (hasAffix(u"StunShield")) target->setAffectS(A::Stun, affixVal(u"StunShield", u"duration"));
        }
        if (heroHas(sourceHero, u"P_DmgParry")) {
            sourceHero->setParameteredAffectS(
                P::ParryDmgBuff,
                Const::scaleHeroValueToTier(propOf(Data::item, u"P_DmgParry", u"power"), perkTier(sourceHero, u"P_DmgParry")),
                itemVal(u"P_DmgParry", u"duration"));
            sourceHero->cd->setF(CD_IGNORE_SHIELD_BUFF, 1);
        }
        rt::Int healKey = Key::withSubIndex(CD_SHIELD_HEAL, target->__uid);
        if (heroHas(sourceHero, u"P_HealOnParry") && melee && !tMob->isTrashMob() && !sourceHero->cd->has(healKey)) {
            // The heal itself is a pow.Heal power, which comes with the active powers; until then
            // the hero heals at once.
            rt::Float capped = std::min(Const::scaleValueToTier(propOf(Data::item, u"P_HealOnParry", u"prct"),
                                                                perkTier(sourceHero, u"P_HealOnParry"),
                                                                itemVal(u"P_HealOnParry", u"customScaling")),
                                        itemVal(u"P_HealOnParry", u"scaledValueCap"));
            rt::Float h = capped * sourceHero->maxLife;
            if (heroHas(sourceHero, u"P_Health")) h /= 2;
            sourceHero->heal(roundHalf(h));
            sourceHero->cd->setS(healKey, itemVal(u"P_HealOnParry", u"duration"));
        }
        if (heroHas(sourceHero, u"P_CDR_Parry")) sourceHero->reduceAllActiveCooldowns(perkCdr(sourceHero, u"P_CDR_Parry"));
        sourceHero->onPerfectParry(this);
    }

    if (sourceHero && heroHas(sourceHero, u"P_CDR_Crit") && hitResult == HitResult::Critical && tMob &&
        !sourceHero->cd->has(CD_CDR_CRIT_LIMIT)) {
        sourceHero->cd->setS(CD_CDR_CRIT_LIMIT, itemVal(u"P_CDR_Crit", u"effectCD"));
        sourceHero->reduceAllActiveCooldowns(perkCdr(sourceHero, u"P_CDR_Crit"));
    }

    if (source && melee && tMob && alive(source) && hitResult != HitResult::Block) {
        if (sourceHero) {
            rt::Float maxLife = sourceHero->maxLife;
            if (hasAffix(u"Leech") && !sourceHero->cd->has(CD_LEECH_AFFIX)) {
                sourceHero->heal(roundHalf(affixVal(u"Leech") * maxLife));
                sourceHero->cd->setS(CD_LEECH_AFFIX, affixVal(u"Leech", u"coolDown"));
            }
            if (sourceHero->hasAffect(A::LeechBuff) && !sourceHero->cd->has(CD_LEECH_BUFF)) {
                // A heavy weapon's hit heals more; the weapon's item is read from sourceWeapon once
                // hero weapons exist.
                bool heavy = false;
                sourceHero->heal(roundHalf(itemVal(u"LeechBuff", heavy ? u"prct3" : u"prct2") * maxLife));
                sourceHero->cd->setS(CD_LEECH_BUFF, affixVal(u"Leech", u"coolDown"));
            }
            if (hasAffix(u"HealMidLife") && !sourceHero->cd->has(CD_LEECH_AFFIX)) {
                rt::Int room = std::max(0, rt::toInt(std::floor(affixVal(u"HealMidLife", u"prct2") * maxLife)) -
                                               sourceHero->life - 1);
                sourceHero->heal(std::min(roundHalf(affixVal(u"HealMidLife") * maxLife), room));
                sourceHero->cd->setS(CD_LEECH_AFFIX, affixVal(u"HealMidLife", u"coolDown"));
            }
        }
    }

    if (landed && melee && source) source->cd->setS(CD_AIR_CONTROL, 1);
    if (landed && targetFreezeCast > 0 && !hasTag(T::DamageOverTime)) target->setAffectS(A::FreezeCast, targetFreezeCast);
    if (landed && hitResult == HitResult::Critical && source && hasAffix(u"RunSpeedOnCrit"))
        source->setAffectS(A::RunSpeedOnCritBuff, affixVal(u"RunSpeedOnCrit", u"duration"));

    if (hitResult != HitResult::Miss && hitResult != HitResult::Block && melee && dmgType == DamageType::Physical &&
        tMob && breachBonus > -1) {
        rt::DynRecord* props = infosProps(tMob->_infos);
        rt::Dyn chance = props ? props->get(u"directHitStunChance") : rt::Dyn();
        if (!chance.isNull()) {
            rt::Float c = chance.asFloat() * (tMob->elite ? 0.15 : 1);
            if (rt::Random::float01() < c) {
                rt::Dyn dur = props->get(u"directHitStunDuration");
                rt::Float f = tMob->elite ? tMob->getDiminishingFactor(5, 1, 5) : tMob->getDiminishingFactor(5, 3, 10);
                tMob->setAffectS(A::Stun, (dur.isNull() ? 0.45 : dur.asFloat()) * f);
            }
        }
    }

    if (melee && tHero && source && hitResult != HitResult::Miss && tHero->inventory &&
        tHero->inventory->hasEquipedAffix(u"IceArmor"))
        source->setAffectS(A::Frost, affixVal(u"IceArmor", u"duration") * tHero->getDiminishingFactor(19, 2, 5));

    // -- target effects --
    target->removeAffect(A::VozavScytheShield);
    if (landed && hitResult != HitResult::Partial && !hasTag(T::IceArmorAbsorbed) && source && tHero &&
        source->hasParameteredAffect(P::CarriedInfection) && !source->hasAffect(A::InfectionDisabled) &&
        pr::Game::ME && pr::Game::ME->data && pr::Game::ME->data->heroInfection < tHero->infectionMax &&
        !tHero->cd->has(CD_INFECT_INC)) {
        tHero->cd->setS(CD_INFECT_INC, tHero->getInfectionTickLimitS());
        tHero->addInfection(tool::InventItem::averagedValue(propOf(Data::truelle, u"MobHitAddInfection", u"value1")));
    }
    if (landed) applyOnHitAffixes(target);

    if (melee && dynamic_cast<en::Mob*>(source)) source->removeAffect(A::Invisibility);

    if ((melee || (!tHero && sourceHero && isCloseRange)) && !hasTag(T::Riposte) && heroHas(hero, u"P_CDR_locked") &&
        tMob && (target->hasAffect(A::Stun) || target->hasAffect(A::Root)) && source && !source->cd->has(CD_CDR_LOCKED) &&
        hasTag(T::WeaponAttack)) {
        hero->reduceAllActiveCooldowns(perkCdr(hero, u"P_CDR_locked"));
        source->cd->setS(CD_CDR_LOCKED, itemVal(u"P_CDR_locked", u"cooldown"));
    }

    if (tMob && target->hasAffect(A::Frost) && !hasTag(T::Riposte) && dmgType != DamageType::ExtraDamage) {
        rt::Int meanTier = rt::toInt((target->tacticTier + target->brutalityTier + target->survivalTier) / 3.0);
        if (get_finalDmg() > Const::scaleMobLifeToTier(rt::Dyn(5), meanTier) || dmgType == DamageType::Fire) {
            bool holds = target->hasReceivedAffix(u"StrongIce") && rt::Random::float01() < affixVal(u"StrongIce");
            if (!holds) {
                target->removeAffect(A::Frost);
                if (heroHas(hero, u"ASP_Shatter")) {
                    rt::Int best = std::max(hero->tacticTier, std::max(hero->brutalityTier, hero->survivalTier));
                    rt::Float v = Const::scaleValueToTier(propOf(Data::item, u"ASP_Shatter", u"power"), best,
                                                          itemVal(u"ASP_Shatter", u"customScaling"));
                    // The shatter is the frozen target hurting itself, with the hero's scaling.
                    AttackData* a = _create(target, rt::Dyn(v));
                    a->useHeroScaling = true;
                    a->hit(target);
                }
            }
        }
    }

    // "AmmoRetrieval" drops the ammunition stuck in the target once stuck ammunition exists.

    if (hasTag(T::CanRally) && sourceHero && rawFinalDmg > 0 && tMob) {
        rt::DynRecord* props = infosProps(sourceHero->get_infos());
        auto prop = [&](const rt::String& f) { return props ? tool::InventItem::averagedValue(props->get(f)) : 0.0; };
        rt::Float h = std::min(prop(u"rallyPerHitCap") * sourceHero->maxLife, prop(u"rallyPerHit") * get_finalDmg());
        if (sourceHero->hasAffect(A::GlobalShield)) h *= 1 - prop(u"globalShieldRallyMalus");
        h = std::max(1.0, std::floor(h));
        if (sourceHero->life + h > sourceHero->curRally) h = std::floor(sourceHero->curRally) - sourceHero->life;
        if (h > 0) sourceHero->heal(rt::toInt(h));
    }

    applyNetworkingPerk(target);
    if (dmgType != DamageType::ExtraDamage && landed) extraDamageEffects(target);
}

void AttackData::applyOnHitAffixes(Entity* target) {
    bool selfInflicted = hasTag(T::SelfInflicted);
    auto affixDuration = [](const rt::String& row) { return affixVal(row, u"duration"); };
    // A DoT affix whose per-target timer keeps it from stacking up within its cooldown.
    auto dotOnce = [&](const rt::String& row, rt::Int key, ParameteredAffect status) {
        if (target->cd->has(key)) return;
        target->cd->setS(key, affixVal(row, u"coolDown"));
        target->setParameteredAffectS(status, dotValue(this, row), affixDuration(row));
    };

    if (hasAffix(u"HeavyStun") && tMob)
        target->setAffectS(A::Stun, affixDuration(u"HeavyStun") * target->getDiminishingFactor(6, 5, 12));
    if (hasAffix(u"RootOnHit") && tMob) {
        target->setAffectS(A::Root, affixDuration(u"RootOnHit") * target->getDiminishingFactor(75, 5, 12));
        // The roots effect on the target (colour 0x50B855) comes with the world effects.
    }
    bool poisonMelee = sourceHero && source->hasAffect(A::PoisonOnMeleeDmg) && isMelee();
    if ((hasAffix(u"PoisonOnHit") && !selfInflicted) || poisonMelee) dotOnce(u"PoisonOnHit", CD_POISON_AFFIX, P::NewPoison);
    if (hasAffix(u"BleedOnHit")) dotOnce(u"BleedOnHit", CD_BLEED_AFFIX, P::NewBleed);
    if (hasAffix(u"FireOnHit")) dotOnce(u"FireOnHit", CD_FIRE_AFFIX, P::NewFire);
    if (hasAffix(u"SuperBleedOnCrit") && hitResult == HitResult::Critical)
        dotOnce(u"SuperBleedOnCrit", CD_BLEED_AFFIX, P::SuperBleed);
    if (hasAffix(u"Oil")) target->setParameteredAffectS(P::NewOil, 0, affixDuration(u"Oil"));
    if (hasAffix(u"RandomEffect")) {
        switch (rt::Random::intBelow(9)) {
            case 0: target->setAffectS(A::Stun, affixDuration(u"HeavyStun")); break;
            case 1: target->setAffectS(A::Root, affixDuration(u"DeathRoot")); break;
            case 2: target->setAffectS(A::Frost, affixDuration(u"DeathFreeze")); break;
            case 3: target->setAffectS(A::Thaw, affixDuration(u"HeavyDeathThaw")); break;
            case 4: target->setParameteredAffectS(P::NewFire, dotValue(this, u"FireOnHit"), affixDuration(u"FireOnHit")); break;
            case 5: target->setParameteredAffectS(P::NewOil, 0, affixDuration(u"Oil")); break;
            case 6:
                target->setParameteredAffectS(P::NewPoison, dotValue(this, u"PoisonOnHit"), affixDuration(u"PoisonOnHit"));
                break;
            case 7:
                target->setParameteredAffectS(P::NewBleed, dotValue(this, u"BleedOnHit"), affixDuration(u"BleedOnHit"));
                break;
            default:
                target->setParameteredAffectS(P::NewShock, affixVal(u"RandomEffect", u"power"),
                                              affixDuration(u"RandomEffect"));
                break;
        }
    }
    if (hasAffix(u"OvershieldOnCrit") && hitResult == HitResult::Critical && source)
        source->setParameteredAffectS(P::BonusLife, affixVal(u"OvershieldOnCrit") * source->maxLife,
                                      affixDuration(u"OvershieldOnCrit"));
    if (tHero && source && tHero->inventory && tHero->inventory->hasEquipedAffix(u"PoisonSkin") &&
        (hasTag(T::Melee) || (!carrier && !hasTag(T::Ranged))) && source->canBeHitBy(tHero) && !selfInflicted)
        source->setParameteredAffectS(P::NewPoison, dotValue(this, u"PoisonSkin"), affixDuration(u"PoisonSkin"));
    // Poison areas on the cells of a disc around an entity that it can see, each lasting a
    // little more or less than the row's area time.
    auto poisonDisc = [this](Entity* centre, const rt::String& row) {
        pr::Level* level = centre->_level;
        if (!level || !level->map || !level->areaAffects) return;
        rt::Float aoe = affixVal(row, u"aoeDuration"), duration = affixVal(row, u"duration");
        rt::Float dot = dotValue(this, row);
        libs::misc::Bresenham::iterateDisc(centre->cx, centre->cy, rt::toInt(affixVal(row, u"radius")),
                                           [=](rt::Int x, rt::Int y) {
                                               if (!centre->sightCheckCase(x, y)) return;
                                               level->addAreaAffectS(x, y, (0.7 + 0.5 * rt::Random::float01()) * aoe,
                                                                     P::NewPoison, duration, dot, nullptr);
                                           });
    };
    if (hasAffix(u"PoisonCloudOnHit") && source) poisonDisc(target, u"PoisonCloudOnHit");
    if (tHero && tHero->inventory && tHero->inventory->hasEquipedAffix(u"PoisonSkinArea")) poisonDisc(tHero, u"PoisonSkinArea");
}

// -- extra hits and damage sharing --

void AttackData::extraHit(Entity* target, rt::Float value) {
    AttackData* a = createFromHero(nullptr, rt::Dyn(value), 1);
    a->dmgType = DamageType::ExtraDamage;
    a->hit(target);
}

void AttackData::applyDamageBuff(Entity* target, Entity* holder, ParameteredAffect status) {
    extraHit(target, holder->getHighestAffectParameter(status));
}

void AttackData::applyDamageBuffPct(Entity* target, Entity* holder, ParameteredAffect status) {
    extraHit(target, holder->getHighestAffectParameter(status) * get_finalDmg());
}

void AttackData::applyNetworkingPerk(Entity* target) {
    en::Hero* hero = gameHero();
    if (!hero || hasTag(T::NetworkingSpread) || !isSuccess() || !tMob || !target->_targetable ||
        !hero->isOpponent(target) || !heroHas(hero, u"P_ShareDamage"))
        return;
    auto* bullet = dynamic_cast<en::Bullet*>(getAttacker());
    bool linked = !target->dontStopBullets && bullet && bullet->hasAmmoToRetrieve() && bullet->stickAmmoOnVictims();
    // The other entities in which ammunition is stuck (and a target linked by its own stuck
    // ammunition) are found through the level's stuck ammunition once it exists; until then no
    // entity shares the damage.
    rt::Array<Entity*>* others = new rt::Array<Entity*>();
    if (!linked || others->length() == 0) return;
    rt::Float share = std::min(Const::scaleValueToTier(propOf(Data::item, u"P_ShareDamage", u"prct"),
                                                       perkTier(hero, u"P_ShareDamage"),
                                                       itemVal(u"P_ShareDamage", u"customScaling")),
                               itemVal(u"P_ShareDamage", u"scaledValueCap"));
    rt::Int dealt = get_finalDmg();
    for (rt::Int i = 0; i < others->length(); i++) {
        Entity* e = (*others)[i];
        AttackData* a = createFromHero(hero, rt::Dyn(share * dealt), 1);
        a->addTags({T::NetworkingSpread, T::Ranged});
        a->hit(e);
        if (alive(e) && !e->cd->has(CD_SHARE_DMG_FX)) e->cd->setS(CD_SHARE_DMG_FX, itemVal(u"P_ShareDamage", u"tick"));
    }
}

void AttackData::extraDamageEffects(Entity* target) {
    if (hasTag(T::SelfInflicted)) return;
    // Removes a one-hit buff from the source one frame later, once for every hit of this frame.
    auto removeNextFrame = [](Entity* e, const rt::String& id, ParameteredAffect status) {
        if (!e->delayer || e->delayer->hasId(id)) return;
        e->delayer->addF(id, [e, status] { e->removeAllParameteredAffects(status); }, 1);
    };
    if (isMelee()) {
        if (sourceHero && heroHas(sourceHero, u"P_Bleed") && !target->cd->has(CD_BLEED_PERK)) {
            rt::Float count = itemVal(u"P_Bleed", u"count");
            rt::Float t = 0.2 + 0.8 * target->getDiminishingFactor(36, rt::toInt(count * 0.66), rt::toInt(count));
            target->setParameteredAffectS(
                P::NewBleed, Const::scaleHeroValueToTier(propOf(Data::item, u"P_Bleed", u"dps"), sourceTier) * dmgMultiplier,
                t * itemVal(u"P_Bleed", u"duration"));
            target->cd->setS(CD_BLEED_PERK, itemVal(u"P_Bleed", u"effectCD"));
        }
        if (!hasTag(T::Riposte)) {
            if (source && source->hasParameteredAffect(P::ActiveMeleeDmgBuff) && tMob && !hasTag(T::Secondary)) {
                extraHit(target, source->getHighestAffectParameter(P::ActiveMeleeDmgBuff));
                removeNextFrame(source, u"removeActiveMeleeDmgBuff", P::ActiveMeleeDmgBuff);
            }
            en::Hero* hero = gameHero();
            if (heroHas(hero, u"P_DmgFirstHit") && !hasTag(T::Secondary) && tMob && !target->cd->has(CD_FIRST_HIT)) {
                target->cd->setS(CD_FIRST_HIT, 99999);
                extraHit(target, Const::scaleHeroValueToTier(propOf(Data::item, u"P_DmgFirstHit", u"power"),
                                                             perkTier(hero, u"P_DmgFirstHit")));
            }
        }
    }
    if (sourceHero && source->hasParameteredAffect(P::ParryDmgBuff) && !source->cd->has(CD_IGNORE_SHIELD_BUFF)) {
        extraHit(target, source->getHighestAffectParameter(P::ParryDmgBuff));
        source->removeAllParameteredAffects(P::ParryDmgBuff);
    }
    if (hasTag(T::WeaponAttack) && (carrier || hasTag(T::Ranged)) && source &&
        source->hasParameteredAffect(P::ActiveRangedDmgBuff) && tMob && !hasTag(T::Secondary)) {
        applyDamageBuff(target, source, P::ActiveRangedDmgBuff);
        removeNextFrame(source, u"removeActiveRangedDmgBuff", P::ActiveRangedDmgBuff);
    }
    if (sourceHero && source->hasParameteredAffect(P::DamageBuff)) applyDamageBuffPct(target, source, P::DamageBuff);
    if (target->hasParameteredAffect(P::RootTrapBuff) && !target->cd->has(CD_ROOT_TRAP_BUFF)) {
        target->cd->setS(CD_ROOT_TRAP_BUFF, itemVal(u"RootTrap", u"effectCD"));
        applyDamageBuff(target, target, P::RootTrapBuff);
    }
    if (target->hasParameteredAffect(P::BowMark) && !target->cd->has(CD_BOW_MARK)) {
        target->cd->setS(CD_BOW_MARK, itemVal(u"MarkBow", u"effectCD"));
        applyDamageBuff(target, target, P::BowMark);
    }
}
