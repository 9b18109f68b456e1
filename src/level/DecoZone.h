#pragma once
// A rectangle of the level map that the level display decorates as one piece, with a summary of
// the decoration words under it.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace level {

class LevelMap;
class Room;

class DecoZone : public rt::Object {
public:
    // Sets flags (OR of the words), gFlags (AND, a cell outside the grid giving 0) and the
    // distinct rooms under the cells, columns outer, rows inner.
    static void init(DecoZone* zone, LevelMap* map);
    // The same flags again after the zone was decorated; the rooms stay.
    static void updateFlags(DecoZone* zone, LevelMap* map);

    rt::Int xmin = 0;  // cells; the max bounds are exclusive
    rt::Int xmax = 0;
    rt::Int ymin = 0;
    rt::Int ymax = 0;
    bool hasGround = false;   // the level display decides these three
    bool hasCeiling = false;
    bool fullRect = false;
    rt::Int flags = 0;
    rt::Int gFlags = 0;
    rt::Array<Room*>* rooms = new rt::Array<Room*>();
};

}  // namespace level
