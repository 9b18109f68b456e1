#include "g3d/shader/VertexColorAlpha.h"

#include "g3d/mat/Texture.h"
#include "g3d/shader/VertexColorAlpha.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

VertexColorAlpha::VertexColorAlpha() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* VertexColorAlpha::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.VertexColorAlpha", gsl::Shader::CLASS(), rt::String(gslsrc::g3d_shader_VertexColorAlpha));
    return c;
}

rt::Dyn VertexColorAlpha::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(additive__);
    default: return rt::Dyn();
    }
}

rt::Float VertexColorAlpha::getParamFloatValue(rt::Int index) {
    return 0;
}

void VertexColorAlpha::updateConstants(gsl::Globals* globals) {
    rt::UInt bits = 0;
    if (additive__) bits |= 1u << 0;
    constBits = static_cast<rt::Int>(bits);
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
