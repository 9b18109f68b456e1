// Life and death of an entity: setting, healing and reading life; the target side of a hit
// (absorbing bonus life, the damage soft cap, the feedback of onDamage); the death path; and the
// three stat tiers that scale the entity's own attacks.
#include <cmath>

#include "AttackData.h"
#include "Data.h"
#include "Entity.h"
#include "cdb/IndexId.h"
#include "en/Hero.h"
#include "rt/Dyn.h"
#include "rt/Error.h"
#include "rt/Num.h"
#include "tool/InventItem.h"
#include "tool/InventItemKind.h"

namespace {

// Half away from zero, as every damage figure of the game rounds.
rt::Int roundHalfAway(double x) {
    if (x > 0) return rt::toInt(x + 0.5);
    if (x < 0) return rt::toInt(x - 0.5);
    return 0;
}

rt::String tierOf(rt::DynRecord* row, const rt::String& column) {
    rt::Dyn v = row->get(column);
    return v.kind() == rt::Dyn::Kind::String ? v.asString() : rt::String();
}

}  // namespace

// -- life --

void Entity::initLife(double value, std::optional<rt::Int> max) {
    life = oldLife = std::max(1, roundHalfAway(value));
    maxLife = max ? std::max<rt::Int>(1, *max) : life;
    bonusLife = 0;
    // The life bar takes the new maximum once bars exist.
}

double Entity::getLifeRatio() const { return static_cast<double>(life) / maxLife; }

void Entity::heal(rt::Int v) { life = std::min(maxLife, life + v); }

void Entity::kill() {
    if (life < 1) return;
    lastAtkData = nullptr;
    life = 0;
    onDie();
}

bool Entity::isUnconscious() { return hasAffect(Affect::Stun) || hasAffect(Affect::Petrifaction); }

bool Entity::canBeDetected() {
    if (destroyed) return false;
    if (hasAffect(Affect::Invisibility) && !invisibilitySuspended()) return false;
    return !ignoreDetection;
}

bool Entity::isDodgingWithoutParry() { return hasAffect(Affect::DodgeShield); }

// -- receiving hits --

bool Entity::canBeHitBy(Entity*) { return !destroyed && !hasAffect(Affect::CannotBeHit); }

void Entity::beforeTryToPreventDeath(AttackData*, double) {}
bool Entity::tryToPreventDeath(AttackData*, double) { return false; }
void Entity::onOwnAttackDealt(AttackData*, Entity*) {}
void Entity::onAttackMissed(AttackData*) {}
void Entity::onAttackMissedEarly(AttackData*) {}
double Entity::getDamageReduction(AttackData*) { return 1; }

void Entity::applyAttackResult(AttackData* atk) {
    if (life < 1) return;
    lastAtkData = atk;
    if (!atk) rt::throwNull();
    if (auto* hero = dynamic_cast<en::Hero*>(atk->source)) lastHitHero = hero;
    rt::Int d = atk->get_finalDmg();
    if (d < 1) return;
    double lifeBefore = life;
    rt::Int inflicted = 0;
    if (hasAffect(Affect::IgnoreDamage)) return;
    if (hasAffect(Affect::OneDamage)) {
        life -= 1;
        inflicted = 1;
    } else {
        rt::Int remaining = atk->get_finalDmg();
        while (remaining >= 1) {
            ParamAffect* r = getShortestParameteredAffect(ParameteredAffect::BonusLife);
            if (!r) break;
            double take = std::min(std::max(r->val, 0.0), static_cast<double>(remaining));
            rt::Int n = take > 0 ? rt::toInt(std::ceil(take)) : 0;
            r->val -= n;
            inflicted += n;
            remaining -= n;
            if (r->val <= 0)
                removeParameteredAffect(r);
            else if (n == 0)
                break;  // a record that absorbs nothing (a NaN value from a save) would be taken forever
        }
        updateBonusLife();
        if (remaining >= 1) {
            bool volley = dmgSoftCapMax >= 0 && dmgSoftCapMax * maxLife < atk->volleyDmg + remaining;
            double q = volley ? atk->volleyDmg + remaining : remaining;
            bool capped = !cdHas(CD_SOFT_CAP_SUSPENDED) && dmgSoftCapMin >= 0 && dmgSoftCapMax >= 0 &&
                          !std::isnan(dmgSoftCapMin) && !std::isnan(dmgSoftCapMax) && dmgSoftCapMin * maxLife < q;
            if (capped) {
                rt::Int r = getCappedFinalDamage(rt::toInt(q)) - (volley ? atk->volleyDmg : 0);
                if (r < 0) r = 0;
                inflicted += std::min(life, r);
                life -= r;
            } else {
                inflicted += std::min(life, remaining);
                life -= remaining;
            }
        }
    }
    atk->inflictedDmg = inflicted;
    beforeTryToPreventDeath(atk, lifeBefore);
    if (life <= 0) tryToPreventDeath(atk, lifeBefore);
    onDamage(atk);
    if (life <= 0 && !onDieDone) onDie();
}

