#include "g3d/shader/DirShadow.h"

#include "g3d/mat/Texture.h"
#include "g3d/shader/DirShadow.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

DirShadow::DirShadow() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* DirShadow::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.DirShadow", gsl::Shader::CLASS(), rt::String(gslsrc::g3d_shader_DirShadow));
    return c;
}

rt::Dyn DirShadow::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(enable__);
    case 1: return rt::Dyn(static_cast<rt::Object*>(shadowMap__));
    case 2: return rt::Dyn(static_cast<rt::Object*>(shadowProj__));
    case 3: return rt::Dyn(shadowPower__);
    case 4: return rt::Dyn(shadowBias__);
    default: return rt::Dyn();
    }
}

rt::Float DirShadow::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 3: return shadowPower__;
    case 4: return shadowBias__;
    default: return 0;
    }
}

void DirShadow::updateConstants(gsl::Globals* globals) {
    rt::UInt bits = 0;
    if (enable__) bits |= 1u << 0;
    bits |= gsl::Shader::channelBits(u"shadowMap", shadowMap__, shadowMapChannel, globals) << 1;
    constBits = static_cast<rt::Int>(bits);
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
