#pragma once
// Scales the specular colour by a texture's colour at the texture coordinate.
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::shader {

class SpecularTexture : public gsl::Shader {
public:
    explicit SpecularTexture(g3d::mat::Texture* texture);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::mat::Texture* texture__ = nullptr;
};

}  // namespace g3d::shader
