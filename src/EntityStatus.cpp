// Statuses of an entity: plain statuses (on for a remaining time), parametered statuses (records
// with a value), received affixes, diminishing returns, and the status-driven behaviours of the
// base (oil explosion, tick areas in front, deployed-damage buff).
#include <cmath>

#include "AttackData.h"
#include "Data.h"
#include "Entity.h"
#include "Fx.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "level/CollisionData.h"
#include "level/LevelMap.h"
#include "level/SpotFlags.h"
#include "pr/Level.h"
#include "tool/CPoint.h"
#include "rt/Error.h"
#include "rt/Random.h"
#include "tool/InventItem.h"

namespace {

double readAt(const rt::Array<double>* a, rt::Int i) {
    return (a && i >= 0 && i < a->length()) ? (*a)[i] : 0;
}

// Writes past the end grow the table (new entries 0, inactive).
void writeAt(rt::Array<double>*& a, rt::Int i, double v) {
    if (!a) a = new rt::Array<double>();
    if (i >= a->length()) a->resize(i + 1);
    (*a)[i] = v;
}

rt::Int idx(Affect a) { return static_cast<rt::Int>(a); }
rt::Int idx(ParameteredAffect p) { return static_cast<rt::Int>(p); }

// The period of the root bomb's damage: `props.tick` of the item sheet's "RootBomb" row; none
// when the sheet has no such row or value.
std::optional<double> rootBombTick() {
    if (!Data::item) return std::nullopt;
    rt::DynRecord* row = Data::item->resolve(u"RootBomb", true);
    if (!row) return std::nullopt;
    rt::Dyn props = row->get(u"props");
    rt::Dyn tick = props.isNull() ? rt::Dyn() : props.field(u"tick");
    if (!tick.isNumber()) return std::nullopt;
    return tick.asFloat();
}

}  // namespace

ParameteredAffectStacking ParameteredAffectStacking::of(ParameteredAffect p) {
    ParameteredAffectStacking s;
    switch (p) {
        case ParameteredAffect::NewFire:
        case ParameteredAffect::NewBleed:
        case ParameteredAffect::NewPoison:
        case ParameteredAffect::Electricity:
        case ParameteredAffect::ScoreBonus:
        case ParameteredAffect::CarriedInfection:
        case ParameteredAffect::FoodDmgBuff:
        case ParameteredAffect::IceArmor:
        case ParameteredAffect::BonusLife:
        case ParameteredAffect::FlyingSwordMark:
        case ParameteredAffect::NotFlyingSwordMark:
        case ParameteredAffect::HardLightGunMark:
        case ParameteredAffect::PolloPower:
        case ParameteredAffect::SuperBleed:
        case ParameteredAffect::BibleHit:
            s.kind = Kind::Always;
            break;
        case ParameteredAffect::NewShock:
            s.kind = Kind::None;
            s.keep = ParameteredAffectKeepChoice::KeepHighestProduct;
            break;
        default:
            s.kind = Kind::DifferentValue;
            break;
    }
    return s;
}

// -- plain statuses --

bool Entity::hasAffect(Affect a) const { return readAt(affects, idx(a)) > 0; }

double Entity::getAffectDurationF(Affect a) const {
    double v = readAt(affects, idx(a));
    return v > 0 ? v : 0;
}

double Entity::getAffectDurationS(Affect a) const {
    double v = readAt(affects, idx(a));
    return v >= 0 ? v / 60 : 0;
}

void Entity::setAffectS(Affect a, double durS, bool ignoreResist) {
    double f = ignoreResist ? 1 : 1 - getAffectResist(a);
    if (life < 1 || destroyed) return;
    double frames = f * std::max(0.0, durS * 60);
    if (durS <= 0 || std::isnan(frames)) return;
    rt::Int i = idx(a);
    double old = readAt(affects, i);
    if (old >= frames) return;
    if ((!affects || i >= affects->length()) && frames <= 0) return;
    writeAt(affects, i, frames);
    if (a == Affect::GlobalShield) {
        if (durS > 1.5)
            cdSetS(CD_LONG_GLOBAL_SHIELD, durS);
        else if (cdHas(CD_LONG_GLOBAL_SHIELD))
            cdUnset(CD_LONG_GLOBAL_SHIELD);
    }
    if (old <= 0 && frames > 0) onAffectChange(a, true);
}

