#pragma once
// The map builder of the cliff: rooms stacked along a cliff face with open air on the right. The
// space outside the rooms is carved by the rooms' groups, templates and entry directions instead
// of the common outside fill, and after init every cell from which a fall ends in the void gets
// a fatal-fall spot.
#include "level/gen/MapBuilder.h"

namespace level::gen::mapbuilder {

class CliffMapBuilder : public MapBuilder {
public:
    using MapBuilder::MapBuilder;
    // The rightmost solid (or off-map) column of the room on row y; room.x when none.
    static rt::Int getExtColl(LevelMap* map, Room* room, rt::Int y);
    // A room of the transition or border groups, or the high outward transition.
    static bool isBorder(Room* room);
    void removeCollisionOutOfRooms(LevelMap* map, rt::Array<Room*>* rooms, rt::Array<bool>* inRoomDeziz,
                                   bool incomplete) override;
    LevelMap* afterLevelMapInitProcess(LevelMap* map) override;

    rt::Array<bool>* inRoomDeziz = nullptr;  // kept once the carving has run
};

}  // namespace level::gen::mapbuilder
