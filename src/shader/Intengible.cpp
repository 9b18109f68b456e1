#include "shader/Intengible.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/Intengible.gsl.h"
#include "shader/TextureArgs.h"

namespace shader {

Intengible::Intengible(g3d::mat::Texture* noiseTexture) {
    priority = 0;
    initialize();
    noiseTexture__ = requireTexture(noiseTexture, u"Intengible");
    noiseScale__ = sizeInverse(noiseTexture);
    priority = 90;
}

gsl::ShaderClass* Intengible::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.Intengible", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_Intengible));
    return c;
}

rt::Dyn Intengible::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(noiseTexture__));
    case 1: return rt::Dyn(static_cast<rt::Object*>(noiseScale__));
    default: return rt::Dyn();
    }
}

rt::Float Intengible::getParamFloatValue(rt::Int index) {
    switch (index) {
    default: return 0;
    }
}

void Intengible::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
