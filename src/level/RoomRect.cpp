#include "level/RoomRect.h"

bool level::RoomRect::checkFit(rt::Array<RoomRect*>* placed, rt::Int ox, rt::Int oy) const {
    rt::Int X = x + ox;
    rt::Int Y = y + oy;
    for (RoomRect* q : *placed) {
        if (canOverlap && q->canOverlap) continue;
        if (X < q->x + q->wid - 1 && Y < q->y + q->hei - 1 && q->x < X + wid - 1 && q->y < Y + hei - 1) return false;
    }
    return true;
}
