#pragma once
// A sphere: centre (x, y, z) and radius r. Used to cull lights against the camera's frustum and as
// a hit shape.
#include "g3d/col/Collider.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d::col {

class Ray;

class Sphere : public Collider {
public:
    Sphere(rt::Float x = 0, rt::Float y = 0, rt::Float z = 0, rt::Float r = 0) : x(x), y(y), z(z), r(r) {}

    // The ray parameter of the first crossing of the surface (negative when the origin is inside
    // or the sphere is behind), or -1 when the ray's line misses it. A ray without direction
    // misses.
    rt::Float rayIntersection(const Ray* ray) const;
    rt::Float rayIntersection(const Ray* ray, bool bestMatch) const override { return rayIntersection(ray); }

    rt::Float x = 0;
    rt::Float y = 0;
    rt::Float z = 0;
    rt::Float r = 0;
};

}  // namespace g3d::col
