#pragma once
// The engine's 4-component vector, also an RGBA colour with components 0..1.
#include "rt/Object.h"

namespace g3d {

class Vector : public rt::Object {
public:
    explicit Vector(double x = 0, double y = 0, double z = 0, double w = 1) : x(x), y(y), z(z), w(w) {}

    // Scales x, y, z to length 1 (all 0 when nearly 0); w is unchanged.
    void normalize();

    double x = 0;
    double y = 0;
    double z = 0;
    double w = 1;
};

}  // namespace g3d
