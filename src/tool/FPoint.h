#pragma once
// A point or vector in level pixels, with the few vector operations movers and chains need.
// Saved by reference (its coordinates as 32-bit floats).
#include "binser/Serializable.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace tool {

class FPoint : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    FPoint() = default;
    FPoint(rt::Float x, rt::Float y) : x(x), y(y) {}

    // -- vector operations --
    rt::Float magnitude() const;
    // Scales to length 1; a zero vector stays zero. Answers this point.
    FPoint* normalize();
    void scale(rt::Float f) {
        x *= f;
        y *= f;
    }
    rt::Float dot(const FPoint* p) const { return x * p->x + y * p->y; }

    rt::Float x = 0;
    rt::Float y = 0;
};

}  // namespace tool
