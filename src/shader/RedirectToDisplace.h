#pragma once
// Sends a sprite to the displacement buffer instead of the colour output, and out of the
// reflections and the light scattering.
#include "gsl/Shader.h"

namespace shader {

class RedirectToDisplace : public gsl::Shader {
public:
    RedirectToDisplace();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
};

}  // namespace shader
