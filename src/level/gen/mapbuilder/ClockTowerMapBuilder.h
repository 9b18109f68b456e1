#pragma once
// The map builder of the clock tower: the entrance room stands on a pillar of wall down to the
// bottom of the map, and the exit room has wall above it up to the top.
#include "level/gen/MapBuilder.h"

namespace level::gen::mapbuilder {

class ClockTowerMapBuilder : public MapBuilder {
public:
    using MapBuilder::MapBuilder;
    void removeCollisionOutOfRooms(LevelMap* map, rt::Array<Room*>* rooms, rt::Array<bool>* inRoomDeziz,
                                   bool incomplete) override;
};

}  // namespace level::gen::mapbuilder
