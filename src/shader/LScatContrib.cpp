#include "shader/LScatContrib.h"

#include "gsl/ShaderClass.h"
#include "src/shader/LScatContrib.gsl.h"

namespace shader {

LScatContrib::LScatContrib(rt::Float value) {
    priority = 0;
    initialize();
    value__ = value;
    priority = 1;
}

gsl::ShaderClass* LScatContrib::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.LScatContrib", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_LScatContrib));
    return c;
}

rt::Dyn LScatContrib::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(value__);
    default: return rt::Dyn();
    }
}

rt::Float LScatContrib::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 0: return value__;
    default: return 0;
    }
}

void LScatContrib::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
