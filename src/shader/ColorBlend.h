#pragma once
// Blends a sprite's colour towards one colour by a factor.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace shader {

class ColorBlend : public gsl::Shader {
public:
    ColorBlend(rt::Int color = 0, rt::Float factor = 0);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::Vector* color__ = new g3d::Vector();
    double factor__ = 0;
};

}  // namespace shader
