#pragma once
// Makes a sprite receive the lights at a given depth instead of being self-lit.
#include "gsl/Shader.h"

namespace shader {

class DefLighted : public gsl::Shader {
public:
    explicit DefLighted(rt::Float depth = 0);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    double depth__ = 0;
};

}  // namespace shader
