#pragma once
// A half-line from a grid point in one of the four directions. A hit must lie at least one cell
// away: a segment that only touches the origin is not hit.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::tilemap {

class Segment;
class RayIntersection;

class Ray : public rt::Object {
public:
    // dir 0..3 (up, right, down, left); any other fails with "wrong direction".
    explicit Ray(rt::Int x = 0, rt::Int y = 0, rt::Int dir = 1);

    // The hit on seg, written into out when given (else a new record), or null.
    RayIntersection* intersects(Segment* seg, RayIntersection* out = nullptr) const;
    // The nearest hit among the segments; among equally near ones the first in the list.
    RayIntersection* rayCast(rt::Array<Segment*>* segments) const;

    rt::Int x = 0;
    rt::Int y = 0;
    rt::Int dir = 1;
    rt::Int dx = 1;
    rt::Int dy = 0;
};

}  // namespace libs::tilemap
