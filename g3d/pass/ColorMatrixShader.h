#pragma once
// A texture's colours times a 4 x 4 matrix (row vector on the left; without useAlpha the
// colour enters with alpha 1, so the fourth row is an offset). With a mask, the mask's value
// k, read at an affine transform of the uv, mixes between the matrix's result and the plain
// colour (or a second matrix's result): k = 0 gives the first matrix unless maskInvert.
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/shader/ScreenShader.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::pass {

class ColorMatrixShader : public g3d::shader::ScreenShader {
public:
    ColorMatrixShader();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters after flipY, in parameter order.
    g3d::mat::Texture* texture__ = nullptr;
    g3d::Matrix* matrix__ = new g3d::Matrix();
    bool useAlpha__ = false;          // constant: the source alpha enters the product
    bool useMask__ = false;           // constant
    bool maskInvert__ = false;        // constant: k = 1 gives the first matrix
    bool hasSecondMatrix__ = false;   // constant: the masked-out colour goes through matrix2
    g3d::Matrix* matrix2__ = new g3d::Matrix();
    g3d::mat::Texture* mask__ = nullptr;
    g3d::Vector* maskMatA__ = new g3d::Vector();   // mask u = dot((u, v, 1), maskMatA)
    g3d::Vector* maskMatB__ = new g3d::Vector();   // mask v = dot((u, v, 1), maskMatB)
    double maskPower__ = 0;
    g3d::Vector* maskChannel__ = new g3d::Vector();   // weights of the mask's channels
};

}  // namespace g3d::pass
