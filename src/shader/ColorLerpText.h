#pragma once
// Colours a text between two colours at lerpPos (animated by the caller); dark pixels (glyph
// outlines and shadows) keep their colour.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace shader {

class ColorLerpText : public gsl::Shader {
public:
    explicit ColorLerpText(rt::Int base = 0xFF0000, rt::Int end = 0xFFFFFF);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::Vector* baseColor__ = new g3d::Vector();
    g3d::Vector* endColor__ = new g3d::Vector();
    double lerpPos__ = 0;
};

}  // namespace shader
