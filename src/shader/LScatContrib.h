#pragma once
// Sets how much of a sprite's alpha occludes the scattered light.
#include "gsl/Shader.h"

namespace shader {

class LScatContrib : public gsl::Shader {
public:
    explicit LScatContrib(rt::Float value = 0);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    double value__ = 0;
};

}  // namespace shader
