#pragma once
// What a stencil test does to the stencil value.
#include "rt/Types.h"

namespace g3d::mat {

// Constructor order is the index stored in bit sets and state words.
enum class StencilOp : rt::Int {
    Keep,
    Zero,
    Replace,
    Increment,
    IncrementWrap,
    Decrement,
    DecrementWrap,
    Invert,
};

}  // namespace g3d::mat