void Entity::removeAffect(Affect a) {
    rt::Int i = idx(a);
    double old = readAt(affects, i);
    writeAt(affects, i, -1);
    if (old > 0) onAffectChange(a, false);
}

double Entity::getAffectResist(std::optional<Affect> a, std::optional<ParameteredAffect> p) {
    if (a) return readAt(affectResists, idx(*a));
    if (!p) rt::throwNull(u"No status given");
    return readAt(paramAffectResists, idx(*p));
}

void Entity::setAffectResist(std::optional<Affect> a, std::optional<ParameteredAffect> p, double v) {
    double c = v < 0 ? 0 : (v > 1 ? 1 : v);
    if (a) writeAt(affectResists, idx(*a), c);
    if (p) writeAt(paramAffectResists, idx(*p), c);
}

bool Entity::invisibilitySuspended() { return hasAffect(Affect::InvisibilitySuspend); }

void Entity::onAffectChange(Affect a, bool added) {
    (void)added;
    if (destroyed || !icons) return;
    refreshIcons();
    if (!spr) return;
    // What the statuses change in the picture (ice, necromancy and rock clones, frozen
    // animation, statue burst) is the presentation's: the clone families and the effects
    // catalogue draw it. The frictions of a statue are the body's own.
    if (a == Affect::Petrifaction) {
        if (hasAffect(Affect::Petrifaction)) {
            initRockClones();
            tempFrict = 0.3;
            tempBumpFrict = 0.82;
        } else {
            tempFrict = tempBumpFrict = -1;
        }
    } else if (a == Affect::Frost) {
        initIceClones();
    } else if (a == Affect::Necromanced) {
        initNecromancyClones();
    }
}

bool Entity::statusNeedsToBlink(std::optional<Affect>, ParamAffect* p, rt::String) {
    return p && p->a == ParameteredAffect::ScoreBonus && p->t <= 180;
}

// -- parametered statuses --

void Entity::setParameteredAffectS(ParameteredAffect p, double val, double durS) {
    if (life < 1 || destroyed || p == ParameteredAffect::Wet) return;
    double frames = std::max(0.0, durS * 60) * (1 - getAffectResist(std::nullopt, p));
    if (durS <= 0 || std::isnan(frames)) return;

    switch (p) {
        case ParameteredAffect::NewFire:
            if (cdHas(CD_IN_WATER)) {
                // The fire is put out instead; the watered puff comes with the effects catalogue.
                return;
            }
            break;
        case ParameteredAffect::BleedAndPoison:
            setParameteredAffectS(ParameteredAffect::NewBleed, val, durS);
            setParameteredAffectS(ParameteredAffect::NewPoison, val, durS);
            return;
        case ParameteredAffect::Electricity:
            if (!cdHas(CD_ELEC_STUN)) {
                cdSetS(CD_ELEC_STUN, 7);
                setAffectS(Affect::Stun, 2 + 2 * rt::Random::float01());
            }
            break;
        case ParameteredAffect::NewBleed:
            if (hasReceivedAffix(u"BleedPoison")) {
                // The share comes from the affix sheet's "BleedPoison" row (its props.prct).
                double prct = 0;
                setParameteredAffectS(ParameteredAffect::NewPoison, prct * val, durS);
            }
            break;
        default:
            break;
    }

    ParameteredAffectStacking st = ParameteredAffectStacking::of(p);
    ParamAffect* existing = nullptr;
    if (st.kind == ParameteredAffectStacking::Kind::DifferentValue)
        existing = getParameteredAffect(p, val);
    else if (st.kind == ParameteredAffectStacking::Kind::None)
        existing = getParameteredAffect(p);

    if (st.kind == ParameteredAffectStacking::Kind::Always || !existing) {
        if (!parameteredAffects) parameteredAffects = new rt::Array<ParamAffect*>();
        ParamAffect* r = new ParamAffect();
        r->a = p;
        r->t = frames;
        r->val = val;
        r->uniqId = lastUniqId++;
        parameteredAffects->push(r);
        onParameteredAffectChange(p, true);
        return;
    }
    if (st.kind == ParameteredAffectStacking::Kind::DifferentValue ||
        st.keep == ParameteredAffectKeepChoice::KeepHighestTime) {
        if (frames >= existing->t) existing->t = frames;
    } else if (st.keep == ParameteredAffectKeepChoice::KeepHighestValue) {
        if (existing->val < val) existing->val = val;
    } else if (frames * val > existing->t * existing->val) {
        existing->t = frames;
        existing->val = val;
    }
    refreshIcons();
}

