#pragma once
// A closed rectilinear outline: vertices in order of travel, joined by axis-aligned edges (the
// last back to the first). Two vertices may share a position when the outline passes a saddle
// twice.
#include "libs/tilemap/Vertex.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::tilemap {

class Segment;

class Polygon : public rt::Object {
public:
    explicit Polygon(rt::Array<Vertex*>* vertices = nullptr);

    // Built on the first call and then the same list (and segment objects) every time; edge i
    // joins vertex i - 1 (the last one for i = 0) to vertex i.
    rt::Array<Segment*>* getEdges();
    // Clockwise on screen (y down); an empty outline is not.
    bool isClockwise() const;
    // How deeply this outline's first vertex lies inside other: the mean of the four ray
    // distances to other's edges, truncated; -1 when a ray escapes. Fails on an empty outline.
    rt::Int inclusionScore(Polygon* other);

    rt::Array<Vertex*>* vertices = nullptr;
    rt::Array<Segment*>* edgeCache = nullptr;
};

}  // namespace libs::tilemap
