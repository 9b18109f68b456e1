#pragma once
// Two-tone directional shading of a normal-mapped sprite: pixels facing away from the light
// direction ("light.dirVec") take the shadow colour ("light.shadowColor"), with a floor of 0.33.
#include "gsl/Shader.h"

namespace shader {

class DirLighted : public gsl::Shader {
public:
    DirLighted();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
};

}  // namespace shader
