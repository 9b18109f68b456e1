#pragma once
// A grey, petrified look: the luminance with a contrast around 0.5 and a brightness added.
#include "gsl/Shader.h"

namespace shader {

class Stone : public gsl::Shader {
public:
    Stone(rt::Float contrast = 0, rt::Float brightness = 0);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    double brightness__ = 0;   // the argument over 10
    double contrast__ = 0;   // the argument when positive, else 0
};

}  // namespace shader
