#pragma once
// The map builder of Tavrek's castle: doors the layout did not use are never walled up.
#include "level/gen/MapBuilder.h"

namespace level::gen::mapbuilder {

class TavrekCastleMapBuilder : public MapBuilder {
public:
    using MapBuilder::MapBuilder;

protected:
    bool keepUnusedLink(Room*, RoomNode*, RoomTemplateLink*) override { return true; }
};

}  // namespace level::gen::mapbuilder
