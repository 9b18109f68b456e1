#pragma once
// Storage of a depth buffer; only the last one has a stencil.
#include "rt/Types.h"

namespace g3d::mat {

// Constructor order is the index stored in bit sets and state words.
enum class DepthFormat : rt::Int {
    Depth16,
    Depth24,
    Depth24Stencil8,
};

}  // namespace g3d::mat
