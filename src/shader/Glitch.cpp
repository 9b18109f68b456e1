#include "shader/Glitch.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/Glitch.gsl.h"
#include "shader/TextureArgs.h"

namespace shader {

Glitch::Glitch(g3d::mat::Texture* inputTexture, g3d::mat::Texture* noiseTexture) {
    priority = 0;
    initialize();
    updateSpriteTexture(requireTexture(inputTexture, u"Glitch"));
    noiseTexture__ = requireTexture(noiseTexture, u"Glitch");
    noiseScale__ = sizeInverse(noiseTexture);
    priority = 90;
}

gsl::ShaderClass* Glitch::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.Glitch", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_Glitch));
    return c;
}

rt::Dyn Glitch::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(inputTexture__));
    case 1: return rt::Dyn(static_cast<rt::Object*>(inputScale__));
    case 2: return rt::Dyn(static_cast<rt::Object*>(noiseTexture__));
    case 3: return rt::Dyn(static_cast<rt::Object*>(noiseScale__));
    case 4: return rt::Dyn(blockSize__);
    case 5: return rt::Dyn(static_cast<rt::Object*>(offsetSize__));
    default: return rt::Dyn();
    }
}

rt::Float Glitch::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 4: return blockSize__;
    default: return 0;
    }
}

void Glitch::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

void Glitch::updateSpriteTexture(g3d::mat::Texture* t) {
    inputTexture__ = t;
    inputScale__ = sizeInverse(t);
}

}  // namespace shader
