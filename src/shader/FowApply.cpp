#include "shader/FowApply.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/FowApply.gsl.h"

namespace shader {

FowApply::FowApply(g3d::mat::Texture* texture) {
    priority = 0;
    initialize();
    texture__ = texture;
}

gsl::ShaderClass* FowApply::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.FowApply", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_FowApply));
    return c;
}

rt::Dyn FowApply::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(texture__));
    case 1: return rt::Dyn(static_cast<rt::Object*>(uvScale__));
    case 2: return rt::Dyn(static_cast<rt::Object*>(uvDelta__));
    default: return rt::Dyn();
    }
}

rt::Float FowApply::getParamFloatValue(rt::Int index) {
    switch (index) {
    default: return 0;
    }
}

void FowApply::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
