#pragma once
// A point of a graphics path, with the outline colour that was current when it was added: an
// outline changes colour point by point when the line style changes between points.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d::_Graphics {

class GPoint : public rt::Object {
public:
    GPoint(rt::Float x, rt::Float y, rt::Float r, rt::Float g, rt::Float b, rt::Float a)
        : x(x), y(y), r(r), g(g), b(b), a(a) {}

    rt::Float x = 0;  // local pixels
    rt::Float y = 0;
    rt::Float r = 0;  // outline colour, 0..1
    rt::Float g = 0;
    rt::Float b = 0;
    rt::Float a = 0;
};

}  // namespace g2d::_Graphics
