// Statuses of an entity: plain statuses (on for a remaining time), parametered statuses (records
// with a value), received affixes, diminishing returns, and the status-driven behaviours of the
// base (oil explosion, tick areas in front, deployed-damage buff).
#include <cmath>

#include "AttackData.h"
#include "Const.h"
#include "Data.h"
#include "Entity.h"
#include "Fx.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "en/Hero.h"
#include "en/Mob.h"
#include "pr/Game.h"
#include "tool/Inventory.h"
#include "tool/Team.h"
#include "_Entity/SpriteClone.h"
#include "level/CollisionData.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "level/LevelMap.h"
#include "level/SpotFlags.h"
#include "pr/Level.h"
#include "libs/misc/Bresenham.h"
#include "rt/Num.h"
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

// A value of the "props" record of a data-sheet row; none when absent.
std::optional<double> propOf(rt::DynRecord* row, const rt::String& name) {
    if (!row) return std::nullopt;
    rt::Dyn props = row->get(u"props");
    if (props.kind() != rt::Dyn::Kind::Record) return std::nullopt;
    rt::Dyn v = props.field(name);
    if (!v.isNumber()) return std::nullopt;
    return v.asFloat();
}

double centreX(Entity* e) { return e->cx + e->xr; }
double centreY(Entity* e) { return e->cy + e->yr - e->hei / 48; }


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

