#pragma once
// Overlap of two 2D hit shapes of the scene graph (discs and axis-aligned boxes); the touch
// controls use it to find the buttons a moving finger covers. Any other object never overlaps.
#include "rt/Object.h"

namespace tool {

class CollideUtils {
public:
    // Symmetric in its arguments. Touching discs do not overlap; touching boxes do.
    static bool collide(rt::Object* a, rt::Object* b);
};

}  // namespace tool
