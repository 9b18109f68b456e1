#pragma once
// Maps a sprite's luminance onto a gradient strip read from a texture (ratio picks the row
// of a texture holding several), blended in by scale.
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class GradientMap : public gsl::Shader {
public:
    explicit GradientMap(g3d::mat::Texture* texture, rt::Float scale = 1, rt::Float ratio = 0.5);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::mat::Texture* texture__ = nullptr;
    double scale__ = 0;
    double ratio__ = 0;
};

}  // namespace shader
