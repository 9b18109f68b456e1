#include "g3d/shader/AlphaMap.h"

#include "g3d/mat/Texture.h"
#include "g3d/shader/AlphaMap.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

AlphaMap::AlphaMap(g3d::mat::Texture* texture) {
    priority = 0;
    initialize();
    texture__ = texture;
}

gsl::ShaderClass* AlphaMap::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.AlphaMap", gsl::Shader::CLASS(), rt::String(gslsrc::g3d_shader_AlphaMap));
    return c;
}

rt::Dyn AlphaMap::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(texture__));
    case 1: return rt::Dyn(static_cast<rt::Object*>(uvScale__));
    case 2: return rt::Dyn(static_cast<rt::Object*>(uvDelta__));
    default: return rt::Dyn();
    }
}

rt::Float AlphaMap::getParamFloatValue(rt::Int) { return 0; }

void AlphaMap::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
