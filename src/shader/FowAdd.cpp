#include "shader/FowAdd.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/FowAdd.gsl.h"

namespace shader {

FowAdd::FowAdd() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* FowAdd::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.FowAdd", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_FowAdd));
    return c;
}

rt::Dyn FowAdd::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(texture__));
    case 1: return rt::Dyn(static_cast<rt::Object*>(decay__));
    default: return rt::Dyn();
    }
}

rt::Float FowAdd::getParamFloatValue(rt::Int index) {
    switch (index) {
    default: return 0;
    }
}

void FowAdd::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

void FowAdd::setDecay(rt::Float start, rt::Float length) { decay__->set(start, length, 0); }

}  // namespace shader
