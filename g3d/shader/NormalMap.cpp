#include "g3d/shader/NormalMap.h"

#include "g3d/mat/Texture.h"
#include "g3d/shader/NormalMap.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

NormalMap::NormalMap(g3d::mat::Texture* texture) {
    priority = 0;
    initialize();
    texture__ = texture;
}

gsl::ShaderClass* NormalMap::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.NormalMap", gsl::Shader::CLASS(), rt::String(gslsrc::g3d_shader_NormalMap));
    return c;
}

rt::Dyn NormalMap::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(texture__));
    default: return rt::Dyn();
    }
}

rt::Float NormalMap::getParamFloatValue(rt::Int index) {
    return 0;
}

void NormalMap::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
