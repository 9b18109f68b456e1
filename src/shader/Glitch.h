#pragma once
// Rows and blocks of a sprite jump sideways with split colour channels at random moments, picked
// from a noise texture by scene position and time. The sprite's own tile texture is read again,
// so entities give it on every sprite update (updateSpriteTexture).
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class Glitch : public gsl::Shader {
public:
    Glitch(g3d::mat::Texture* inputTexture, g3d::mat::Texture* noiseTexture);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;
    // The texture of the sprite's current tile.
    void updateSpriteTexture(g3d::mat::Texture* t);

    // Parameters, in parameter order.
    g3d::mat::Texture* inputTexture__ = nullptr;
    g3d::Vector* inputScale__ = new g3d::Vector();   // 1 / size of the input texture
    g3d::mat::Texture* noiseTexture__ = nullptr;
    g3d::Vector* noiseScale__ = new g3d::Vector();   // 1 / size of the noise texture
    double blockSize__ = 8;
    g3d::Vector* offsetSize__ = new g3d::Vector(3, 6, 4);   // jump of red, green and blue, in texels
};

}  // namespace shader
