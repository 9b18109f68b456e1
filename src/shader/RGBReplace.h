#pragma once
// Replaces each colour channel of a sprite by a colour: red by colorR, green by colorG, blue by
// colorB, summed and scaled by power.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace shader {

class RGBReplace : public gsl::Shader {
public:
    explicit RGBReplace(rt::Int red = 0, rt::Int green = 0, rt::Int blue = 0);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::Vector* colorR__ = new g3d::Vector();
    g3d::Vector* colorG__ = new g3d::Vector();
    g3d::Vector* colorB__ = new g3d::Vector();
    double power__ = 1;
};

}  // namespace shader
