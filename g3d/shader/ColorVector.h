#pragma once
// The colour vector of a 32-bit 0xAARRGGBB integer, each channel over 255: what the shaders
// that take a colour argument keep as their parameter.
#include "g3d/Vector.h"

namespace g3d::shader {

inline g3d::Vector* colorVector(rt::Int color) {
    auto c = static_cast<rt::UInt>(color);
    return new g3d::Vector(((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                           (c >> 24) / 255.0);
}

}  // namespace g3d::shader