bool Entity::hasParameteredAffect(ParameteredAffect p) const { return getParameteredAffect(p) != nullptr; }

rt::Int Entity::countParameteredAffect(ParameteredAffect p) const {
    rt::Int n = 0;
    if (parameteredAffects)
        for (ParamAffect* r : *parameteredAffects)
            if (r && r->a == p) n++;
    return n;
}

double Entity::getHighestAffectParameter(ParameteredAffect p) const {
    double best = 0;
    if (parameteredAffects)
        for (ParamAffect* r : *parameteredAffects)
            if (r && r->a == p && r->val > best) best = r->val;
    return best;
}

Entity::ParamAffect* Entity::getShortestParameteredAffect(ParameteredAffect p) const {
    ParamAffect* best = nullptr;
    if (parameteredAffects)
        for (ParamAffect* r : *parameteredAffects)
            if (r && r->a == p && (!best || r->t < best->t)) best = r;
    return best;
}

Entity::ParamAffect* Entity::getParameteredAffect(ParameteredAffect p, std::optional<double> val) const {
    if (parameteredAffects)
        for (ParamAffect* r : *parameteredAffects)
            if (r && r->a == p && (!val || r->val == *val)) return r;
    return nullptr;
}

rt::Array<Entity::ParamAffect*>* Entity::getAllParameteredAffect(std::optional<ParameteredAffect> p) {
    if (!parameteredAffects || parameteredAffects->isEmpty()) return nullptr;
    if (!p) return parameteredAffects;
    auto* out = new rt::Array<ParamAffect*>();
    for (ParamAffect* r : *parameteredAffects)
        if (r && r->a == *p) out->push(r);
    return out;
}

void Entity::addTimeToParameterAffect(ParamAffect* r, double durS) {
    if (!r) return;
    double resist = r->a ? getAffectResist(std::nullopt, *r->a) : 0;
    r->t += std::max(0.0, durS * 60) * (1 - resist);
}

void Entity::multiplyParameteredAffect(ParameteredAffect p, double factor) {
    if (parameteredAffects)
        for (ParamAffect* r : *parameteredAffects)
            if (r && r->a == p) r->t *= factor;
}

void Entity::minTimeParameteredAffect(ParameteredAffect p, double durS) {
    double m = durS * 60 * (1 - getAffectResist(std::nullopt, p));
    if (parameteredAffects)
        for (ParamAffect* r : *parameteredAffects)
            if (r && r->a == p) r->t = std::max(r->t, m);
}

void Entity::removeParameteredAffect(ParamAffect* r) {
    if (!parameteredAffects || !parameteredAffects->remove(r)) return;
    if (r->a) onParameteredAffectChange(*r->a, false);
}