rt::Int Entity::getCappedFinalDamage(rt::Int dmg) {
    double lo = dmgSoftCapMin * maxLife;
    double hi = dmgSoftCapMax * maxLife;
    double x = dmg - lo;
    double c = lo + x * (1 - x / (x + (hi - lo)));
    return roundHalfAway(c);
}

void Entity::updateBonusLife() {
    double sum = 0;
    if (parameteredAffects)
        for (ParamAffect* r : *parameteredAffects)
            if (r && r->a == ParameteredAffect::BonusLife) sum += r->val;
    bonusLife = rt::toInt(std::floor(sum));
}

void Entity::onDamage(AttackData* atk) {
    // Damage numbers (popDamage) for entities with a life bar, the hero, tagged mobs and bosses,
    // and the critical-hit slow motion and screen flash, come with the presentation and the game
    // process's slow motion.
    pickColorBlink(atk);
    if (AttackData::lands(atk->hitResult) && atk->rawFinalDmg > 0 && atk->source)
        recoilX = 7 * atk->dirSourceToTarget();
}

void Entity::pickColorBlink(AttackData* atk) {
    if (!AttackData::lands(atk->hitResult) || atk->rawFinalDmg <= 0) return;
    // Blood colours follow the player's no-blood option once options reach entities; without
    // them the softer orange is used.
    rt::Int physical = 0xF78505;
    switch (atk->dmgType) {
        case DamageType::Physical: colorBlink(physical, 0.9, 0.15); break;
        case DamageType::BleedExplosion: colorBlink(0xB443CB, 0.9, 0.15); break;
        case DamageType::Bleed: colorBlink(0xB443CB, 0.5, 0.15); break;
        case DamageType::Poison: colorBlink(0x3ED069, 0.5, 0.15); break;
        case DamageType::Fire: colorBlink(0xEF5E1F, 0.5, 0.15); break;
        case DamageType::Electricity: colorBlink(0x37A3D7, 0.5, 0.15); break;
        default: colorBlink(physical, 0.5, 0.15); break;
    }
}

void Entity::onDie() {
    onDieDone = true;
    baseWeight = 0;
    destroy();
}

// -- tiers --

void Entity::setBrutalityTier(rt::Int v) { brutalityTier = v; }
void Entity::setSurvivalTier(rt::Int v) { survivalTier = v; }
void Entity::setTacticTier(rt::Int v) { tacticTier = v; }

rt::Int Entity::getTierValueFromTierId(const rt::String& id) {
    if (id.isNull()) return 1;
    if (id == u"Brutality") return brutalityTier;
    if (id == u"Survival") return survivalTier;
    if (id == u"Tactic") return tacticTier;
    return 0;
}

rt::Int Entity::getRelevantTierFor(tool::InventItem* item) {
    rt::DynRecord* row = item->get_itemData();
    if (!row) rt::throwNull(u"Item without data row");
    std::optional<rt::Int> group = item->getGroup();
    if (group && *group == 12) return getRelevantPerkTier(item->getItemKind());
    if ((group && *group == 7) || item->hasTag(u"SmallHealConsumable") || item->hasTag(u"LargeHealConsumable"))
        return (brutalityTier + survivalTier + tacticTier) / 3;
    if (item->hasAffix(u"Colorless")) return std::max(brutalityTier, std::max(survivalTier, tacticTier));
    rt::String t1 = tierOf(row, u"tier1"), t2 = tierOf(row, u"tier2");
    if (t1.isNull()) return 1;
    if (t2.isNull()) return getTierValueFromTierId(t1);
    return std::max(getTierValueFromTierId(t1), getTierValueFromTierId(t2));
}

rt::Int Entity::getRelevantPerkTier(const rt::String& id) {
    rt::DynRecord* row = Data::item->resolve(id, true);
    if (!row) rt::throwNull(u"Item without data row");
    rt::String t1 = tierOf(row, u"tier1"), t2 = tierOf(row, u"tier2");
    if (t1.isNull() && t2.isNull()) return std::max(brutalityTier, std::max(survivalTier, tacticTier));
    if (t1.isNull()) return getTierValueFromTierId(t2);
    if (t2.isNull()) return getTierValueFromTierId(t1);
    return std::max(getTierValueFromTierId(t1), getTierValueFromTierId(t2));
}
