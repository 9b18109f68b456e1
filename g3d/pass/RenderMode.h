#pragma once
// How a shadow map is made: not at all, once for static casters, every frame, or both merged.
#include "rt/Types.h"

namespace g3d::pass {

enum class RenderMode : rt::Int { None, Static, Dynamic, Mixed };

}  // namespace g3d::pass
