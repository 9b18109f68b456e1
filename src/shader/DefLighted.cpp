#include "shader/DefLighted.h"

#include "gsl/ShaderClass.h"
#include "src/shader/DefLighted.gsl.h"

namespace shader {

DefLighted::DefLighted(rt::Float depth) {
    priority = 0;
    initialize();
    depth__ = depth;
    priority = 20;
}

gsl::ShaderClass* DefLighted::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.DefLighted", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_DefLighted));
    return c;
}

rt::Dyn DefLighted::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(depth__);
    default: return rt::Dyn();
    }
}

rt::Float DefLighted::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 0: return depth__;
    default: return 0;
    }
}

void DefLighted::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
