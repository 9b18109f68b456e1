#pragma once
// How a 2D drawable mixes with what is under it; a pass turns it into blend factors.
#include "rt/Types.h"

namespace g2d {

// Constructor order is the index stored in bit sets and state words.
enum class BlendMode : rt::Int {
    None,
    Alpha,
    Add,
    AlphaAdd,
    SoftAdd,
    Multiply,
    Erase,
    Screen,
    Sub,
    Max,
    Min,
};

}  // namespace g2d
