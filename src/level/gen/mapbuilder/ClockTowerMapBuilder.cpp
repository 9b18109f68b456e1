#include "level/gen/mapbuilder/ClockTowerMapBuilder.h"

#include "cdb/Row.h"
#include "level/gen/TemplateCatalog.h"

namespace level::gen::mapbuilder {

void ClockTowerMapBuilder::removeCollisionOutOfRooms(LevelMap* map, rt::Array<Room*>* rooms,
                                                     rt::Array<bool>* inRoomDeziz, bool incomplete) {
    MapBuilder::removeCollisionOutOfRooms(map, rooms, inRoomDeziz, incomplete);
    RoomNode* entrance = nullptr;
    RoomNode* exit = nullptr;
    for (RoomNode* n : *roomNodes) {
        rt::String id = cdb::Row::getString(catalog->dat(n->template_), u"id");
        if (id == u"ClockTowerEntrance") entrance = n;
        if (id == u"ClockTowerExit") exit = n;
    }
    if (!entrance || !exit) return;
    rt::Int ew = catalog->wid(entrance->template_), eh = catalog->hei(entrance->template_);
    for (rt::Int y = entrance->y + eh; y < map->hei; y++)
        for (rt::Int x = entrance->x; x < entrance->x + ew; x++) map->setCell(x, y, ColType::Plain);
    rt::Int xw = catalog->wid(exit->template_);
    for (rt::Int y = 0; y < exit->y; y++)
        for (rt::Int x = exit->x; x < exit->x + xw; x++) map->setCell(x, y, ColType::Plain);
}

}  // namespace level::gen::mapbuilder
