#pragma once
// The shadow factor of a directional light's map, kept in the local 'shadow' for the light's own
// shading rather than applied to the colour.
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::shader {

class DirShadow : public gsl::Shader {
public:
    DirShadow();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    bool enable__ = false;
    g3d::mat::Texture* shadowMap__ = nullptr;
    gsl::Channel shadowMapChannel = gsl::Channel::Unknown;
    g3d::Matrix* shadowProj__ = new g3d::Matrix();
    rt::Float shadowPower__ = 0;
    rt::Float shadowBias__ = 0;
};

}  // namespace g3d::shader
