#include "g3d/shader/Blur.h"

#include "g3d/mat/Texture.h"
#include "g3d/shader/Blur.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

Blur::Blur() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* Blur::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.Blur", ScreenShader::CLASS(), rt::String(gslsrc::g3d_shader_Blur));
    return c;
}

rt::Dyn Blur::getParamValue(rt::Int index) {
    auto obj = [](rt::Object* o) { return rt::Dyn(o); };
    switch (index) {
    case 0: return rt::Dyn(flipY__);
    case 1: return obj(cameraInverseViewProj__);
    case 2: return obj(texture__);
    case 3: return obj(depthTexture__);
    case 4: return rt::Dyn(Quality__);
    case 5: return rt::Dyn(isDepth__);
    case 6: return obj(values__);
    case 7: return obj(offsets__);
    case 8: return obj(pixel__);
    case 9: return rt::Dyn(hasFixedColor__);
    case 10: return rt::Dyn(smoothFixedColor__);
    case 11: return obj(fixedColor__);
    case 12: return rt::Dyn(isDepthDependant__);
    case 13: return rt::Dyn(hasNormal__);
    case 14: return obj(normalTexture__);
    case 15: return rt::Dyn(isCube__);
    case 16: return obj(cubeTexture__);
    case 17: return obj(cubeDir__);
    default: return rt::Dyn();
    }
}

void Blur::updateConstants(gsl::Globals* globals) {
    rt::UInt bits = constIntBits(u"Quality", Quality__, 8);
    if (isDepth__) bits |= 1u << 8;
    if (hasFixedColor__) bits |= 1u << 9;
    if (smoothFixedColor__) bits |= 1u << 10;
    if (isDepthDependant__) bits |= 1u << 11;
    if (hasNormal__) bits |= 1u << 12;
    if (isCube__) bits |= 1u << 13;
    constBits = static_cast<rt::Int>(bits);
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
