#pragma once
// Bends the pixel normal by a tangent-space normal map read at the texture coordinate.
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::shader {

class NormalMap : public gsl::Shader {
public:
    explicit NormalMap(g3d::mat::Texture* texture);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::mat::Texture* texture__ = nullptr;
};

}  // namespace g3d::shader
