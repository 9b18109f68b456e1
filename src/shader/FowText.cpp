#include "shader/FowText.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/FowText.gsl.h"

namespace shader {

FowText::FowText(g3d::mat::Texture* texture) {
    priority = 0;
    initialize();
    texture__ = texture;
}

gsl::ShaderClass* FowText::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.FowText", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_FowText));
    return c;
}

rt::Dyn FowText::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(texture__));
    case 1: return rt::Dyn(static_cast<rt::Object*>(uv__));
    default: return rt::Dyn();
    }
}

rt::Float FowText::getParamFloatValue(rt::Int index) {
    switch (index) {
    default: return 0;
    }
}

void FowText::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
