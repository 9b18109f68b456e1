#pragma once
// A pending collapse of an arc: when the sweep line reaches the bottom of the circle through
// the arc's site and its two neighbours' sites, the arc vanishes and a vertex is born at the
// circle's centre.
#include "g2d/col/_Voronoi/RBNode.h"
#include "rt/Types.h"

namespace g2d::col {
class Point;
}

namespace g2d::col::_Voronoi {

class Beachsection;

class CircleEvent : public RBNode<CircleEvent> {
public:
    Point* point = nullptr;       // site of the collapsing arc
    Beachsection* arc = nullptr;  // the collapsing arc
    rt::Float x = 0;              // the event's position: bottom of the circle
    rt::Float y = 0;
    rt::Float ycenter = 0;  // y of the circle's centre
};

}  // namespace g2d::col::_Voronoi
