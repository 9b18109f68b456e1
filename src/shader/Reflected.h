#pragma once
// Gives a reflected sprite its depth between the rows of the reflection plane ("reflectPlane").
#include "gsl/Shader.h"

namespace shader {

class Reflected : public gsl::Shader {
public:
    explicit Reflected(rt::Float reflectY = 0);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    double reflectY__ = 0;
};

}  // namespace shader
