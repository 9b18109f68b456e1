#include "shader/NormalMap.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/NormalMap.gsl.h"

namespace shader {

NormalMap::NormalMap(g3d::mat::Texture* texture) {
    priority = 0;
    initialize();
    texture__ = texture;
    priority = 10;
}

gsl::ShaderClass* NormalMap::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.NormalMap", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_NormalMap));
    return c;
}

rt::Dyn NormalMap::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(texture__));
    case 1: return rt::Dyn(static_cast<rt::Object*>(scale__));
    default: return rt::Dyn();
    }
}

rt::Float NormalMap::getParamFloatValue(rt::Int index) {
    switch (index) {
    default: return 0;
    }
}

void NormalMap::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
