#pragma once
// A rectangle of cells a placed room occupies or keeps free, in level cells, with the room node
// that owns it; inside a template the room is null. Rooms stand wall to wall: two rectangles may
// share one border column or row, no more.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace level {
class RoomNode;
}

namespace level::gen {

class MapRect : public rt::Object {
public:
    MapRect(RoomNode* room, rt::Int x, rt::Int y, rt::Int wid, rt::Int hei, bool canOverlap = false)
        : room(room), x(x), y(y), wid(wid), hei(hei), canOverlap(canOverlap) {}

    // Whether this rectangle moved by (ox, oy) fits beside every rectangle of placed; two
    // rectangles that may both overlap never conflict.
    bool checkFit(rt::Array<MapRect*>* placed, rt::Int ox, rt::Int oy) const {
        rt::Int X = x + ox, Y = y + oy;
        for (MapRect* q : *placed) {
            if (canOverlap && q->canOverlap) continue;
            if (X < q->x + q->wid - 1 && Y < q->y + q->hei - 1 && q->x < X + wid - 1 && q->y < Y + hei - 1)
                return false;
        }
        return true;
    }

    RoomNode* room = nullptr;
    rt::Int x = 0;  // cells
    rt::Int y = 0;
    rt::Int wid = 0;
    rt::Int hei = 0;
    bool canOverlap = false;
};

}  // namespace level::gen
