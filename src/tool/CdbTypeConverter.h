#pragma once
// Turns data-sheet values into the records the glow and colour-swap shaders read. Bad data never
// throws here: it is logged, and what could be built is returned.
#include "NoiseTexture.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Types.h"

namespace shader {
class ColorSwapData;
class GlowData;
}  // namespace shader

namespace tool {

class CdbTypeConverter {
public:
    // One glow record per row of value.glowData, in order; none when the list is absent. A value
    // of the wrong kind (or no value) is logged as an error, and the records built so far are
    // returned.
    static rt::Array<shader::GlowData*>* getGlowData(const rt::Dyn& value);
    // One swap per row of row.colorSwaps; none when the list is absent.
    static rt::Array<shader::ColorSwapData*>* getColorSwapData(const rt::Dyn& row);
    // 0 PerlinNoise, 1 RgbCloud, 2 RgbNoise, 3 DarknessCloud, 4 DarknessScreenEffect; other
    // numbers give RgbCloud.
    static NoiseTexture convertNoiseTextureEnum(rt::Int value);
};

}  // namespace tool
