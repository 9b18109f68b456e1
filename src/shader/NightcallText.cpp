#include "shader/NightcallText.h"

#include "gsl/ShaderClass.h"
#include "src/shader/NightcallText.gsl.h"

namespace shader {

NightcallText::NightcallText() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* NightcallText::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.NightcallText", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_NightcallText));
    return c;
}

rt::Dyn NightcallText::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(depth__);
    default: return rt::Dyn();
    }
}

rt::Float NightcallText::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 0: return depth__;
    default: return 0;
    }
}

void NightcallText::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
