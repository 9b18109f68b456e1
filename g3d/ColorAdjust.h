#pragma once
// A colour adjustment for Matrix::adjustColor: each part applies only when present.
#include <optional>

#include "rt/Types.h"

namespace g3d {

struct ColorAdjust {
    // A blend towards a colour.
    struct Gain {
        rt::Int color = 0;    // 0xRRGGBB
        rt::Float alpha = 0;  // 0 keeps the colour, 1 gives the gain colour
    };
    std::optional<rt::Float> hue;         // radians
    std::optional<rt::Float> saturation;  // -1 grey .. 0 unchanged
    std::optional<rt::Float> lightness;   // added to red, green and blue
    std::optional<rt::Float> contrast;    // 0 unchanged
    std::optional<Gain> gain;
};

}  // namespace g3d
