#include "shader/Reflected.h"

#include "gsl/ShaderClass.h"
#include "src/shader/Reflected.gsl.h"

namespace shader {

Reflected::Reflected(rt::Float reflectY) {
    priority = 0;
    initialize();
    reflectY__ = reflectY;
    priority = 2;
}

gsl::ShaderClass* Reflected::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.Reflected", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_Reflected));
    return c;
}

rt::Dyn Reflected::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(reflectY__);
    default: return rt::Dyn();
    }
}

rt::Float Reflected::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 0: return reflectY__;
    default: return 0;
    }
}

void Reflected::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
