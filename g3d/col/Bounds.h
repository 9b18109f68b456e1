#pragma once
// An axis-aligned box; a new box is empty (minima above maxima). Used for the bounds of
// primitives, the orthographic volume of a camera and the shadow volume of a light.
#include "g3d/col/Collider.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d::col {

class Ray;

class Bounds : public Collider {
public:
    Bounds() = default;

    // A box with a minimum above its maximum on some axis holds no point.
    bool isEmpty() const { return xMin > xMax || yMin > yMax || zMin > zMax; }

    // The ray parameter where the ray enters the box (negative when the origin is inside or the
    // box lies behind), or -1 when the ray's line misses it. An empty box and a ray without
    // direction never hit; a ray running along a face counts as touching it.
    rt::Float rayIntersection(const Ray* ray) const;
    rt::Float rayIntersection(const Ray* ray, bool bestMatch) const override { return rayIntersection(ray); }
    // This box becomes the overlap of a and b (empty when they do not meet); a or b may be this.
    void intersection(const Bounds* a, const Bounds* b);
    // Scales each half-extent by v about the box's centre.
    void scaleCenter(rt::Float v);

    rt::Float xMin = 1e20;
    rt::Float xMax = -1e20;
    rt::Float yMin = 1e20;
    rt::Float yMax = -1e20;
    rt::Float zMin = 1e20;
    rt::Float zMax = -1e20;
};

}  // namespace g3d::col
