#pragma once
// Walks the outlines of a region with holes: the shape, then each hole.
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::tilemap {
class PiercedPolygon;
class Polygon;
}  // namespace libs::tilemap

namespace libs::tilemap::_PiercedPolygon {

class PiercedPolygonIterator : public rt::Object {
public:
    explicit PiercedPolygonIterator(PiercedPolygon* p) : p(p) {}
    bool hasNext() const;
    Polygon* next();

    PiercedPolygon* p = nullptr;
    rt::Int i = 0;
};

}  // namespace libs::tilemap::_PiercedPolygon
