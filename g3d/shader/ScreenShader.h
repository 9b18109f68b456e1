#pragma once
// The shader of a full-screen quad: the quad's clip-space corners pass through unchanged (Y
// turned over by flipY when drawing into a texture on a bottom-left-origin driver), the local
// calculatedUV is the quad's uv and whatever a subclass leaves in pixelColor is the output.
// Subclasses' programs repeat this one and add their own fragment code.
#include "gsl/Shader.h"

namespace g3d::shader {

class ScreenShader : public gsl::Shader {
public:
    ScreenShader();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    double flipY__ = 0;   // 1 or -1, set before each draw
};

}  // namespace g3d::shader
