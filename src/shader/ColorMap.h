#pragma once
// Palette lookup: the sprite's red and green channels are coordinates into a palette texture;
// alpha is unchanged.
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class ColorMap : public gsl::Shader {
public:
    explicit ColorMap(g3d::mat::Texture* map);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::mat::Texture* map__ = nullptr;
};

}  // namespace shader
