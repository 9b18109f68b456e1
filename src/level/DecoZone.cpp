#include "level/DecoZone.h"

#include "level/LevelMap.h"

namespace level {

void DecoZone::init(DecoZone* zone, LevelMap* map) {
    zone->flags = 0;
    zone->gFlags = -1;
    zone->rooms = new rt::Array<Room*>();
    for (rt::Int x = zone->xmin; x < zone->xmax; x++)
        for (rt::Int y = zone->ymin; y < zone->ymax; y++) {
            rt::Int w = map->getDecoWord(x, y);
            zone->flags |= w;
            zone->gFlags &= w;
            Room* r = map->getRoomAt(x, y);
            if (r && !zone->rooms->contains(r)) zone->rooms->push(r);
        }
}

void DecoZone::updateFlags(DecoZone* zone, LevelMap* map) {
    zone->flags = 0;
    zone->gFlags = -1;
    for (rt::Int x = zone->xmin; x < zone->xmax; x++)
        for (rt::Int y = zone->ymin; y < zone->ymax; y++) {
            rt::Int w = map->getDecoWord(x, y);
            zone->flags |= w;
            zone->gFlags &= w;
        }
}

}  // namespace level
