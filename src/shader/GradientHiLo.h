#pragma once
// Maps a sprite's luminance onto a two-colour gradient, blended in by scale.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace shader {

class GradientHiLo : public gsl::Shader {
public:
    GradientHiLo(rt::Int loColor, rt::Int hiColor, rt::Float scale = 1);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::Vector* loColor__ = new g3d::Vector();
    g3d::Vector* hiColor__ = new g3d::Vector();
    double scale__ = 0;
};

}  // namespace shader
