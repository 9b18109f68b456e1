#pragma once
// One side of a Voronoi edge as its cell sees it, oriented so that a cell's half-edges run
// counter-clockwise on screen from start point to end point.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d::col {

class Edge;
class Point;

class Halfedge : public rt::Object {
public:
    // The angle orders the cell's sides: towards the other site, or along a border edge
    // (no other site) turned a quarter.
    Halfedge(Edge* edge, Point* site, Point* other);

    // The edge's end points in the cell's turning order.
    Point* getStartpoint() const;
    Point* getEndpoint() const;

    Point* point = nullptr;  // the cell's site
    Edge* edge = nullptr;
    rt::Float angle = 0;  // radians
};

}  // namespace g2d::col
