#pragma once
// Turns one laid-out map of a level plan into the level map: the collision of every cell, one
// room per placed node (position, size, markers, links to its neighbours, parent and children,
// flags, exit), the space outside open-air rooms, and the camera limits. Biome builders override
// single steps; the level generator calls buildMap, then the map's init, then
// afterLevelMapInitProcess.
//
// Building renumbers the map's nodes depth first (the room ids of the map) and shifts their
// positions so that every room lies at least 15 cells from every edge.
#include "level/ColType.h"
#include "level/GenContext.h"
#include "level/LevelMap.h"
#include "level/Room.h"
#include "level/RoomNode.h"
#include "level/gen/MapResult.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs {
class Rand;
}

namespace level {
class RoomTemplateLink;
}

namespace level::gen {

class TemplateCatalog;

class MapBuilder : public rt::Object {
public:
    // -- life cycle --
    MapBuilder(GenContext* user, rt::DynRecord* infos, rt::Int seed, MapResult* genMapData, libs::Rand* rnd,
               TemplateCatalog* catalog);

    // -- steps, in slot order --
    // Numbers the map's nodes depth first (last child first) and keeps those that were placed.
    virtual void initRoomNodes();
    virtual LevelMap* buildMap();
    virtual LevelMap* afterLevelMapInitProcess(LevelMap* map);
    // Shapes the space outside the rooms of levels with open-air rooms.
    virtual void removeCollisionOutOfRooms(LevelMap* map, rt::Array<Room*>* rooms, rt::Array<bool>* inRoomDeziz,
                                           bool incomplete);
    virtual void fillRoomData(RoomNode* node, Room* room, LevelMap* map, rt::Array<bool>* inRoomDeziz,
                              rt::Array<Room*>* rooms);
    // Copies the template's cells; an earlier room's solid cells win, except that a later Plain
    // turns an invisible wall into a plain one.
    virtual void fillRoomCollisions(RoomNode* node, LevelMap* map, rt::Array<bool>* inRoomDeziz);

    GenContext* user = nullptr;
    rt::DynRecord* infos = nullptr;  // the level row
    rt::Int seed = 0;
    MapResult* genMapData = nullptr;
    libs::Rand* rnd = nullptr;
    rt::Array<RoomNode*>* roomNodes = nullptr;
    TemplateCatalog* catalog = nullptr;

protected:
    // Whether an unused door of the room stays open instead of being walled up (base: never).
    virtual bool keepUnusedLink(Room* room, RoomNode* node, RoomTemplateLink* link);
    // Steps of buildMap that a biome may leave out (base: all run).
    virtual bool fillsInvisibleMargin(LevelMap*) { return true; }
    virtual bool marksLoreRooms() { return true; }
    virtual bool appliesCollisionMarkers() { return true; }
    virtual bool shapesOutside(LevelMap*) { return true; }
    rt::Int genFlags() const;
    bool genFlag(rt::Int bit) const { return (genFlags() & (1 << bit)) != 0; }
    // A plain wall that really stops: solid, visible, no roll zone, and no one-way floating over
    // air or under a slope.
    static bool isWall(LevelMap* map, rt::Int x, rt::Int y);
    static bool inRoom(rt::Array<bool>* mask, LevelMap* map, rt::Int x, rt::Int y);
    static void setInRoom(rt::Array<bool>* mask, LevelMap* map, rt::Int x, rt::Int y);
    // Removes the room's markers at a template cell, except those whose kind is kept.
    static void removeMarkersAt(Room* room, rt::Int cx, rt::Int cy);
    static Room* roomAt(rt::Array<Room*>* rooms, rt::Int id);
};

}  // namespace level::gen
