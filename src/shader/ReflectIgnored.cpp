#include "shader/ReflectIgnored.h"

#include "gsl/ShaderClass.h"
#include "src/shader/ReflectIgnored.gsl.h"

namespace shader {

ReflectIgnored::ReflectIgnored() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* ReflectIgnored::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.ReflectIgnored", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_ReflectIgnored));
    return c;
}

rt::Dyn ReflectIgnored::getParamValue(rt::Int index) {
    switch (index) {
    default: return rt::Dyn();
    }
}

rt::Float ReflectIgnored::getParamFloatValue(rt::Int index) {
    switch (index) {
    default: return 0;
    }
}

void ReflectIgnored::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
