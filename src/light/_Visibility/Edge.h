#pragma once
// One end of a wall as a light sees it during one polygon build: its angle and distance from
// the light, whether it was pulled onto the range circle, and where its shadow lands.
#include "light/_Visibility/IPoint.h"
#include "light/_Visibility/Proj.h"

namespace light {
class Wall;
}

namespace light::_Visibility {

class Edge : public IPoint {
public:
    explicit Edge(light::Wall* wall) : wall(wall), proj(new Proj(0, 0)) {}

    Edge* next = nullptr;              // next edge of the build's working list
    light::Wall* wall = nullptr;       // the wall this is an end of
    light::Wall* nextWall = nullptr;   // another wall ending at the same point, when merged
    rt::Float angle = 0;               // radians, from atan2, in (-pi, pi]
    bool onCircle = false;             // moved onto the range circle
    rt::Float distSq = 0;              // squared distance to the light
    Proj* proj = nullptr;              // the shadow projection
    bool hasProj = false;              // the lit region continues behind this point
    bool begin = false;                // the wall starts here, in increasing angle
};

}  // namespace light::_Visibility
