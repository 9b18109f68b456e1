#pragma once
// What a graphics driver may support; asked through Driver::hasFeature.
#include "rt/Types.h"

namespace g3d::impl {

// Constructor order is the index stored in bit sets and state words.
enum class Feature : rt::Int {
    StandardDerivatives,
    FloatTextures,
    AllocDepthBuffer,
    HardwareAccelerated,
    MultipleRenderTargets,
    Queries,
    SRGBTextures,
    ShaderModel3,
    BottomLeftCoords,
    Wireframe,
};

}  // namespace g3d::impl
