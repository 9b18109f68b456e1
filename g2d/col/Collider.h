#pragma once
// A hit shape: interactive areas ask it whether a point in their local space is inside.
#include "rt/Object.h"

namespace g2d::col {

class Point;

class Collider : public rt::Object {
public:
    virtual bool contains(const Point* p) = 0;
};

}  // namespace g2d::col
