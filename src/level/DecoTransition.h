#pragma once
// A strip along a wall face into which the level display draws the passage from wall to
// background: cell bounds (max exclusive) and the direction the strip extends from the edge.
#include "Direction.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace level {

class DecoTransition : public rt::Object {
public:
    DecoTransition(rt::Int xmin, rt::Int xmax, rt::Int ymin, rt::Int ymax, Direction dir)
        : xmin(xmin), xmax(xmax), ymin(ymin), ymax(ymax), dir(dir) {}

    rt::Int xmin = 0;
    rt::Int xmax = 0;
    rt::Int ymin = 0;
    rt::Int ymax = 0;
    Direction dir = Direction::Up;
};

}  // namespace level
