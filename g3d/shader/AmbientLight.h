#pragma once
// The ambient term of the mesh lighting, per vertex or per pixel as the global
// global.perPixelLighting says. Multiplicative: colour x (ambient + (1 - ambient) x light);
// additive: the light starts at the ambient colour and is applied as it is.
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::shader {

class AmbientLight : public gsl::Shader {
public:
    AmbientLight();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    bool additive__ = false;
};

}  // namespace g3d::shader
