#pragma once
// One parabolic arc of the sweep's beach line.
#include "g2d/col/_Voronoi/RBNode.h"

namespace g2d::col {
class Edge;
class Point;
}  // namespace g2d::col

namespace g2d::col::_Voronoi {

class CircleEvent;

class Beachsection : public RBNode<Beachsection> {
public:
    Point* point = nullptr;              // the arc's site
    Edge* edge = nullptr;                // the edge traced by the arc's left break point
    CircleEvent* circleEvent = nullptr;  // the pending collapse of the arc, if any
};

}  // namespace g2d::col::_Voronoi
