#pragma once
// A 2 x 3 affine transform: (px, py) goes to (px * a + py * c + x, px * b + py * d + y).
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d::col {

class Matrix : public rt::Object {
public:
    // The identity.
    Matrix() = default;

    rt::Float a = 1;
    rt::Float b = 0;
    rt::Float c = 0;
    rt::Float d = 1;
    rt::Float x = 0;
    rt::Float y = 0;
};

}  // namespace g2d::col
