#pragma once
// Colour arithmetic on 0xRRGGBB integers through the HSV model: brighten, shift hue, cap
// saturation and value, blend.
#include "rt/Types.h"

namespace libs::misc {

// A colour as three channels, each 0 to 255.
struct Rgb {
    rt::Int r = 0;
    rt::Int g = 0;
    rt::Int b = 0;
    bool operator==(const Rgb&) const = default;
};

class Color {
public:
    static constexpr Rgb WHITE{255, 255, 255};

    // -- on channels --
    // Raises the HSV value by delta; brightening past white drains the saturation instead.
    static Rgb brightness(Rgb c, rt::Float delta);
    // Moves the hue by delta, clamped to 0 .. 1 (not wrapped); greys are unchanged.
    static Rgb hue(Rgb c, rt::Float delta);

    // -- on 0xRRGGBB --
    static rt::Int brightnessInt(rt::Int c, rt::Float delta);
    // Limits saturation and value (0 to 1) to the given maxima.
    static rt::Int capInt(rt::Int c, rt::Float maxS, rt::Float maxV);
    // Per channel, rounded halves away from zero. Red is everything above bit 16 (an alpha byte
    // would come along), and the result is not masked.
    static rt::Int interpolateInt(rt::Int a, rt::Int b, rt::Float t);
};

}  // namespace libs::misc
