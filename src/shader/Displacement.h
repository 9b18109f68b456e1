#pragma once
// Full-screen displacement: the scene read at uv moved by the unpacked normal of the
// displacement buffer times `displacement`; a move landing where the buffer holds nothing
// (blue 0) is cancelled.
#include "g3d/Vector.h"
#include "g3d/shader/ScreenShader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class Displacement : public g3d::shader::ScreenShader {
public:
    Displacement();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;

    // Parameters after the ancestor's, in parameter order.
    g3d::mat::Texture* texture__ = nullptr;   // the scene
    g3d::mat::Texture* normalMap__ = nullptr;   // the displacement buffer
    g3d::Vector* displacement__ = new g3d::Vector(0, 0);   // strength, in texture units
};

}  // namespace shader
