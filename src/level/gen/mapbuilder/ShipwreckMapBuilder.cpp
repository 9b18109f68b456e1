#include "level/gen/mapbuilder/ShipwreckMapBuilder.h"

#include "level/Marker.h"
#include "level/gen/TemplateCatalog.h"

namespace level::gen::mapbuilder {

void ShipwreckMapBuilder::fillRoomCollisions(RoomNode* node, LevelMap* map, rt::Array<bool>* inRoomDeziz) {
    MapBuilder::fillRoomCollisions(node, map, inRoomDeziz);
    for (Marker* m : *catalog->markers(node->template_)) {
        if (m->kind != u"BreakableOneWay") continue;
        for (rt::Int j = 0; j < m->height; j++)
            for (rt::Int k = 0; k < m->width; k++) {
                rt::Int x = node->x + m->cx + k, y = node->y + m->cy + j;
                if (map->getColl(x, y) == 0) map->setCell(x, y, ColType::OneWay);
            }
    }
}

}  // namespace level::gen::mapbuilder
