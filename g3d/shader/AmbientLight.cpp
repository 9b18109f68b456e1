#include "g3d/shader/AmbientLight.h"

#include "g3d/mat/Texture.h"
#include "g3d/shader/AmbientLight.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

AmbientLight::AmbientLight() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* AmbientLight::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.AmbientLight", gsl::Shader::CLASS(), rt::String(gslsrc::g3d_shader_AmbientLight));
    return c;
}

rt::Dyn AmbientLight::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(additive__);
    default: return rt::Dyn();
    }
}

rt::Float AmbientLight::getParamFloatValue(rt::Int index) {
    return 0;
}

void AmbientLight::updateConstants(gsl::Globals* globals) {
    rt::UInt bits = 0;
    // Bit 0 is the global global.perPixelLighting, added by updateConstantsFinal.
    if (additive__) bits |= 1u << 1;
    constBits = static_cast<rt::Int>(bits);
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
