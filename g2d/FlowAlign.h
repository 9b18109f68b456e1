#pragma once
// Where a flow puts a child inside the room its line or column leaves. Horizontal placement
// knows Right and Middle (anything else is left), vertical placement knows Bottom and Middle
// (anything else is top), so one value serves both axes.
#include "rt/Types.h"

namespace g2d {

enum class FlowAlign : rt::Int {
    Top,
    Left,
    Right,
    Middle,
    Bottom,
};

}  // namespace g2d
