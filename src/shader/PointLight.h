#pragma once
// The light of a point light, drawn over its volume into the light accumulation: the normal and
// light depth of the frame's g-buffer ("light.gbuffer") at the pixel give a diffuse term,
// attenuated from decayStart x range out to range; pixels in front of the light's depth are
// discarded. The volume's vertex colour is the light's colour.
#include "gsl/Shader.h"

namespace shader {

class PointLight : public gsl::Shader {
public:
    PointLight();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    double range__ = 0;
    double decayStart__ = 0;   // share of range lit fully
    double decayPower__ = 1;
    double intensity__ = 1;
    double depth__ = 0;   // the light's own depth
};

}  // namespace shader
