#pragma once
// A walkable run of cells: free cells on one row (the walk row) over static solid ground in the
// row below. The level map parses them from its collisions; generators and the level process
// place things on them, and occupation marks the cells already taken so that two placed things
// do not share a cell. Occupation is never saved: a reloaded map parses and occupies again.
#include <optional>

#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace tool {
class CPoint;
}

namespace level {

class LevelMap;

class Platform : public rt::Object {
public:
    // -- life cycle --
    Platform(LevelMap* lMap, rt::Int left, rt::Int walkY, rt::Int wid);

    // -- cells --
    // (x, walkY) of every cell, left to right.
    rt::Array<tool::CPoint*>* getPoints();
    rt::Array<tool::CPoint*>* getFreePoints();
    // Free columns from left + margin to the right end - margin; with a room id, only those
    // whose walk cell lies in that room; with a filter, only those it accepts at (x, walkY).
    rt::Array<rt::Int>* listFreeXs(rt::Int margin = 0, std::optional<rt::Int> roomId = std::nullopt,
                                   const rt::Fn<bool(rt::Int, rt::Int)>& filter = nullptr);

    // -- occupation --
    // Occupies the columns x-radius .. x+radius of this platform; nothing when x lies outside it.
    void addOccupation(rt::Int x, rt::Int radius = 1);
    bool isOccupied(rt::Int x) const;

    // -- rooms: sampled every 5 columns and at the right end, so a room crossed only between
    // two samples is not seen --
    bool overlapsRoom(rt::Int roomId);
    bool hasRoomType(const rt::String& rType);
    // The room of the left walk cell has that group, or else the room of the right one.
    bool isInRoomGroup(rt::Int group);

    rt::Int right() const { return left + wid - 1; }

    LevelMap* lMap = nullptr;
    rt::Int left = 0;   // leftmost column
    rt::Int walkY = 0;  // the row entities stand in
    rt::Int collY = 0;  // the ground row, walkY + 1
    rt::Int wid = 0;    // cells, at least 1
    // Free headroom above each cell, counting spot records as ceilings: 1 under a ceiling.
    rt::Array<rt::Int>* heights = new rt::Array<rt::Int>();
    rt::Int minHeight = 99999;
    rt::Int maxHeight = 0;
    rt::Map<rt::Int, bool>* occupations = nullptr;  // cell offset (x - left) -> true; made on first use
    rt::Int occupiedCount = 0;

private:
    rt::Array<rt::Int>* sampleColumns() const;
};

}  // namespace level
