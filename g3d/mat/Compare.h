#pragma once
// Depth and stencil test functions.
#include "rt/Types.h"

namespace g3d::mat {

// Constructor order is the index stored in bit sets and state words.
enum class Compare : rt::Int {
    Always,
    Never,
    Equal,
    NotEqual,
    Greater,
    GreaterEqual,
    Less,
    LessEqual,
};

}  // namespace g3d::mat
