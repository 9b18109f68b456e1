#pragma once
// The map builder of the shipwreck: "BreakableOneWay" markers lay one-way floors over empty cells.
#include "level/gen/MapBuilder.h"

namespace level::gen::mapbuilder {

class ShipwreckMapBuilder : public MapBuilder {
public:
    using MapBuilder::MapBuilder;
    void fillRoomCollisions(RoomNode* node, LevelMap* map, rt::Array<bool>* inRoomDeziz) override;
};

}  // namespace level::gen::mapbuilder
