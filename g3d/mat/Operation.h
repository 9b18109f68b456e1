#pragma once
// Blend equations of a pass.
#include "rt/Types.h"

namespace g3d::mat {

// Constructor order is the index stored in bit sets and state words.
enum class Operation : rt::Int {
    Add,
    Sub,
    ReverseSub,
    Min,
    Max,
};

}  // namespace g3d::mat
