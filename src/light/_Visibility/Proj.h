#pragma once
// Where the shadow cast by a wall end lands: on another wall or on the range circle.
#include "light/_Visibility/IPoint.h"

namespace light {
class Wall;
}

namespace light::_Visibility {

class Proj : public IPoint {
public:
    explicit Proj(rt::Float x = 0, rt::Float y = 0) : IPoint(x, y) {}

    light::Wall* wall = nullptr;  // the wall it landed on; null on the range circle
};

}  // namespace light::_Visibility
