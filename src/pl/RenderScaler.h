#pragma once
// The reduced-resolution setting: the game draws its 2D scene at `scale` times the screen's size
// and stretches the result over the screen (0.5 or 1; the title screen and the options set it).
#include "rt/Types.h"

namespace pl {

class RenderScaler {
public:
    static rt::Float scale;
};

}  // namespace pl