void Entity::removeAllParameteredAffects(ParameteredAffect p) {
    if (!parameteredAffects) return;
    bool removed = false;
    for (rt::Int i = 0; i < parameteredAffects->length();) {
        ParamAffect* r = (*parameteredAffects)[i];
        if (r && r->a == p) {
            parameteredAffects->removeAt(i);
            removed = true;
        } else {
            i++;
        }
    }
    if (!removed) return;
    onParameteredAffectChange(p, false);
    // Used-up single-use buffs get a burst and a sound from the effects catalogue and the
    // level audio when those exist.
}

void Entity::cleanDOT() {
    removeAllParameteredAffects(ParameteredAffect::NewFire);
    removeAllParameteredAffects(ParameteredAffect::NewBleed);
    removeAllParameteredAffects(ParameteredAffect::SuperBleed);
    removeAllParameteredAffects(ParameteredAffect::NewPoison);
    removeAllParameteredAffects(ParameteredAffect::NewShock);
}

void Entity::onParameteredAffectChange(ParameteredAffect p, bool added) {
    refreshIcons();
    if (added) {
        if ((p == ParameteredAffect::NewFire && hasParameteredAffect(ParameteredAffect::NewOil)) ||
            (p == ParameteredAffect::NewOil && hasParameteredAffect(ParameteredAffect::NewFire)))
            oilExplosion();
    }
    // The end of a score bonus plays a jingle once the game's audio has it.
    if (p == ParameteredAffect::BonusLife) updateBonusLife();
}

// -- received affixes --

bool Entity::hasReceivedAffix(const rt::String& id) const {
    if (receivedAffixes)
        for (ReceivedAffix* r : *receivedAffixes)
            if (r && r->k == id && r->t > 0) return true;
    return false;
}

void Entity::addReceivedAffix(const rt::String& id) {
    if (!receivedAffixes) receivedAffixes = new rt::Array<ReceivedAffix*>();
    for (ReceivedAffix* r : *receivedAffixes)
        if (r && r->k == id) {
            r->t = 300;
            return;
        }
    ReceivedAffix* r = new ReceivedAffix();
    r->k = id;
    r->t = 300;
    receivedAffixes->push(r);
}

void Entity::addAllAffixesFrom(tool::InventItem* item) {
    for (const rt::String& a : *item->affixes) addReceivedAffix(a);
}

void Entity::removeAllReceivedAffix(const rt::String& id) {
    if (!receivedAffixes) return;
    for (rt::Int i = 0; i < receivedAffixes->length();) {
        ReceivedAffix* r = (*receivedAffixes)[i];
        if (r && r->k == id)
            receivedAffixes->removeAt(i);
        else
            i++;
    }
}

// -- diminishing returns --

double Entity::getDiminishingFactor(rt::Int id, rt::Int free, rt::Int max, std::optional<double> resetS) {
    if (life <= 0 || destroyed || id < 0) return 0;
    rt::Int cur = (diminishingReturns && id < diminishingReturns->length()) ? (*diminishingReturns)[id] : 0;
    rt::Int n = cur + 1;
    if (n >= max) return 0;
    if (!diminishingReturns) diminishingReturns = new rt::Array<rt::Int>();
    if (id >= diminishingReturns->length()) diminishingReturns->resize(id + 1);
    (*diminishingReturns)[id] = n;
    double r = resetS ? *resetS : 5;
    if (r > 0) writeAt(diminishingReturnsTimers, id, r * 60);
    if (n <= free) return 1;
    return std::max(0.0, 1 - static_cast<double>(n - free) / (max - free));
}

void Entity::updateDiminishingReturns(double t) {
    if (!diminishingReturnsTimers) return;
    for (rt::Int i = 0; i < diminishingReturnsTimers->length(); i++) {
        double& timer = (*diminishingReturnsTimers)[i];
        if (timer <= 0) continue;
        timer -= t;
        if (timer <= 0) {
            timer = 0;
            if (diminishingReturns && i < diminishingReturns->length()) (*diminishingReturns)[i] = 0;
        }
    }
}

// -- status-driven behaviours --

