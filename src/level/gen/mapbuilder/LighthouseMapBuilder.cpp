#include "level/gen/mapbuilder/LighthouseMapBuilder.h"

#include "level/Marker.h"
#include "level/gen/TemplateCatalog.h"
#include "rt/Error.h"

namespace level::gen::mapbuilder {

namespace {

constexpr rt::Int PLAIN = 3, ONE_WAY = 11, LADDER = 16, ROLL_ZONE = 65;
constexpr rt::Int MAX_LADDER_CUT = 52;

}  // namespace

void LighthouseMapBuilder::removeCollisionOutOfRooms(LevelMap* map, rt::Array<Room*>* rooms,
                                                     rt::Array<bool>* inRoomDeziz, bool incomplete) {
    MapBuilder::removeCollisionOutOfRooms(map, rooms, inRoomDeziz, incomplete);
    Room* start = nullptr;
    for (Room* r : *rooms) {
        if (!r) rt::throwNull(u"Null room in the lighthouse rooms");
        if (r->name == u"start") {
            start = r;
            break;
        }
    }
    if (!start) return;
    for (Marker* m : *start->markers) {
        if (m->kind != u"CustomSpot" || m->customId != u"groundLevel") continue;
        rt::Int mx = start->x + m->cx, my = start->y + m->cy;
        for (rt::Int x = mx - 30; x < mx; x++)
            for (rt::Int y = my; y <= my + 5; y++)
                if (x >= 0 && y >= 0) map->setCell(x, y, ColType::Plain);
    }
}

void LighthouseMapBuilder::fillRoomCollisions(RoomNode* node, LevelMap* map, rt::Array<bool>* inRoomDeziz) {
    MapBuilder::fillRoomCollisions(node, map, inRoomDeziz);
    for (Marker* m : *catalog->markers(node->template_)) {
        if (m->kind != u"BreakableTile") continue;
        for (rt::Int j = 0; j < m->width; j++) {
            rt::Int d = node->x + m->cx + j;
            rt::Int e = node->y + m->cy;
            rt::Int f = e + m->height;
            if (map->getColl(d, f + 1) == LADDER) {
                for (rt::Int k = 1; k <= MAX_LADDER_CUT && map->getColl(d, f + k) == LADDER; k++)
                    map->setCell(d, f + k, ColType::Empty);
            }
            if (map->getColl(d, f) == ONE_WAY) {
                map->setCell(d, f, ColType::Plain);
                if (map->getColl(d, e) == ONE_WAY) map->setCell(d, e, ColType::Plain);
            }
        }
    }
}

LevelMap* LighthouseMapBuilder::afterLevelMapInitProcess(LevelMap* map) {
    auto wallAt = [map](rt::Int i) {
        rt::Int v = (i >= 0 && i < map->wid * map->hei) ? (*map->collisions)[i] : 0;
        return (v & 9) == 1;
    };
    for (Room* r : *map->rooms) {
        if (!r) rt::throwNull(u"Null room in the lighthouse map");
        for (rt::Int y = r->y; y < r->y + r->hei; y++) {
            for (rt::Int x = r->x; x < r->x + r->wid; x++) {
                if (map->getColl(x, y) != ONE_WAY) continue;
                rt::Int i = x + y * map->wid;
                if (!wallAt(i - 1) || !wallAt(i + 1)) continue;
                rt::Int above = map->getColl(x, y - 1);
                if ((above == 0 || above == ROLL_ZONE) && map->getColl(x, y - 2) == PLAIN)
                    map->setCell(x, y - 1, ColType::Plain);
                map->setCell(x, y, ColType::Plain);
            }
        }
    }
    return map;
}

}  // namespace level::gen::mapbuilder
