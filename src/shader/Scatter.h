#pragma once
// Full-screen radial light scattering towards lightPos (in uv units), sampling the source
// every subSampling of its numSamples steps.
#include "g3d/Vector.h"
#include "g3d/shader/ScreenShader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class Scatter : public g3d::shader::ScreenShader {
public:
    Scatter();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters after the ancestor's, in parameter order.
    rt::Int numSamples__ = 64;   // constant below 256
    rt::Int subSampling__ = 16;   // constant below 256
    double exposure__ = 0.05;
    double decay__ = 0.95;
    double density__ = 0.9;
    double weight__ = 1;
    g3d::Vector* lightPos__ = new g3d::Vector(0.5, 0.5, 0);
    g3d::mat::Texture* texture__ = nullptr;
};

}  // namespace shader
