#include "level/gen/mapbuilder/TumulusMapBuilder.h"

#include "binser/EnumFlagsData.h"
#include "level/Marker.h"
#include "rt/Error.h"
#include "rt/Trace.h"

namespace level::gen::mapbuilder {

bool TumulusMapBuilder::isSubLevel(LevelMap* map) {
    return map && !map->forcedBiome.isNull() && map->forcedBiome == u"TumulusInt";
}

LevelMap* TumulusMapBuilder::afterLevelMapInitProcess(LevelMap* map) {
    addBgWallSpots(map);
    for (Room* r : *map->rooms) addFatalFallUnder(r, map);
    return map;
}

void TumulusMapBuilder::addBgWallSpots(LevelMap* map) {
    for (Room* room : *map->rooms) {
        if (!room) continue;
        if (!room->flags || !room->flags->has(RoomFlag::Outside)) {
            for (rt::Int x = room->x; x < room->x + room->wid; x++)
                for (rt::Int y = room->y; y < room->y + room->hei; y++) map->addSpot(LevelMap::SPOT_BG_WALL, x, y);
            continue;
        }
        for (Marker* m : *room->markers) {
            if (m->cx < 0 || m->cx >= room->wid || m->cy < 0 || m->cy >= room->hei) {
                rt::Trace::write(u"ERROR! Discarded out-of-bound " + m->kind + u" marker in " + room->toString());
                continue;
            }
            if (m->kind != u"BgWall") continue;
            for (rt::Int i = 0; i < m->width; i++)
                for (rt::Int j = 0; j < m->height; j++)
                    map->addSpot(LevelMap::SPOT_BG_WALL, room->x + m->cx + i, room->y + m->cy + j);
        }
    }
}

void TumulusMapBuilder::addFatalFallUnder(Room* room, LevelMap* map) {
    if (!room) rt::throwNull(u"Null room in the tumulus map");
    rt::Int half = static_cast<rt::Int>(room->wid * 0.5);
    rt::Int center = room->x + half;
    rt::Int reach = std::max<rt::Int>(half + 100, 1);
    rt::Int e = room->y + room->hei;
    auto roomCell = [map](rt::Int x, rt::Int y) {
        return map->isValid(x, y) && (*map->cellToRoom)[x + y * map->wid] != -1;
    };
    rt::Int left = center - reach + 1;
    for (rt::Int k = 0; k < reach; k++) {
        rt::Int x = center - k;
        if (x < 0) {
            left = 0;
            break;
        }
        if (roomCell(x, e)) {
            left = x + 10;
            break;
        }
    }
    rt::Int right = std::min(center + reach - 1, map->wid - 1);
    for (rt::Int k = 0; k < reach; k++) {
        rt::Int x = center + k;
        if (x >= map->wid) {
            right = map->wid - 1;
            break;
        }
        if (roomCell(x, e)) {
            right = x - 10;
            break;
        }
    }
    if (right < left) return;
    for (rt::Int x = left; x <= right; x++)
        for (rt::Int y = e; y <= e + 2; y++)
            if (!roomCell(x, y)) map->addSpot(LevelMap::SPOT_FATAL_FALL, x, y);
}

}  // namespace level::gen::mapbuilder
