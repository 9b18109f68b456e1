#pragma once
// Keeps a sprite out of the reflections.
#include "gsl/Shader.h"

namespace shader {

class ReflectIgnored : public gsl::Shader {
public:
    ReflectIgnored();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
};

}  // namespace shader
