#pragma once
// Engine-wide defaults that materials and the driver read.
#include "rt/Types.h"

namespace g3d::mat {

class Defaults {
public:
    // Alpha below which the texture shader discards a pixel when asked to.
    static inline rt::Float defaultKillAlphaThreshold = 0.5;
    // ARGB colour a missing 2D texture is drawn with: a loud colour, so that it is noticed.
    static inline rt::Int loadingTextureColor = static_cast<rt::Int>(0xFFFF00FF);
};

}  // namespace g3d::mat
