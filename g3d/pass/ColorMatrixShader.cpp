#include "g3d/pass/ColorMatrixShader.h"

#include "g3d/mat/Texture.h"
#include "g3d/pass/ColorMatrixShader.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::pass {

ColorMatrixShader::ColorMatrixShader() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* ColorMatrixShader::CLASS() {
    static gsl::ShaderClass* c = new gsl::ShaderClass(u"g3d.pass.ColorMatrixShader", g3d::shader::ScreenShader::CLASS(),
                                                      rt::String(gslsrc::g3d_pass_ColorMatrixShader));
    return c;
}

rt::Dyn ColorMatrixShader::getParamValue(rt::Int index) {
    auto obj = [](rt::Object* o) { return rt::Dyn(o); };
    switch (index) {
    case 0: return rt::Dyn(flipY__);
    case 1: return obj(texture__);
    case 2: return obj(matrix__);
    case 3: return rt::Dyn(useAlpha__);
    case 4: return rt::Dyn(useMask__);
    case 5: return rt::Dyn(maskInvert__);
    case 6: return rt::Dyn(hasSecondMatrix__);
    case 7: return obj(matrix2__);
    case 8: return obj(mask__);
    case 9: return obj(maskMatA__);
    case 10: return obj(maskMatB__);
    case 11: return rt::Dyn(maskPower__);
    case 12: return obj(maskChannel__);
    default: return rt::Dyn();
    }
}

rt::Float ColorMatrixShader::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 0: return flipY__;
    case 11: return maskPower__;
    default: return 0;
    }
}

void ColorMatrixShader::updateConstants(gsl::Globals* globals) {
    rt::Int bits = 0;
    if (useAlpha__) bits |= 1;
    if (useMask__) bits |= 2;
    if (maskInvert__) bits |= 4;
    if (hasSecondMatrix__) bits |= 8;
    constBits = bits;
    updateConstantsFinal(globals);
}

}  // namespace g3d::pass
