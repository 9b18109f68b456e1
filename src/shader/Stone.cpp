#include "shader/Stone.h"

#include "gsl/ShaderClass.h"
#include "src/shader/Stone.gsl.h"

namespace shader {

Stone::Stone(rt::Float contrast, rt::Float brightness) {
    priority = 0;
    initialize();
    brightness__ = brightness / 10;
    contrast__ = contrast > 0 ? contrast : 0;
}

gsl::ShaderClass* Stone::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.Stone", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_Stone));
    return c;
}

rt::Dyn Stone::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(brightness__);
    case 1: return rt::Dyn(contrast__);
    default: return rt::Dyn();
    }
}

rt::Float Stone::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 0: return brightness__;
    case 1: return contrast__;
    default: return 0;
    }
}

void Stone::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
