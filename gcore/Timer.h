#pragma once
// The application's frame timer (statics only).
#include "rt/Types.h"

namespace gcore {

class Timer {
public:
    static inline rt::Int frameCount = 0;  // frames counted since start, once per frame
};

}  // namespace gcore
