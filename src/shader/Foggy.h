#pragma once
// Drifting fog: the element's alpha is scaled by two scrolling reads of a tiling noise
// texture (red and green), combined by mode: 0 average, 1 product, 2 one minus the product,
// others 0. The texture must wrap in repeat mode.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class Foggy : public gsl::Shader {
public:
    explicit Foggy(g3d::mat::Texture* texture);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::mat::Texture* texture__ = nullptr;
    g3d::Vector* uvScale__ = new g3d::Vector();   // 1 / size of the texture
    rt::Int mode__ = 1;   // constant below 256
    double alpha__ = 1;
    double contrib__ = 1;   // 0: no fog, 1: full fog
    double speed__ = 0.04;
    double scale__ = 1;
    double power__ = 2;
};

}  // namespace shader