void Entity::onAffectChange(Affect a, bool) {
    // The state at the time of the call decides, not the `added` flag.
    if (destroyed || !icons) return;
    refreshIcons();
    if (!spr) return;
    auto show = [](rt::Array<_Entity::SpriteClone*>* clones, bool on) {
        if (!clones) return;
        for (_Entity::SpriteClone* c : *clones) c->e->set_visible(on);
    };
    libs::gfx::slib::AnimManager* anim = spr->get_anim();
    // The freezing and thawing bursts and the statue's burst come with the effects catalogues.
    if (a == Affect::Frost) {
        initIceClones();
        bool on = hasAffect(Affect::Frost);
        show(iceClones, on);
        if (on)
            anim->suspendForF(9999);
        else
            anim->unsuspend();
    } else if (a == Affect::Necromanced) {
        initNecromancyClones();
        show(necromancyClones, hasAffect(Affect::Necromanced));
    } else if (a == Affect::Petrifaction) {
        if (hasAffect(Affect::Petrifaction)) {
            initRockClones();
            show(rockClones, true);
            anim->suspendForF(9999);
            tempFrict = 0.3;
            tempBumpFrict = 0.82;
        } else {
            show(rockClones, false);
            anim->unsuspend();
            tempFrict = tempBumpFrict = -1;
        }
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
    // Fire spreads over the grounded cells of a disc of 5 cells in sight, half of the far ones
    // skipped at random, each burning longer the nearer it is.
    if (_level && _level->map) {
        level::LevelMap* map = _level->map;
        double ex = cx + xr, ey = cy + yr - hei / 48;
        libs::misc::Bresenham::iterateDisc(cx, cy, 5, [&](rt::Int x, rt::Int y) {
            if (!map->isValid(x, y) || map->isSolid(x, y)) return;
            if (y + 1 < map->hei && !map->isSolid(x, y + 1)) return;
            double d = std::sqrt((x + 0.5 - ex) * (x + 0.5 - ex) + (y + 0.5 - ey) * (y + 0.5 - ey));
            if (d >= 2.5 && ((rt::Random::int32() & 0x3FFFFFFF) % 100) > 49) return;
            if (!sightCheckCase(x, y)) return;
            _level->addAreaAffectS(x, y, (1 - d / 5) * 6 + 4, ParameteredAffect::NewFire, 2, 15, nullptr);
        });
    }
    // The deflagration look comes with the elemental effects catalogue.
    multiplyParameteredAffect(ParameteredAffect::NewOil, 0.66);
    if (countParameteredAffect(ParameteredAffect::NewFire) == 1)
        minTimeParameteredAffect(ParameteredAffect::NewFire, 0.7);
}

void Entity::addTickAreaAffectInFront(std::optional<rt::Int> count, ParameteredAffect p, double durS, double val) {
    rt::Int n = count ? *count : 2;
    if (n < 0 || n == 2147483647 || !_level) return;
    for (rt::Int i = 0; i <= n; i++)
        for (rt::Int row = cy; row >= cy - 2; row--) _level->addTickAreaAffectS(cx + i * dir, row, p, durS, val);
}

void Entity::updateDeployedBuffs() {
    en::Hero* hero = pr::Game::ME ? pr::Game::ME->hero : nullptr;
    if (!hero || !hero->isAlive() || !hero->inventory || !hero->inventory->hasItem(u"P_DeployedDmg")) return;
    bool powered = hasAffect(Affect::NeedPower);
    if (powered && hasAffect(Affect::NoPower)) return;
    if (!powered) {
        double ddx = centreX(hero) - centreX(this), ddy = centreY(hero) - centreY(this);
        if (std::sqrt(ddx * ddx + ddy * ddy) > 9) return;
        level::LevelMap* map = _level ? _level->map : nullptr;
        if (map && map->isValid(hero->cx, hero->cy) && !map->isSolid(hero->cx, hero->cy)) {
            auto centreCell = [](Entity* e, rt::Int& x, rt::Int& y) {
                x = rt::toInt(e->cx + e->xr);
                y = rt::toInt(((e->cy + e->yr) * GRID - e->hei / 2) / GRID);
            };
            rt::Int x0, y0, x1, y1;
            centreCell(this, x0, y0);
            centreCell(hero, x1, y1);
            auto blocks = [&](rt::Int x, rt::Int y) { return (map->getColl(x, y) & 5) == 1; };
            if (!map->isValid(x0, y0) || !map->isValid(x1, y1) || blocks(x0, y0) || blocks(x1, y1)) return;
            if (!gridLineClear(x0, y0, x1, y1, [&](rt::Int x, rt::Int y) { return !blocks(x, y); })) return;
        }
    }
    rt::DynRecord* row = Data::item ? Data::item->resolve(u"P_DeployedDmg", true) : nullptr;
    hero->setAffectS(Affect::DeployedDmgBuff, propOf(row, u"duration").value_or(0));
}

// -- fixed-step status ticks --

void Entity::poisonHealTick() {
    // The "PoisonHeal" affix turns poison into healing, every `coolDown` seconds of its row, by
    // its power scaled to the hero's mean tier.
    rt::DynRecord* row = Data::affix ? Data::affix->resolve(u"PoisonHeal", true) : nullptr;
    std::optional<double> period = propOf(row, u"coolDown");
    if (!period) return;
    cdSetS(CD_POISON_HEAL, *period);
    rt::Dyn power = row->get(u"props").field(u"power");
    rt::Int tier = (tacticTier + brutalityTier + survivalTier) / 3;
    heal(rt::toInt(Const::scaleHeroValueToTier(power, tier)));
}

void Entity::coldPerkTick() {
    // The hero's "P_ColdDmg" perk makes its thawing opponents take frost damage over time.
    if (!hasAffect(Affect::Thaw) || cdHas(CD_COLD_DMG_HIT_TICK)) return;
    en::Hero* hero = pr::Game::ME ? pr::Game::ME->hero : nullptr;
    if (!hero || !hero->inventory || !isOpponent(hero) || !hero->inventory->hasItem(u"P_ColdDmg")) return;
    rt::DynRecord* row = Data::item ? Data::item->resolve(u"P_ColdDmg", true) : nullptr;
    std::optional<double> tick = propOf(row, u"tick");
    std::optional<double> dps = propOf(row, u"dps");
    if (!tick || !dps) return;
    cdSetS(CD_COLD_DMG_HIT_TICK, *tick);
    double v = Const::scaleHeroValueToTier(rt::Dyn(*tick * *dps), hero->getRelevantPerkTier(u"P_ColdDmg"));
    rt::Int dmg = v > 0 ? rt::toInt(v + 0.5) : (v < 0 ? rt::toInt(v - 0.5) : 0);
    AttackData::createFromDot(this, rt::Dyn(dmg), DamageType::Frost)->hit(this);
}


void Entity::shockTick(double val) {
    // With the superconductor item the shock spreads to the team's monsters around, once per
    // 3 s for each of them; without it, it hits the team's monsters within 5 cells.
    rt::DynRecord* item = nullptr;
    bool spreading = false;
    en::Hero* hero = pr::Game::ME ? pr::Game::ME->hero : nullptr;
    if (hero && hero->inventory && hero->inventory->hasItem(u"ASP_Superconductor") && !cdHas(CD_NO_SUPER_CONDUCTOR) &&
        !cdHas(CD_NO_SUPER_CONDUCTOR_ON_FIRST_TICK)) {
        item = Data::item ? Data::item->resolve(u"ASP_Superconductor", true) : nullptr;
        spreading = true;
        cdSetS(CD_NO_SUPER_CONDUCTOR, 3);
    }
    double range = propOf(item, u"range").value_or(0);
    double prct = propOf(item, u"prct").value_or(0);
    double power = propOf(item, u"power").value_or(0);
    if (!_team || !_team->members) return;
    rt::Int shocked = 0;
    // By index: a hit may kill a member, which leaves the list.
    for (rt::Int i = 0; i < _team->members->length(); i++) {
        Entity* m = (*_team->members)[i];
        double radius = spreading ? range : 5;
        if (!dynamic_cast<en::Mob*>(m)) continue;
        double ddx = centreX(m) - centreX(this), ddy = centreY(m) - centreY(this);
        if (std::sqrt(ddx * ddx + ddy * ddy) > radius) continue;
        if (spreading && m != this && !m->cdHas(CD_NO_SUPER_CONDUCTOR)) {
            m->cdSetS(CD_NO_SUPER_CONDUCTOR_ON_FIRST_TICK, 0.3);
            m->setParameteredAffectS(ParameteredAffect::NewShock, val * (1 + prct), 3);
            shocked++;
            spreading = shocked < power;
        }
        AttackData* atk = AttackData::createFromDot(this, rt::Dyn(val * 0.3), DamageType::Electricity);
        atk->setTag(AttackTag::PierceGlobalShield, m == this);
        atk->hit(m);
        // The lightning whips between the two come with the elemental effects catalogue.
    }
}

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
                double val = r->val;
                if (auto* hero = dynamic_cast<en::Hero*>(this)) {
                    tool::Inventory* inv = hero->inventory;
                    bool heals = inv && inv->hasEquipedAffix(u"PoisonHeal");
                    if (heals || (inv && inv->hasEquipedAffix(u"PoisonImmunity")) || life == 1) val = 0;
                    if (heals && !cdHas(CD_POISON_HEAL)) poisonHealTick();
                }
                if (tick(CD_POISON_HIT_TICK, r, 0.2) && val > 0 && getAffectResist(std::nullopt, *r->a) < 1)
                    dot(this, val * 0.2, DamageType::Poison);
                break;
            }
            case ParameteredAffect::NewShock:
                if (tick(CD_SHOCK_HIT_TICK, r, 0.3) && getAffectResist(std::nullopt, *r->a) < 1) shockTick(r->val);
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
    coldPerkTick();
    // The ice over frozen water under a rooted entity and the oil and wet looks come with the
    // effects catalogues.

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
