#pragma once
// Multiplies the pixel by a texture read at the vertex uv (or adds it); can discard texels under
// an alpha threshold and scale the specular colour by the texel's alpha.
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::shader {

class Texture : public gsl::Shader {
public:
    explicit Texture(g3d::mat::Texture* texture);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    bool additive__ = false;
    bool killAlpha__ = false;
    bool specularAlpha__ = false;
    rt::Float killAlphaThreshold__ = 0.5;   // 0 .. 1
    g3d::mat::Texture* texture__ = nullptr;
};

}  // namespace g3d::shader
