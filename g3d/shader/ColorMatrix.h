#pragma once
// Replaces the pixel colour through a 4 x 4 colour matrix, the colour taken as a row vector:
// red, green and blue from (r, g, b, 1) x matrix, alpha from (r, g, b, a) x matrix. Drawables
// carry it for their colour matrix and colour adjustments.
#include "g3d/Matrix.h"
#include "gsl/Shader.h"

namespace g3d::shader {

class ColorMatrix : public gsl::Shader {
public:
    // The identity when no matrix is given.
    explicit ColorMatrix(g3d::Matrix* matrix = nullptr);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    g3d::Matrix* matrix__ = nullptr;
};

}  // namespace g3d::shader
