#include "g3d/shader/VolumeDecal.h"

#include "g3d/mat/Texture.h"
#include "g3d/shader/VolumeDecal.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

VolumeDecal::VolumeDecal(rt::Float sizeX, rt::Float sizeY) {
    priority = 0;
    initialize();
    scale__->set(1 / sizeX, 1 / sizeY, 0);
}

gsl::ShaderClass* VolumeDecal::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.VolumeDecal", gsl::Shader::CLASS(), rt::String(gslsrc::g3d_shader_VolumeDecal));
    return c;
}

rt::Dyn VolumeDecal::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(scale__));
    case 1: return rt::Dyn(static_cast<rt::Object*>(normal__));
    case 2: return rt::Dyn(static_cast<rt::Object*>(tangent__));
    case 3: return rt::Dyn(isCentered__);
    default: return rt::Dyn();
    }
}

rt::Float VolumeDecal::getParamFloatValue(rt::Int index) {
    return 0;
}

void VolumeDecal::updateConstants(gsl::Globals* globals) {
    rt::UInt bits = 0;
    // Bits 0 to 5 are the global depthMap channel, added by updateConstantsFinal.
    if (isCentered__) bits |= 1u << 6;
    constBits = static_cast<rt::Int>(bits);
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
