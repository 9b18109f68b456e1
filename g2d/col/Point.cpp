#include "g2d/col/Point.h"

#include <cmath>

#include "gcore/Math.h"

namespace g2d::col {

Point* Point::normalize() {
    rt::Float k = x * x + y * y;
    if (k < 1e-10) {
        x = y = 0;
    } else {
        k = 1 / std::sqrt(k);
        x *= k;
        y *= k;
    }
    return this;
}

rt::String Point::toString() const {
    return u"{" + rt::String::ofFloat(gcore::Math::fmt(x)) + u"," + rt::String::ofFloat(gcore::Math::fmt(y)) + u"}";
}

}  // namespace g2d::col
