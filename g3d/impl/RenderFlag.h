#pragma once
// Render settings a driver takes as numbers; the camera handedness decides which faces are culled.
#include "rt/Types.h"

namespace g3d::impl {

// Constructor order is the index stored in bit sets and state words.
enum class RenderFlag : rt::Int {
    CameraHandness,
};

}  // namespace g3d::impl
