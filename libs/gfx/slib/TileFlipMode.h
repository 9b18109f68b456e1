#pragma once
// How a library tile is mirrored around its pivot.
#include "rt/Types.h"

namespace libs::gfx::slib {

enum class TileFlipMode : rt::Int { None, FlipX, FlipY, FlipXY };

}  // namespace libs::gfx::slib
