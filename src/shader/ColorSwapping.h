#pragma once
// Hue swaps: pixels whose texture colour is near a source colour (in hue, saturation and
// value, within the entry's tolerance) take the target's hue, and their saturation and value
// scaled by target over source, so the shading is kept. Up to MAX_COLORS_COUNT entries, each
// seeing the result of the ones before it. The program is ColorSwapping.gsl beside this file.
#include <optional>

#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace shader {

// One swap: colours as 0xAARRGGBB integers (given as 0xRRGGBB; made opaque when applied).
class ColorSwapData : public rt::Object {
public:
    rt::Int source = 0;
    rt::Int target = 0;
    std::optional<rt::Float> tolerance;   // absent: the entry never matches
};

class ColorSwapping : public gsl::Shader {
public:
    static constexpr rt::Int MAX_COUNT = 16;

    explicit ColorSwapping(rt::Array<ColorSwapData*>* data = nullptr);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Replaces the entries; beyond MAX_COUNT they are logged and cut. The caller's records get
    // their colours made opaque.
    void setColorsData(rt::Array<ColorSwapData*>* data);

    // Parameters, in parameter order.
    rt::Int MAX_COLORS_COUNT__ = MAX_COUNT;                                   // constant below 256
    rt::Int colorsCount__ = 0;
    rt::Array<g3d::Vector*>* sources__ = new rt::Array<g3d::Vector*>();
    rt::Array<g3d::Vector*>* targets__ = new rt::Array<g3d::Vector*>();       // w: the tolerance
};

}  // namespace shader
