#pragma once
// Colours a text with a cycle through the hues (about 1.05 s per turn), darkened by depth; dark
// pixels keep their colour.
#include "gsl/Shader.h"

namespace shader {

class NightcallText : public gsl::Shader {
public:
    NightcallText();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    double depth__ = 0;
};

}  // namespace shader
