#pragma once
// How a texture samples between texels.
#include "rt/Types.h"

namespace g3d::mat {

// Constructor order is the index stored in bit sets and state words.
enum class Filter : rt::Int {
    Nearest,
    Linear,
};

}  // namespace g3d::mat
