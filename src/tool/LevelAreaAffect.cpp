#include "tool/LevelAreaAffect.h"

#include "AttackData.h"
#include "Entity.h"
#include "binser/SavedClass.h"
#include "level/LevelMap.h"
#include "libs/Cooldown.h"
#include "pr/Level.h"
#include "rt/Random.h"
#include "tool/Cooldown.h"
#include "tool/Team.h"

template <class V>
void tool::LevelAreaAffect::visitFields(V& v) {
    v(u"level", level);
    v(u"cx", cx);
    v(u"cy", cy);
    v(u"frames", frames);
    v(u"initDurationF", initDurationF);
    v(u"prevAffect", prevAffect);
    v(u"a", a);
    v(u"aDurationS", aDurationS);
    v(u"aValue", aValue);
    v(u"affixes", affixes);
}
VV_CLASS(tool::LevelAreaAffect);

namespace {

using PA = ParameteredAffect;

bool solid(level::LevelMap* m, rt::Int cx, rt::Int cy) { return m->isSolid(cx, cy); }

bool groundBelow(level::LevelMap* m, rt::Int cx, rt::Int cy) { return cy == m->hei - 1 || solid(m, cx, cy + 1); }

tool::LevelAreaAffect* activeAt(pr::Level* level, rt::Int cx, rt::Int cy) {
    tool::LevelAreaAffect* a = level->getAreaAffectAt(cx, cy);
    return (a && a->isActive()) ? a : nullptr;
}

}  // namespace

tool::LevelAreaAffect* tool::LevelAreaAffect::create(pr::Level* level) {
    auto* a = new LevelAreaAffect();
    a->level = level;
    return a;
}

bool tool::LevelAreaAffect::isWater(pr::Level* level, rt::Int cx, rt::Int cy) {
    return level->map->isValid(cx, cy) && level->map->hasSpot(5, cx, cy);
}

bool tool::LevelAreaAffect::isWaterSurface(pr::Level* level, rt::Int cx, rt::Int cy) {
    return isWater(level, cx, cy) && !isWater(level, cx, cy - 1);
}

void tool::LevelAreaAffect::init(rt::Int cx, rt::Int cy, rt::Float durationS, ParameteredAffect affect,
                                 rt::Float aDurationS, rt::Float aValue, rt::Array<rt::String>* affixes) {
    if (isActive()) unlist();
    this->cx = cx;
    this->cy = cy;
    prevAffect = std::nullopt;
    setDurationS(durationS);
    initDurationF = frames;
    a = affect;
    this->aDurationS = aDurationS;
    this->aValue = aValue;
    this->affixes = affixes;
    if (isActive()) level->setAreaAffectAt(cx, cy, this);
    // Read by the level's visual effects of the cell.
    level->cd->setS(cellKey(cx, cy) & 0x3FFFFF, 0.1);
}

void tool::LevelAreaAffect::unlist() {
    if (level->getAreaAffectAt(cx, cy) == this) level->setAreaAffectAt(cx, cy, nullptr);
}

void tool::LevelAreaAffect::setDurationS(rt::Float seconds) {
    frames = seconds * 60;
    if (frames <= 0) unlist();
}

void tool::LevelAreaAffect::applyAnotherAffect(rt::Float durationS, ParameteredAffect affect, rt::Float aDurationS,
                                               rt::Float aValue, rt::Array<rt::String>* affixes) {
    PA c = a;
    if ((affect == PA::NewFire || affect == PA::NewOil) && durationS > 0 && c == PA::NewPoison) {
        init(cx, cy, durationS, affect, aDurationS, aValue, affixes);
        prevAffect = PA::NewPoison;
    } else if (affect == PA::NewFire && c == PA::NewOil) {
        init(cx, cy, 6 + 4 * rt::Random::float01(), PA::NewFire, aDurationS, aValue, affixes);
        prevAffect = PA::NewOil;
    } else if (affect == PA::NewOil && (c == PA::NewPoison || c == PA::BleedAndPoison)) {
        init(cx, cy, durationS, affect, aDurationS, aValue, affixes);
        prevAffect = PA::NewOil;
    } else if (affect == PA::NewOil && c == PA::NewFire) {
        setDurationS(frames / 60 + 2);
        prevAffect = PA::NewOil;
    } else if (affect == PA::Electricity && c == PA::Wet) {
        init(cx, cy, 2 + 4 * rt::Random::float01(), PA::Electricity, aDurationS, aValue, affixes);
        prevAffect = PA::Wet;
        spreadAffectThroughWater(PA::Electricity, 2, 6, aDurationS, aValue, affixes);
    } else if (affect == PA::FrozenWater && c == PA::Wet) {
        init(cx, cy, 9 + 3 * rt::Random::float01(), PA::FrozenWater, aDurationS, aValue, affixes);
        prevAffect = PA::Wet;
        spreadAffectThroughWater(PA::FrozenWater, 9, 12, aDurationS, aValue, affixes);
    }
}

void tool::LevelAreaAffect::spreadAffectThroughWater(ParameteredAffect affect, rt::Float minS, rt::Float maxS,
                                                     rt::Float aDurationS, rt::Float aValue,
                                                     rt::Array<rt::String>* affixes) {
    level::LevelMap* m = level->map;
    for (rt::Int side : {1, -1}) {
        if (!m->isValid(cx + side, cy)) continue;
        LevelAreaAffect* n = activeAt(level, cx + side, cy);
        if (n && n->a == PA::Wet)
            n->applyAnotherAffect(minS + (maxS - minS) * rt::Random::float01(), affect, aDurationS, aValue, affixes);
    }
    for (rt::Int side : {1, -1})
        if (isWater(level, cx + side, cy + 1))
            waterPropagation(level, affect, cx + side, cy + 1, minS, maxS, aDurationS, aValue);
}

