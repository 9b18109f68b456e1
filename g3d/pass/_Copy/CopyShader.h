#pragma once
// The copy pass's shader: the texture read at the quad's uv.
#include "g3d/shader/ScreenShader.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::pass::_Copy {

class CopyShader : public g3d::shader::ScreenShader {
public:
    CopyShader();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters after flipY, in parameter order.
    g3d::mat::Texture* texture__ = nullptr;
};

}  // namespace g3d::pass::_Copy
