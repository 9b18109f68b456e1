#pragma once
// Fades a label with the fog of war at its anchor: one fixed read of the fog-of-war texture
// scales the alpha of the whole element.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class FowText : public gsl::Shader {
public:
    explicit FowText(g3d::mat::Texture* texture);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::mat::Texture* texture__ = nullptr;
    g3d::Vector* uv__ = new g3d::Vector(0, 0);   // where the label reads the fog
};

}  // namespace shader