void Entity::oilExplosion() {
    if (cdHas(CD_OIL_EXP)) return;
    cdSetS(CD_OIL_EXP, 0.6);
    // The burning area cells (the level's area statuses, a disc of 5 cells) and the
    // deflagration effect come with the level's area effects and the effects catalogue.
    multiplyParameteredAffect(ParameteredAffect::NewOil, 0.66);
    if (countParameteredAffect(ParameteredAffect::NewFire) == 1)
        minTimeParameteredAffect(ParameteredAffect::NewFire, 0.7);
}

void Entity::addTickAreaAffectInFront(std::optional<rt::Int> count, ParameteredAffect p, double durS, double val) {
    rt::Int n = count ? *count : 2;
    if (n < 0 || n == 2147483647) return;
    (void)p;
    (void)durS;
    (void)val;
    // Each cell cx + i * dir of rows cy, cy - 1, cy - 2 (i from 0 to n) gets a one-tick area
    // status through the level's area effects, which come with the level process.
}

void Entity::updateDeployedBuffs() {
    // Needs the game's hero and its inventory ("P_DeployedDmg"): comes with the hero.
}

// -- fixed-step status ticks --

void Entity::fixedUpdateStatusTicks() {
    if (textIdx > 0 && !cdHas(CD_TEXT_POP)) textIdx = 0;
    if (dmgIdx > 0 && !cdHas(CD_DMG_POP)) dmgIdx = 0;

    // Damage over time. A tick builds a damage-over-time hit sourced by this entity and applies
    // it through the normal damage path; its period is a cooldown per record (the low bits of
    // the record's id), so two records of a kind tick independently.
    auto tick = [&](rt::Int base, ParamAffect* r, double periodS) {
        rt::Int k = tool::Cooldown::withSubIndex(base, r->uniqId);
        if (cdHas(k)) return false;
        cdSetS(k, periodS);
        return true;
    };
    auto dot = [&](Entity* target, double dmg, DamageType type) {
        AttackData::createFromDot(this, rt::Dyn(dmg), type)->hit(target);
    };
    // By index, re-reading the length: a hit may add or remove records (bonus life, death).
    for (rt::Int i = 0; parameteredAffects && i < parameteredAffects->length(); i++) {
        ParamAffect* r = (*parameteredAffects)[i];
        if (!r || !r->a || destroyed) continue;
        switch (*r->a) {
            case ParameteredAffect::NewFire:
                // The burning look (every 0.06 s) comes with the elemental effects catalogue.
                if (tick(CD_FIRE_HIT_TICK, r, 0.4) && getAffectResist(std::nullopt, *r->a) < 1) {
                    dot(this, r->val * 0.4, DamageType::Fire);
                    if (hasParameteredAffect(ParameteredAffect::NewOil)) oilExplosion();
                }
                break;
            case ParameteredAffect::NewBleed:
                if (tick(CD_BLEED_HIT_TICK, r, 0.2) && getAffectResist(std::nullopt, *r->a) < 1)
                    dot(this, r->val * 0.2, DamageType::Bleed);
                break;
            case ParameteredAffect::SuperBleed:
                if (tick(CD_SUPER_BLEED_HIT_TICK, r, 0.05) &&
                    getAffectResist(std::nullopt, ParameteredAffect::NewBleed) < 1)
                    dot(this, r->val * 0.05, DamageType::Bleed);
                break;
            case ParameteredAffect::NewPoison: {
                // The hero's immunity and poison healing come with the hero's inventory.
                double val = r->val;
                if (tick(CD_POISON_HIT_TICK, r, 0.2) && val > 0 && getAffectResist(std::nullopt, *r->a) < 1)
                    dot(this, val * 0.2, DamageType::Poison);
                break;
            }
            case ParameteredAffect::NewShock:
                // A shock hits the monsters of the shocked entity's team around it (and spreads
                // with the superconductor item): it comes with the team member lists and the
                // monster base. The period still runs so that the phase is kept in saves.
                tick(CD_SHOCK_HIT_TICK, r, 0.3);
                break;
            case ParameteredAffect::Electricity:
                if (tick(CD_ELECTRICITY_HIT_TICK, r, 0.4)) dot(this, r->val * 0.4, DamageType::Electricity);
                break;
            case ParameteredAffect::RootBombDamage:
                if (hasAffect(Affect::Root)) {
                    std::optional<double> t = rootBombTick();
                    if (t && tick(CD_ROOT_BOMB_TICK, r, *t)) dot(this, r->val * *t, DamageType::PhysicalAffect);
                }
                break;
            default:
                break;
        }
    }

    if (hasAffect(Affect::PermanentPoison) && !cdHas(CD_PERMANENT_POISON_TICK) && !destroyed) {
        cdSetS(CD_PERMANENT_POISON_TICK, 1);
        dot(this, maxLife * 0.02, DamageType::DarkMatter);
    }
    // Frozen water under a rooted entity, the cold perk and the oil and wet looks come with the
    // level's area effects, the hero's inventory and the effects catalogue.

    level::LevelMap* map = _level ? _level->map : nullptr;
    if (!map) return;

    level::SpotFlags* here = map->getSpotFlags(cx, cy);
    if (isGroundedForPf() && !map->isSolid(cx, cy) && !(here && here->has(level::LevelMap::SPOT_UNSTABLE)) &&
        !cdHas(CD_FATAL_FALLING)) {
        cdSetS(CD_ON_GROUND_RECENT, 0.25);
        // The point is updated in place: the step allocates nothing while the entity walks.
        lastStablePt->cx = cx;
        lastStablePt->cy = cy;
    }

    if (detectsWater && here && here->has(level::LevelMap::SPOT_WATER)) {
        lastWaterY = map->getWaterSurfaceY(cx, cy);
        double footY = (cy + yr) * GRID;
        if (lastWaterY <= footY) {
            if (!cdHas(CD_IN_WATER)) onEnterWater();
            level::SpotFlags* above = map->getSpotFlags(cx, cy - 1);
            if (above && above->has(level::LevelMap::SPOT_WATER)) cdSetS(CD_IN_DEEP_WATER, 0.3);
            cdSetS(CD_IN_WATER, 0.3);
        }
        if (cdHas(CD_IN_WATER) && footY < lastWaterY) {
            onLeaveWater();
            cdUnset(CD_IN_WATER);
            cdUnset(CD_IN_DEEP_WATER);
        }
        if (cdHas(CD_IN_WATER) && hasParameteredAffect(ParameteredAffect::NewFire))
            removeAllParameteredAffects(ParameteredAffect::NewFire);
        // Splashes and the watered fire come with the effects catalogue.
    }

    // A finished speech bubble closes when the entity moves on; bubbles come with the HUD.

    if (hasAffect(Affect::NeedPower) && !hasAffect(Affect::PowerFeed)) {
        if (!parent || parent->life < 1 || parent->destroyed) {
            setAffectS(Affect::NoPower, 0.1);
        } else {
            double ax = parent->cx + parent->xr, ay = parent->cy + parent->yr - parent->hei / 48;
            double bx = cx + xr, by = cy + yr - hei / 48;
            double d = std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
            bool samePf = _pfCache && _pfCache == parent->_pfCache;
            if (d <= powerDistMul * 9 * (samePf ? 2 : 1))
                removeAffect(Affect::NoPower);
            else
                setAffectS(Affect::NoPower, 0.1);
        }
        // The power link drawn to the parent comes with the combat effects catalogue.
        if (hasAffect(Affect::NoPower) && !cdHas(CD_POWER_FX)) {
            cdSetS(CD_POWER_FX, 0.3);
            if (_level->fx) _level->fx->noPower((cx + xr) * GRID, (cy + yr) * GRID - hei / 2);
        }
    }
}
