#pragma once
// Number helpers of the engine.
#include "rt/Types.h"

namespace gcore {

class Math {
public:
    // v cut to about four significant digits for display: 1234.5678 -> 1234.6, 3.14159265 ->
    // 3.142, 1e-12 -> 0. NaN and infinities come back without their sign.
    static rt::Float fmt(rt::Float v);
};

}  // namespace gcore
