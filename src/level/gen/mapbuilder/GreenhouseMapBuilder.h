#pragma once
// The map builder of the greenhouse: small rooms that stand edge to edge open into each other,
// so an unused door facing a matching door of a neighbour stays open.
#include "level/gen/MapBuilder.h"

namespace level::gen::mapbuilder {

class GreenhouseMapBuilder : public MapBuilder {
public:
    using MapBuilder::MapBuilder;
    bool shouldKeepUnusedLink(Room* room, RoomNode* node, RoomTemplateLink* link);

protected:
    bool keepUnusedLink(Room* room, RoomNode* node, RoomTemplateLink* link) override {
        return shouldKeepUnusedLink(room, node, link);
    }
};

}  // namespace level::gen::mapbuilder
