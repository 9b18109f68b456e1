#pragma once
// Draws an outline inside the transparent margin of a sprite's tile: a transparent pixel next to
// an opaque one (alpha above threshold) takes the outline colour. sprScaleX and sprScaleY divide
// the sampling step, so a scale of 2 samples half a texel away.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class Outline : public gsl::Shader {
public:
    explicit Outline(g3d::mat::Texture* texture, rt::Int color = static_cast<rt::Int>(0xFF000000u));

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::mat::Texture* texture__ = nullptr;
    g3d::Vector* color__ = new g3d::Vector();
    double threshold__ = 0.05;
    g3d::Vector* uvScale__ = new g3d::Vector();   // 1 / size of the texture
    double sprScaleX__ = 1;
    double sprScaleY__ = 1;
};

}  // namespace shader
