#pragma once
// A point on an integer grid (cells, pixels).
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d::col {

class IPoint : public rt::Object {
public:
    IPoint(rt::Int x = 0, rt::Int y = 0) : x(x), y(y) {}

    rt::Int x = 0;
    rt::Int y = 0;
};

}  // namespace g2d::col
