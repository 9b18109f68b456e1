#pragma once
// The region of a Voronoi diagram closer to one site than to any other, inside the box the
// diagram was computed for. Its boundary is the list of its half-edges, in turning order.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d::col {

class Halfedge;
class Point;

class Cell : public rt::Object {
public:
    // The box of a cell's corners.
    struct Bbox {
        rt::Float x = 0;
        rt::Float y = 0;
        rt::Float width = 0;
        rt::Float height = 0;
    };

    Cell(rt::Int id = 0, Point* point = nullptr) : id(id), point(point) {}

    // Drops the half-edges whose edge was clipped away and sorts the rest into turning order;
    // the number left.
    rt::Int prepare();
    // The box of the half-edges' start points (infinite for a cell with none).
    Bbox getBbox() const;
    // 1 when (x, y) is inside the cell, 0 on its boundary, -1 outside.
    rt::Int pointIntersection(rt::Float x, rt::Float y) const;
    // Descending angle first: counter-clockwise on screen.
    static rt::Int sortByAngle(Halfedge* a, Halfedge* b);

    rt::Int id = 0;  // index in the diagram's cells
    Point* point = nullptr;  // the site
    rt::Array<Halfedge*>* halfedges = new rt::Array<Halfedge*>();
    bool closeMe = false;  // the boundary may have gaps to close along the box
};

}  // namespace g2d::col
