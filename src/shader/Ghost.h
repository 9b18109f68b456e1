#pragma once
// A ghostly look: a pale blue body shaded by the sprite's normal map, 70 % opaque, keeping
// magenta key pixels as they are.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class Ghost : public gsl::Shader {
public:
    Ghost(g3d::mat::Texture* inputTexture, g3d::mat::Texture* normalTexture);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::mat::Texture* inputTexture__ = nullptr;
    g3d::mat::Texture* normalTexture__ = nullptr;
    g3d::Vector* pixelUVScale__ = new g3d::Vector();   // 1 / size of the input texture; unused by the program
};

}  // namespace shader
