#pragma once
// A rectangle of cells that a room template occupies or keeps free in the level: the template
// itself, the shaft below its floor openings, or a band across the whole level. Inside a
// template its room is null; once placed, the room node that owns it.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace level {

class RoomNode;

class RoomRect : public rt::Object {
public:
    RoomRect(RoomNode* room, rt::Int x, rt::Int y, rt::Int wid, rt::Int hei, bool canOverlap = false)
        : room(room), x(x), y(y), wid(wid), hei(hei), canOverlap(canOverlap) {}

    // Whether this rectangle, moved by (ox, oy), fits beside every placed one. Neighbours may
    // share one border column or row (rooms stand wall to wall) but no more; two rectangles that
    // may both overlap never conflict.
    bool checkFit(rt::Array<RoomRect*>* placed, rt::Int ox, rt::Int oy) const;

    RoomNode* room = nullptr;
    rt::Int x = 0;  // cells
    rt::Int y = 0;
    rt::Int wid = 0;
    rt::Int hei = 0;
    bool canOverlap = false;
};

}  // namespace level
