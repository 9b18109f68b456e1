#pragma once
// The platform's system services (statics only).
#include "gcore/SystemValue.h"

namespace gcore {

class System {
public:
    // True exactly for IsWindowed: the desktop program runs in a window, without touch.
    static bool getValue(SystemValue v) { return v == SystemValue::IsWindowed; }
};

}  // namespace gcore
