#include "shader/Ghost.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/Ghost.gsl.h"
#include "shader/TextureArgs.h"

namespace shader {

Ghost::Ghost(g3d::mat::Texture* inputTexture, g3d::mat::Texture* normalTexture) {
    priority = 0;
    initialize();
    inputTexture__ = requireTexture(inputTexture, u"Ghost");
    normalTexture__ = normalTexture;
    pixelUVScale__ = sizeInverse(inputTexture);
}

gsl::ShaderClass* Ghost::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.Ghost", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_Ghost));
    return c;
}

rt::Dyn Ghost::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(inputTexture__));
    case 1: return rt::Dyn(static_cast<rt::Object*>(normalTexture__));
    case 2: return rt::Dyn(static_cast<rt::Object*>(pixelUVScale__));
    default: return rt::Dyn();
    }
}

rt::Float Ghost::getParamFloatValue(rt::Int index) {
    switch (index) {
    default: return 0;
    }
}

void Ghost::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
