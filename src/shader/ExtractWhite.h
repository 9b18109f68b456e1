#pragma once
// Full-screen pass keeping only near-white pixels (red, green and blue above 0.8), opaque;
// everything else becomes transparent black.
#include "g3d/shader/ScreenShader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class ExtractWhite : public g3d::shader::ScreenShader {
public:
    ExtractWhite();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;

    // Parameters after the ancestor's, in parameter order.
    g3d::mat::Texture* texture__ = nullptr;
};

}  // namespace shader
