#pragma once
// Dissolves a sprite: pixels whose noise red is at or below sTime / 10 are discarded, so sTime
// from 0 to 10 takes the whole sprite away. The noise must wrap in repeat mode.
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class Dissolve : public gsl::Shader {
public:
    explicit Dissolve(g3d::mat::Texture* noise);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    double sTime__ = 0;
    g3d::mat::Texture* noise__ = nullptr;
};

}  // namespace shader
