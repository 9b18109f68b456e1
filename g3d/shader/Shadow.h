#pragma once
// Darkens the pixel toward shadow.color where the published shadow map holds a depth nearer to
// the light than the pixel: the shade falls off exponentially with the depth difference.
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::shader {

class Shadow : public gsl::Shader {
public:
    Shadow();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;
};

}  // namespace g3d::shader
