#pragma once
// Applies the fog of war: the element's alpha times the red of the fog-of-war texture.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class FowApply : public gsl::Shader {
public:
    explicit FowApply(g3d::mat::Texture* texture);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::mat::Texture* texture__ = nullptr;
    g3d::Vector* uvScale__ = new g3d::Vector(1, 1);
    g3d::Vector* uvDelta__ = new g3d::Vector(0, 0);
};

}  // namespace shader
