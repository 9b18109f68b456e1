#pragma once
// A half-line: an origin and a direction that is not normalised.
#include "g2d/col/Point.h"

namespace g2d::col {

class Ray : public rt::Object {
public:
    // From p1 towards p2.
    Ray(const Point* p1, const Point* p2) : x(p1->x), y(p1->y), dx(p2->x - p1->x), dy(p2->y - p1->y) {}

    rt::Float x = 0;
    rt::Float y = 0;
    rt::Float dx = 0;
    rt::Float dy = 0;
};

}  // namespace g2d::col
