#include "g3d/shader/Shadow.h"

#include "g3d/mat/Texture.h"
#include "g3d/shader/Shadow.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

Shadow::Shadow() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* Shadow::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.Shadow", gsl::Shader::CLASS(), rt::String(gslsrc::g3d_shader_Shadow));
    return c;
}

rt::Dyn Shadow::getParamValue(rt::Int) { return rt::Dyn(); }

rt::Float Shadow::getParamFloatValue(rt::Int) { return 0; }

void Shadow::updateConstants(gsl::Globals* globals) {
    // The map's channel is a global constant, added by updateConstantsFinal.
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
