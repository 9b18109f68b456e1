#pragma once
// One edge of a Voronoi diagram: the part of the bisector between two sites that bounds both
// their cells, or a piece of the box's border closing one cell (no right site then).
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d::col {

class Cell;
class Point;

class Edge : public rt::Object {
public:
    // No end points until the sweep finds them.
    Edge(Point* lPoint = nullptr, Point* rPoint = nullptr) : lPoint(lPoint), rPoint(rPoint) {}

    rt::Int id = 0;           // index in the diagram's edges
    Point* lPoint = nullptr;  // site on the left of va -> vb
    Point* rPoint = nullptr;  // site on the right; none for a border edge
    Cell* lCell = nullptr;
    Cell* rCell = nullptr;
    Point* va = nullptr;  // end points
    Point* vb = nullptr;
};

}  // namespace g2d::col
