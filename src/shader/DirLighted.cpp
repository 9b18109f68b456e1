#include "shader/DirLighted.h"

#include "gsl/ShaderClass.h"
#include "src/shader/DirLighted.gsl.h"

namespace shader {

DirLighted::DirLighted() {
    priority = 0;
    initialize();
    priority = 25;
}

gsl::ShaderClass* DirLighted::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.DirLighted", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_DirLighted));
    return c;
}

rt::Dyn DirLighted::getParamValue(rt::Int index) {
    switch (index) {
    default: return rt::Dyn();
    }
}

rt::Float DirLighted::getParamFloatValue(rt::Int index) {
    switch (index) {
    default: return 0;
    }
}

void DirLighted::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
