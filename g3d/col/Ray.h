#pragma once
// A ray: origin (px, py, pz) and direction (lx, ly, lz). Hit tests report the ray parameter t of
// the point origin + t x direction, so with a unit direction t is a distance.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d::col {

class Ray : public rt::Object {
public:
    Ray() = default;

    // A unit direction; one shorter than 1e-5 becomes zero.
    void normalize();

    rt::Float px = 0;
    rt::Float py = 0;
    rt::Float pz = 0;
    rt::Float lx = 0;
    rt::Float ly = 0;
    rt::Float lz = 0;
};

}  // namespace g3d::col
