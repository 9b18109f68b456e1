#pragma once
// A plane n . p = d; a point p is on its positive side when n . p - d >= 0. The frustum keeps its
// planes normalised so that n . p - d is a distance.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d::col {

class Plane : public rt::Object {
public:
    Plane(rt::Float nx = 0, rt::Float ny = 0, rt::Float nz = 0, rt::Float d = 0) : nx(nx), ny(ny), nz(nz), d(d) {}

    void set(rt::Float nx, rt::Float ny, rt::Float nz, rt::Float d);
    // Divides all four values by the length of the normal (a zero normal is left as it is).
    void normalize();
    // n . p - d: the signed distance of a point once the plane is normalised.
    rt::Float distance(rt::Float x, rt::Float y, rt::Float z) const { return nx * x + ny * y + nz * z - d; }

    rt::Float nx = 0;
    rt::Float ny = 0;
    rt::Float nz = 0;
    rt::Float d = 0;
};

}  // namespace g3d::col