void tool::LevelAreaAffect::waterPropagation(pr::Level* level, ParameteredAffect affect, rt::Int cx, rt::Int cy,
                                             rt::Float minS, rt::Float maxS, rt::Float aDurationS, rt::Float aValue) {
    if (!isValidPosFor(level, affect, cx, cy)) return;
    LevelAreaAffect* here = activeAt(level, cx, cy);
    if (here && here->a == affect) return;
    level::LevelMap* m = level->map;
    auto waterCell = [&](rt::Int x) { return m->isValid(x, cy) && isWater(level, x, cy) && !solid(m, x, cy); };
    rt::Int left = cx, right = cx;
    while (waterCell(left - 1)) left--;
    while (waterCell(right + 1)) right++;
    for (rt::Int x = left; x <= right; x++) {
        rt::Int d = std::abs(x - cx);
        if (rt::Random::float01() < 1 - 0.0625 * d)
            level->addAreaAffectS(x, cy, minS + (maxS - minS) * rt::Random::float01(), affect, aDurationS, aValue, nullptr);
    }
}

void tool::LevelAreaAffect::electricityWaterPropagation(pr::Level* level, rt::Int cx, rt::Int cy, rt::Float aDurationS,
                                                        rt::Float aValue) {
    waterPropagation(level, PA::Electricity, cx, cy, 2, 6, aDurationS, aValue);
}

void tool::LevelAreaAffect::iceWaterPropagation(pr::Level* level, rt::Int cx, rt::Int cy, rt::Float aDurationS,
                                                rt::Float aValue) {
    waterPropagation(level, PA::FrozenWater, cx, cy, 9, 12, aDurationS, aValue);
}

bool tool::LevelAreaAffect::isValidPosFor(pr::Level* level, ParameteredAffect affect, rt::Int cx, rt::Int cy) {
    level::LevelMap* m = level->map;
    if (!m->isValid(cx, cy) || solid(m, cx, cy)) return false;
    bool water = isWater(level, cx, cy);
    switch (affect) {
        case PA::Wet:
            return false;
        case PA::NewFire: {
            if (groundBelow(m, cx, cy) && !water) return true;
            if (!isWaterSurface(level, cx, cy)) return false;
            // Fire burns on water only where oil floats.
            LevelAreaAffect* o = activeAt(level, cx, cy);
            return o && (o->a == PA::NewOil || (o->a == PA::NewFire && o->prevAffect == PA::NewOil));
        }
        case PA::NewPoison:
        case PA::BleedAndPoison:
            return !water;
        case PA::FrozenWater:
        case PA::Electricity:
            return groundBelow(m, cx, cy) || isWater(level, cx, cy + 1);
        case PA::NewOil:
            if (!groundBelow(m, cx, cy)) return isWaterSurface(level, cx, cy);
            return !water || isWaterSurface(level, cx, cy);
        default:
            return true;
    }
}

void tool::LevelAreaAffect::applyTo(Entity* e) {
    if (!isActive() || aDurationS <= 0) return;
    if (e->cd->has(tool::Cooldown::withSubIndex(tool::Cooldown::key(u"aoeApply"), static_cast<rt::Int>(a)))) return;
    if (e->hasAffect(Affect::CannotBeHit) || e->hasAffect(Affect::GlobalShield)) return;
    applyToInternal(e);
}

void tool::LevelAreaAffect::applyToInternal(Entity* e) {
    if (affixes)
        for (const rt::String& id : *affixes) e->addReceivedAffix(id);
    rt::Float repeat = 0;
    switch (a) {
        case PA::NewBleed:
        case PA::NewPoison:
        case PA::Electricity:
        case PA::NewOil:
        case PA::Wet:
            e->setParameteredAffectS(a, aValue, aDurationS);
            repeat = 0.7;
            break;
        case PA::FrozenWater:
            e->setAffectS(Affect::Root, 0.4);
            repeat = 0.2;
            break;
        case PA::BleedAndPoison:
            e->setParameteredAffectS(PA::BleedAndPoison, aValue, aDurationS);
            e->setParameteredAffectS(PA::NewBleed, aValue, aDurationS);
            e->setParameteredAffectS(PA::NewPoison, aValue, aDurationS);
            repeat = 1.4;
            break;
        case PA::NewFire:
            if (aValue == 0) break;
            if (!isWater(level, cx, cy)) {
                e->setParameteredAffectS(PA::NewFire, aValue, aDurationS);
                repeat = 0.7;
                break;
            }
            // Fire on water hits instead of setting the entity burning.
            if (e->cd->has(tool::Cooldown::key(u"fireInWater"))) break;
            e->cd->setS(tool::Cooldown::key(u"fireInWater"), 0.15);
            {
                rt::Float dmg = aValue * 0.15 * 2;
                AttackData* ad = e->_team == level->teamMob ? AttackData::createFromHero(nullptr, dmg)
                                                            : AttackData::createFromMob(nullptr, dmg);
                for (rt::Int tag : {7, 8, 9}) ad->addTag(static_cast<AttackTag>(tag));
                ad->breachBonus = -1;
                ad->dmgType = DamageType::Fire;
                ad->hit(e);
            }
            if (e->hasParameteredAffect(PA::NewOil)) e->oilExplosion();
            break;
        default:
            break;
    }
    if (repeat > 0) e->cd->setS(tool::Cooldown::withSubIndex(tool::Cooldown::key(u"aoeApply"), static_cast<rt::Int>(a)), repeat);
}

void tool::LevelAreaAffect::dispose() {
    level = nullptr;
    affixes = nullptr;
}
