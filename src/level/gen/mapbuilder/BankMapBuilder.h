#pragma once
// The map builder of the bank: builds as the common builder does.
#include "level/gen/MapBuilder.h"

namespace level::gen::mapbuilder {

class BankMapBuilder : public MapBuilder {
public:
    using MapBuilder::MapBuilder;
    void fillRoomCollisions(RoomNode* node, LevelMap* map, rt::Array<bool>* inRoomDeziz) override {
        MapBuilder::fillRoomCollisions(node, map, inRoomDeziz);
    }
};

}  // namespace level::gen::mapbuilder
