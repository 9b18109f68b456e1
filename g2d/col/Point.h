#pragma once
// A point or vector of the 2D scene, in floating point: positions handed between nodes, hit
// tests and the lighting code.
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace g2d::col {

class Point : public rt::Object {
public:
    explicit Point(rt::Float x = 0, rt::Float y = 0) : x(x), y(y) {}

    // Scales to length 1; a vector too short to have a direction becomes (0, 0). Returns this.
    Point* normalize();
    // "{x,y}" with the numbers in the engine's short display format.
    rt::String toString() const;

    rt::Float x = 0;
    rt::Float y = 0;
};

}  // namespace g2d::col
