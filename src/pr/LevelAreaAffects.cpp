// The level's pool of cell status effects and its lookup by cell.
#include "pr/Level.h"

#include "level/LevelMap.h"
#include "tool/LevelAreaAffect.h"

namespace pr {

void Level::initAreaAffects() {
    areaAffects = new binser::Vector<tool::LevelAreaAffect*>();
    areaAffects->reserve(AREA_AFFECT_POOL);
    for (rt::Int i = 0; i < AREA_AFFECT_POOL; i++) areaAffects->push(tool::LevelAreaAffect::create(this));
}

void Level::addAreaAffectS(rt::Int cx, rt::Int cy, rt::Float durationS, ParameteredAffect affect, rt::Float aDurationS,
                           rt::Float aValue, rt::Array<rt::String>* affixes) {
    if (!map->isValid(cx, cy) || !tool::LevelAreaAffect::isValidPosFor(this, affect, cx, cy)) return;
    tool::LevelAreaAffect* here = fastAoeAccess->get(tool::LevelAreaAffect::cellKey(cx, cy));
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

void Level::initFastAoeAccess() {
    fastAoeAccess = new rt::Map<rt::Int, tool::LevelAreaAffect*>();
    for (tool::LevelAreaAffect* a : *areaAffects) {
        a->level = this;
        if (a->isActive()) fastAoeAccess->set(tool::LevelAreaAffect::cellKey(a->cx, a->cy), a);
    }
}

void Level::updateAreaAffects(rt::Float tmod) {
    // The effects' visuals and the spreading of fire come with the level's frame update.
    for (tool::LevelAreaAffect* a : *areaAffects) {
        if (!a->isActive()) continue;
        a->frames -= tmod;
        if (a->frames <= 0) fastAoeAccess->remove(tool::LevelAreaAffect::cellKey(a->cx, a->cy));
    }
}

}  // namespace pr
