#pragma once
// A segment with its squared length and inverse kept for projections; lighting walls derive
// from it.
#include "g2d/col/Point.h"

namespace g2d::col {

class Segment : public rt::Object {
public:
    // From p1 to p2. A segment of no length has an infinite inverse.
    Segment(const Point* p1, const Point* p2)
        : x(p1->x), y(p1->y), dx(p2->x - p1->x), dy(p2->y - p1->y), lenSq(dx * dx + dy * dy), invLenSq(1 / lenSq) {}

    rt::Float x = 0;  // start
    rt::Float y = 0;
    rt::Float dx = 0;  // start to end
    rt::Float dy = 0;
    rt::Float lenSq = 0;
    rt::Float invLenSq = 0;
};

}  // namespace g2d::col
