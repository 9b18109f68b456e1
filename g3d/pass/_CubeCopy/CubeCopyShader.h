#pragma once
// Copies one face of a cube texture: the quad's uv, spread to -1 .. 1, is the direction
// (u, v, 1) x mat, whose rows orient the face.
#include "g3d/Matrix.h"
#include "g3d/shader/ScreenShader.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::pass::_CubeCopy {

class CubeCopyShader : public g3d::shader::ScreenShader {
public:
    CubeCopyShader();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters after flipY, in parameter order.
    g3d::mat::Texture* texture__ = nullptr;     // a cube texture
    g3d::Matrix* mat__ = new g3d::Matrix();      // face direction, rows of its 3 x 3 part
};

}  // namespace g3d::pass::_CubeCopy
