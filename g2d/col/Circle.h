#pragma once
// A disc as a hit shape; points on the circle itself are inside.
#include "g2d/col/Collider.h"
#include "rt/Types.h"

namespace g2d::col {

class Circle : public Collider {
public:
    Circle(rt::Float x, rt::Float y, rt::Float ray) : x(x), y(y), ray(ray) {}

    bool contains(const Point* p) override;

    rt::Float x = 0;
    rt::Float y = 0;
    rt::Float ray = 0;  // radius
};

}  // namespace g2d::col
