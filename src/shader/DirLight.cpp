#include "shader/DirLight.h"

#include "gsl/ShaderClass.h"
#include "src/shader/DirLight.gsl.h"

namespace shader {

DirLight::DirLight() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* DirLight::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.DirLight", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_DirLight));
    return c;
}

rt::Dyn DirLight::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(direction__));
    default: return rt::Dyn();
    }
}

rt::Float DirLight::getParamFloatValue(rt::Int index) {
    switch (index) {
    default: return 0;
    }
}

void DirLight::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
