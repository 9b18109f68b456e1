#pragma once
// Replaces the pixel colour through a 4 x 4 colour matrix, the colour taken as a row vector:
// red, green and blue from (r, g, b, 1) x matrix, alpha from (r, g, b, a) x matrix. Drawables
// carry it for their colour matrix and colour adjustments.
#include "g3d/Matrix.h"
#include "gsl/Shader.h"

namespace g3d::shader {

class ColorMatrix : public gsl::Shader {
public:
    // The matrix loaded from `values` (_11 .. _44 in row order) when given, else the identity.
    explicit ColorMatrix(rt::Array<rt::Float>* values = nullptr);
    // The given matrix, shared, not copied.
    explicit ColorMatrix(g3d::Matrix* matrix);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    g3d::Matrix* matrix__ = new g3d::Matrix();
};

}  // namespace g3d::shader
