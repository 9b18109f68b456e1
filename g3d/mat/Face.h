#pragma once
// Which faces a pass culls.
#include "rt/Types.h"

namespace g3d::mat {

// Constructor order is the index stored in bit sets and state words.
enum class Face : rt::Int {
    None,
    Back,
    Front,
    Both,
};

}  // namespace g3d::mat
