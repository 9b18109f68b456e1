// The level's pool of cell status effects, its lookup by cell and its per-frame pass: the
// effects are drawn, fire spreads to its neighbours, and each effect ages out.
#include <cmath>
#include <cstdlib>

#include "FlashLight.h"
#include "level/LevelMap.h"
#include "libs/Cooldown.h"
#include "pr/Level.h"
#include "rt/Random.h"
#include "tool/LevelAreaAffect.h"

namespace pr {

namespace {

constexpr rt::Float CELL = 24;
// Per-cell keys on the level's own cooldowns, beside the spread key (the cell id alone).
constexpr rt::Int DRAW_KEY = 0x29C00000;
constexpr rt::Int FIRE_LIGHT_KEY = 0x2A000000;

rt::Int cellId(rt::Int cx, rt::Int cy) { return tool::LevelAreaAffect::cellKey(cx, cy) & 0x3FFFFF; }

// A duration in seconds as the frames of the level's cooldowns, rounded down to a thousandth.
rt::Float cdFrames(rt::Float seconds) { return std::floor(60 * seconds * 1000) / 1000; }

}  // namespace

void Level::initAreaAffects() {
    areaAffects = new rt::Array<tool::LevelAreaAffect*>();
    areaAffects->reserve(AREA_AFFECT_POOL);
    for (rt::Int i = 0; i < AREA_AFFECT_POOL; i++) areaAffects->push(tool::LevelAreaAffect::create(this));
}

// The table has one entry per map cell. A saved map is outside input, and the level may be given
// its map after the pool was made: the table follows the map's size and no index leaves it.
tool::LevelAreaAffect* Level::getAreaAffectAt(rt::Int cx, rt::Int cy) {
    if (!map || cx < 0 || cy < 0 || cx >= map->wid || cy >= map->hei || !fastAoeAccess) return nullptr;
    rt::Int i = cx + cy * map->wid;
    return i < fastAoeAccess->length() ? (*fastAoeAccess)[i] : nullptr;
}

void Level::setAreaAffectAt(rt::Int cx, rt::Int cy, tool::LevelAreaAffect* a) {
    if (!map || cx < 0 || cy < 0 || cx >= map->wid || cy >= map->hei) return;
    if (!fastAoeAccess || fastAoeAccess->length() != map->wid * map->hei) initFastAoeAccess();
    (*fastAoeAccess)[cx + cy * map->wid] = a;
}

void Level::addAreaAffectS(rt::Int cx, rt::Int cy, rt::Float durationS, ParameteredAffect affect, rt::Float aDurationS,
                           rt::Float aValue, rt::Array<rt::String>* affixes) {
    if (!map || !map->isValid(cx, cy) || !tool::LevelAreaAffect::isValidPosFor(this, affect, cx, cy)) return;
    tool::LevelAreaAffect* here = getAreaAffectAt(cx, cy);
    if (here && here->isActive()) {
        here->applyAnotherAffect(durationS, affect, aDurationS, aValue, affixes);
        return;
    }
    for (tool::LevelAreaAffect* a : *areaAffects)
        if (!a->isActive()) {
            a->init(cx, cy, durationS, affect, aDurationS, aValue, affixes);
            return;
        }
}

void Level::addTickLineAreaAffectS(rt::Float x1, rt::Float y1, rt::Float x2, rt::Float y2, ParameteredAffect a,
                                   rt::Float aDurationS, rt::Float aValue) {
    rt::Int ax = static_cast<rt::Int>(x1 / CELL), ay = static_cast<rt::Int>(y1 / CELL);
    rt::Int bx = static_cast<rt::Int>(x2 / CELL), by = static_cast<rt::Int>(y2 / CELL);
    // Walked along the major axis (x on a tie) from the end with the smaller major coordinate.
    bool steep = std::abs(by - ay) > std::abs(bx - ax);
    if (steep) {
        std::swap(ax, ay);
        std::swap(bx, by);
    }
    if (ax > bx) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    rt::Int major = bx - ax, minor = std::abs(by - ay), stepMinor = ay < by ? 1 : -1;
    rt::Int err = major / 2, m = ay;
    for (rt::Int k = ax; k <= bx; k++) {
        rt::Int x = steep ? m : k, y = steep ? k : m;
        for (rt::Int dy = -1; dy <= 1; dy++) addTickAreaAffectS(x, y + dy, a, aDurationS, aValue);
        err -= minor;
        if (err < 0) {
            m += stepMinor;
            err += major;
        }
    }
}

void Level::initFastAoeAccess() {
    rt::Int n = map ? map->wid * map->hei : 0;
    fastAoeAccess = new rt::Array<tool::LevelAreaAffect*>(n);
    if (!areaAffects) return;
    for (tool::LevelAreaAffect* a : *areaAffects) {
        a->level = this;
        if (a->isActive() && map && map->isValid(a->cx, a->cy)) (*fastAoeAccess)[a->cx + a->cy * map->wid] = a;
    }
}

void Level::updateAreaAffects(rt::Float tmod) {
    if (!areaAffects) return;
    static constexpr rt::Int SIDES[10][2] = {{-1, -2}, {1, -2}, {-1, -1}, {1, -1}, {-1, 0},
                                             {1, 0},   {-1, 1}, {1, 1},   {-1, 2}, {1, 2}};
    for (tool::LevelAreaAffect* a : *areaAffects) {
        if (!a->isActive()) continue;
        rt::Int c = cellId(a->cx, a->cy);
        if (!cd->has(DRAW_KEY | c)) {
            cd->setF(DRAW_KEY | c, cdFrames(a->a == ParameteredAffect::BleedAndPoison ? 0.4 : 0.09));
            drawAreaAffect(a);
        }
        if (a->a == ParameteredAffect::NewFire && !cd->has(c)) {
            cd->setF(c, cdFrames(0.15));
            for (const auto& s : SIDES) addTickAreaAffectS(a->cx + s[0], a->cy + s[1], a->a, a->aDurationS, a->aValue);
        }
        a->frames -= tmod;
        if (a->frames <= 0 && getAreaAffectAt(a->cx, a->cy) == a) setAreaAffectAt(a->cx, a->cy, nullptr);
    }
}

void Level::drawAreaAffect(tool::LevelAreaAffect* a) {
    rt::Float x = (a->cx + 0.5) * CELL, y = (a->cy + 0.5) * CELL;
    if (a->a == ParameteredAffect::NewFire && !cd->has(FIRE_LIGHT_KEY | cellId(a->cx, a->cy)) && flashLights &&
        !flashLights->isEmpty()) {
        cd->setF(FIRE_LIGHT_KEY | cellId(a->cx, a->cy), cdFrames(0.2 + 0.2 * rt::Random::float01()));
        bool fromOil = a->prevAffect == ParameteredAffect::NewOil;
        rt::Float r1 = rt::Random::float01(), r2 = rt::Random::float01(), r3 = rt::Random::float01(),
                  r4 = rt::Random::float01();
        FlashLight::create(this, fromOil ? 0x7729D6 : 0xE2311D, 1.5 + 0.5 * r2, 0.6 + 1.2 * r3, std::nullopt, x,
                           y - 20 * r1, 70 + 30 * r4);
    }
    // The sprites of each kind (fire, oil, poison and bleeding pools, ice, sparks; fire and oil
    // raised on water cells) wait for the effects catalogue's ground-effect recipes.
}

}  // namespace pr
