#pragma once
// The map builder of the tumulus: outdoor maps keep their unused doors open and get no outside
// fill on their interior sub-levels; after init, background-wall spots mark inside rooms and the
// "BgWall" markers of outdoor rooms, and fatal-fall spots the band under every room that a fall
// reaches outside all rooms.
#include "level/gen/MapBuilder.h"

namespace level::gen::mapbuilder {

class TumulusMapBuilder : public MapBuilder {
public:
    using MapBuilder::MapBuilder;
    // An interior sub-level: a map whose forced biome is "TumulusInt".
    static bool isSubLevel(LevelMap* map);
    LevelMap* afterLevelMapInitProcess(LevelMap* map) override;
    void addBgWallSpots(LevelMap* map);
    void addFatalFallUnder(Room* room, LevelMap* map);

protected:
    bool keepUnusedLink(Room* room, RoomNode*, RoomTemplateLink*) override { return !isSubLevel(room->map); }
    bool fillsInvisibleMargin(LevelMap* map) override { return !isSubLevel(map); }
    bool marksLoreRooms() override { return false; }
    bool appliesCollisionMarkers() override { return false; }
    bool shapesOutside(LevelMap* map) override { return !isSubLevel(map); }
};

}  // namespace level::gen::mapbuilder
