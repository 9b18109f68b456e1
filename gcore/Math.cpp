#include "gcore/Math.h"

#include <cmath>

#include "rt/Num.h"

namespace gcore {

rt::Float Math::fmt(rt::Float v) {
    bool neg = v < 0;
    rt::Float w = std::fabs(v);
    if (std::isnan(w) || std::isinf(w)) return w;
    rt::Int digits = rt::toInt(4 - std::log(w) / std::log(10.0));
    if (digits < 1)
        digits = 1;
    else if (digits >= 10)
        return 0;
    rt::Float e = std::pow(10.0, digits);
    rt::Float i = std::floor(w * e + 0.49999);
    if (neg) i = -i;
    return i / e;
}

}  // namespace gcore
