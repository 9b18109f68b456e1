#include "shader/RedirectToDisplace.h"

#include "gsl/ShaderClass.h"
#include "src/shader/RedirectToDisplace.gsl.h"

namespace shader {

RedirectToDisplace::RedirectToDisplace() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* RedirectToDisplace::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.RedirectToDisplace", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_RedirectToDisplace));
    return c;
}

rt::Dyn RedirectToDisplace::getParamValue(rt::Int index) {
    switch (index) {
    default: return rt::Dyn();
    }
}

rt::Float RedirectToDisplace::getParamFloatValue(rt::Int index) {
    switch (index) {
    default: return 0;
    }
}

void RedirectToDisplace::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
