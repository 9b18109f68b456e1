#pragma once
// An axis-aligned box; a new box is empty (minima above maxima).
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d::col {

class Bounds : public rt::Object {
public:
    rt::Float xMin = 1e20;
    rt::Float xMax = -1e20;
    rt::Float yMin = 1e20;
    rt::Float yMax = -1e20;
    rt::Float zMin = 1e20;
    rt::Float zMax = -1e20;
};

}  // namespace g3d::col
