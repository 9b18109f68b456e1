#pragma once
// The map builder of the castle: the strip between the two ends of the big room is filled with
// extension rooms, widest fitting first, openings are cut into the ends' walls, and everything
// above the camera's top limit that is not wall becomes invisible wall.
#include "level/gen/MapBuilder.h"
#include "rt/Map.h"

namespace level::gen::mapbuilder {

class RiradCastleMapBuilder : public MapBuilder {
public:
    // The strip between the big room's transition end and its extension, in cells.
    class Bounds : public rt::Object {
    public:
        rt::Int startX = 0;
        rt::Int startY = 0;
        rt::Int width = 0;
        rt::Int height = 0;
    };

    using MapBuilder::MapBuilder;
    void initRoomNodes() override;
    LevelMap* buildMap() override;

    Bounds* getBigRoomExtensionBounds();
    void addBigRoomExtension();
    void computeExtensionPossibleRooms();
    // The widest extension template not wider than w (one draw among those of that width).
    RoomTemplate* pickExtensionRoom(rt::Int w);
    LevelMap* buildBigRoomExtensionTransitions(LevelMap* map);
    // A room outside the tree: no parent, no children, so all its doors are walled up.
    void addIndependentRoom(rt::Int x, rt::Int y, RoomTemplate* t);

    rt::Map<rt::Int, rt::Array<RoomTemplate*>*>* extensionPossibleRooms = nullptr;
    rt::Array<rt::Int>* roomSizes = nullptr;  // one per extension row, largest first
};

}  // namespace level::gen::mapbuilder
