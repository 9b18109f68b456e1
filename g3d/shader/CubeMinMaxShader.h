#pragma once
// The component-wise minimum, or maximum when isMax, of two cube maps read in the same direction:
// (2 x uv - 1, 1) x mat, the matrix picking the face.
#include "g3d/Matrix.h"
#include "g3d/shader/ScreenShader.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::shader {

class CubeMinMaxShader : public ScreenShader {
public:
    CubeMinMaxShader();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters after flipY, in parameter order.
    g3d::mat::Texture* texA__ = nullptr;
    g3d::mat::Texture* texB__ = nullptr;
    bool isMax__ = false;   // constant
    g3d::Matrix* mat__ = new g3d::Matrix();   // face direction, rows of its 3 x 3 part
};

}  // namespace g3d::shader
