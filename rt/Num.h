#pragma once
// Number conversions with one meaning everywhere: a double becomes an Int by truncation toward
// zero, saturating at the Int range, NaN giving 0 (never a plain cast: out of range is undefined
// behaviour in C++).
#include <cmath>

#include "rt/Types.h"

namespace rt {

inline Int toInt(Float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<Int>(v);
}

// Integer division and remainder that do not trap: x / 0 gives 0, and the most negative Int
// divided by -1 wraps.
inline Int idiv(Int a, Int b) {
    if (b == 0) return 0;
    if (b == -1) return static_cast<Int>(0u - static_cast<UInt>(a));
    return a / b;
}
inline Int imod(Int a, Int b) {
    if (b == 0 || b == -1) return 0;
    return a % b;
}

}  // namespace rt
