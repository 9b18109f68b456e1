#pragma once
// How a texture samples between mip levels.
#include "rt/Types.h"

namespace g3d::mat {

// Constructor order is the index stored in bit sets and state words.
enum class MipMap : rt::Int {
    None,
    Nearest,
    Linear,
};

}  // namespace g3d::mat
