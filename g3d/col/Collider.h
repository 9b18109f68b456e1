#pragma once
// A shape that a ray can be tested against: what a 3D interactive object is hit through.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d::col {

class Ray;

class Collider : public rt::Object {
public:
    // The ray parameter of the hit, negative for none. bestMatch asks a compound shape for its
    // nearest part rather than the first one found.
    virtual rt::Float rayIntersection(const Ray* ray, bool bestMatch) const = 0;
};

}  // namespace g3d::col
