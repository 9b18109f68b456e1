#pragma once
// Full-screen view of a packed depth texture as grey.
#include "g3d/shader/ScreenShader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class DebugDepth : public g3d::shader::ScreenShader {
public:
    DebugDepth();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;

    // Parameters after the ancestor's, in parameter order.
    g3d::mat::Texture* texture__ = nullptr;
};

}  // namespace shader
