#pragma once
// Eats holes into a sprite: the map's red, read at the sprite's own coordinates, scales its
// alpha; with useGlow the border of a hole turns magenta, the glow shader's default key.
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class Consume : public gsl::Shader {
public:
    Consume(g3d::mat::Texture* map, bool useGlow);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::mat::Texture* map__ = nullptr;
    double useGlow__ = 0;   // 1 or 0
};

}  // namespace shader
