#pragma once
// The component-wise minimum, or maximum when isMax, of two textures read at the same place.
#include "g3d/shader/ScreenShader.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::shader {

class MinMaxShader : public ScreenShader {
public:
    MinMaxShader();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters after flipY, in parameter order.
    g3d::mat::Texture* texA__ = nullptr;
    g3d::mat::Texture* texB__ = nullptr;
    bool isMax__ = false;   // constant
};

}  // namespace g3d::shader
