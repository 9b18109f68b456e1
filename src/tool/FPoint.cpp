#include "tool/FPoint.h"

#include <cmath>

#include "binser/SavedClass.h"

namespace tool {

rt::Float FPoint::magnitude() const { return std::sqrt(x * x + y * y); }

FPoint* FPoint::normalize() {
    rt::Float m = magnitude();
    if (m > 0) {
        x /= m;
        y /= m;
    }
    return this;
}

}  // namespace tool

template <class V>
void tool::FPoint::visitFields(V& v) {
    v(u"x", x);
    v(u"y", y);
}
VV_CLASS(tool::FPoint);
