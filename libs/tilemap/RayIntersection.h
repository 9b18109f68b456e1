#pragma once
// Where a ray meets a segment: the segment, the hit point and the distance along the ray (cells).
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::tilemap {

class Segment;

class RayIntersection : public rt::Object {
public:
    RayIntersection() = default;
    void load(const RayIntersection* other) {
        seg = other->seg;
        x = other->x;
        y = other->y;
        dist = other->dist;
    }

    Segment* seg = nullptr;
    rt::Int x = 0;
    rt::Int y = 0;
    rt::Int dist = 0;
};

}  // namespace libs::tilemap
