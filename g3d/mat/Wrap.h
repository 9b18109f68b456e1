#pragma once
// What a texture gives outside 0..1.
#include "rt/Types.h"

namespace g3d::mat {

// Constructor order is the index stored in bit sets and state words.
enum class Wrap : rt::Int {
    Clamp,
    Repeat,
};

}  // namespace g3d::mat
