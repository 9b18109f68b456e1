#pragma once
// A flickering, see-through body: the alpha is scaled by a noise texture read per 0.1-pixel cell
// of the scene, the pattern jumping 16 times a second; it never drops below 10 %.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class Intengible : public gsl::Shader {
public:
    explicit Intengible(g3d::mat::Texture* noiseTexture);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::mat::Texture* noiseTexture__ = nullptr;
    g3d::Vector* noiseScale__ = new g3d::Vector();   // 1 / size of the noise texture
};

}  // namespace shader
