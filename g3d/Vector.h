#pragma once
// A 4-component vector, also an RGBA colour with components 0..1. Shared by reference: a
// drawable's colour and the shader parameter that reads it are the same object.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d {

class Vector : public rt::Object {
public:
    Vector(rt::Float x = 0, rt::Float y = 0, rt::Float z = 0, rt::Float w = 1) : x(x), y(y), z(z), w(w) {}

    void set(rt::Float x, rt::Float y, rt::Float z, rt::Float w = 1) {
        this->x = x;
        this->y = y;
        this->z = z;
        this->w = w;
    }
    // Scales x, y, z to length 1 (all 0 when shorter than 1e-5); w is left alone.
    Vector* normalize();

    rt::Float x = 0;
    rt::Float y = 0;
    rt::Float z = 0;
    rt::Float w = 1;
};

}  // namespace g3d
