#pragma once
// A directional light into the light accumulation, from the screen's normals ("screen.normal").
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace shader {

class DirLight : public gsl::Shader {
public:
    DirLight();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::Vector* direction__ = new g3d::Vector();
};

}  // namespace shader
