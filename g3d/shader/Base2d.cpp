#include "g3d/shader/Base2d.h"

#include "g3d/mat/Texture.h"
#include "g3d/shader/Base2d.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

Base2d::Base2d() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* Base2d::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.Base2d", gsl::Shader::CLASS(), rt::String(gslsrc::g3d_shader_Base2d));
    return c;
}

rt::Dyn Base2d::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(zValue__);
    case 1: return rt::Dyn(static_cast<rt::Object*>(texture__));
    case 2: return rt::Dyn(isRelative__);
    case 3: return rt::Dyn(static_cast<rt::Object*>(color__));
    case 4: return rt::Dyn(static_cast<rt::Object*>(absoluteMatrixA__));
    case 5: return rt::Dyn(static_cast<rt::Object*>(absoluteMatrixB__));
    case 6: return rt::Dyn(static_cast<rt::Object*>(filterMatrixA__));
    case 7: return rt::Dyn(static_cast<rt::Object*>(filterMatrixB__));
    case 8: return rt::Dyn(hasUVPos__);
    case 9: return rt::Dyn(static_cast<rt::Object*>(uvPos__));
    case 10: return rt::Dyn(killAlpha__);
    case 11: return rt::Dyn(pixelAlign__);
    case 12: return rt::Dyn(static_cast<rt::Object*>(halfPixelInverse__));
    case 13: return rt::Dyn(static_cast<rt::Object*>(viewport__));
    default: return rt::Dyn();
    }
}

rt::Float Base2d::getParamFloatValue(rt::Int index) { return index == 0 ? zValue__ : 0; }

void Base2d::updateConstants(gsl::Globals* globals) {
    rt::UInt bits = 0;
    if (isRelative__) bits |= 1u << 0;
    if (hasUVPos__) bits |= 1u << 1;
    if (killAlpha__) bits |= 1u << 2;
    if (pixelAlign__) bits |= 1u << 3;
    constBits = static_cast<rt::Int>(bits);
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
