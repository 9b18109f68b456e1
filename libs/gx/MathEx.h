#pragma once
// Geometry helpers of the graphics code.
#include <cmath>

#include "rt/Types.h"

namespace libs::gx {

class MathEx {
public:
    static rt::Float dist(rt::Float ax, rt::Float ay, rt::Float bx, rt::Float by) {
        return std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
    }
};

}  // namespace libs::gx
