#pragma once
// The map builder of the lighthouse: a ground floor beside the start room, no ladders hanging
// under breakable tiles, and one-way cells wedged between walls made solid.
#include "level/gen/MapBuilder.h"

namespace level::gen::mapbuilder {

class LighthouseMapBuilder : public MapBuilder {
public:
    using MapBuilder::MapBuilder;
    void removeCollisionOutOfRooms(LevelMap* map, rt::Array<Room*>* rooms, rt::Array<bool>* inRoomDeziz,
                                   bool incomplete) override;
    void fillRoomCollisions(RoomNode* node, LevelMap* map, rt::Array<bool>* inRoomDeziz) override;
    LevelMap* afterLevelMapInitProcess(LevelMap* map) override;
};

}  // namespace level::gen::mapbuilder
