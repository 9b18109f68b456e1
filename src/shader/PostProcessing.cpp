#include "shader/PostProcessing.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/PostProcessing.gsl.h"

namespace shader {

PostProcessing::PostProcessing() {
    initialize();
}

gsl::ShaderClass* PostProcessing::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.PostProcessing", g3d::shader::ScreenShader::CLASS(), rt::String(gslsrc::src_shader_PostProcessing));
    return c;
}

rt::Dyn PostProcessing::getParamValue(rt::Int index) {
    switch (index) {
    case 1: return rt::Dyn(enableChromaticAberration__);
    case 2: return rt::Dyn(enableDesaturation__);
    case 3: return rt::Dyn(enableDecal__);
    case 4: return rt::Dyn(enableGlitch__);
    case 5: return rt::Dyn(enableVhs__);
    case 6: return rt::Dyn(enableCropping__);
    case 7: return rt::Dyn(enableFlipX__);
    case 8: return rt::Dyn(enableFlipY__);
    case 9: return rt::Dyn(enableVignette__);
    case 10: return rt::Dyn(time__);
    case 11: return rt::Dyn(static_cast<rt::Object*>(texture__));
    case 12: return rt::Dyn(static_cast<rt::Object*>(inputScale__));
    case 13: return rt::Dyn(static_cast<rt::Object*>(caRdir__));
    case 14: return rt::Dyn(static_cast<rt::Object*>(caGdir__));
    case 15: return rt::Dyn(static_cast<rt::Object*>(caBdir__));
    case 16: return rt::Dyn(caAmount__);
    case 17: return rt::Dyn(static_cast<rt::Object*>(desatKeepColor__));
    case 18: return rt::Dyn(desatAmount__);
    case 19: return rt::Dyn(static_cast<rt::Object*>(decalA__));
    case 20: return rt::Dyn(static_cast<rt::Object*>(decalB__));
    case 21: return rt::Dyn(static_cast<rt::Object*>(decalC__));
    case 22: return rt::Dyn(static_cast<rt::Object*>(decalD__));
    case 23: return rt::Dyn(decalAmount__);
    case 24: return rt::Dyn(decalAlpha__);
    case 25: return rt::Dyn(static_cast<rt::Object*>(maxUV__));
    case 26: return rt::Dyn(glitchAmount__);
    case 27: return rt::Dyn(static_cast<rt::Object*>(glitchTexture__));
    case 28: return rt::Dyn(static_cast<rt::Object*>(glitchScale__));
    case 29: return rt::Dyn(static_cast<rt::Object*>(noiseTexture__));
    case 30: return rt::Dyn(hShiftScale__);
    case 31: return rt::Dyn(vShiftScale__);
    case 32: return rt::Dyn(croppingStep__);
    case 33: return rt::Dyn(croppingRatio__);
    case 34: return rt::Dyn(croppingWidthFactor__);
    case 35: return rt::Dyn(croppingHeightFactor__);
    case 36: return rt::Dyn(vignetteAmount__);
    case 37: return rt::Dyn(vignetteZudeArea__);
    case 38: return rt::Dyn(vignetteMaxArea__);
    case 39: return rt::Dyn(static_cast<rt::Object*>(vignetteTexture__));
    case 40: return rt::Dyn(static_cast<rt::Object*>(vignetteColor__));
    case 41: return rt::Dyn(vignetteIsAnimated__);
    default: return g3d::shader::ScreenShader::getParamValue(index);
    }
}

rt::Float PostProcessing::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 10: return time__;
    case 16: return caAmount__;
    case 18: return desatAmount__;
    case 23: return decalAmount__;
    case 24: return decalAlpha__;
    case 26: return glitchAmount__;
    case 30: return hShiftScale__;
    case 31: return vShiftScale__;
    case 32: return croppingStep__;
    case 33: return croppingRatio__;
    case 34: return croppingWidthFactor__;
    case 35: return croppingHeightFactor__;
    case 36: return vignetteAmount__;
    case 37: return vignetteZudeArea__;
    case 38: return vignetteMaxArea__;
    case 41: return vignetteIsAnimated__;
    default: return g3d::shader::ScreenShader::getParamFloatValue(index);
    }
}

void PostProcessing::updateConstants(gsl::Globals* globals) {
    rt::UInt bits = 0;
    if (enableChromaticAberration__) bits |= 1u << 0;
    if (enableDesaturation__) bits |= 1u << 1;
    if (enableDecal__) bits |= 1u << 2;
    if (enableGlitch__) bits |= 1u << 3;
    if (enableVhs__) bits |= 1u << 4;
    if (enableCropping__) bits |= 1u << 5;
    if (enableFlipX__) bits |= 1u << 6;
    if (enableFlipY__) bits |= 1u << 7;
    if (enableVignette__) bits |= 1u << 8;
    constBits = static_cast<rt::Int>(bits);
    updateConstantsFinal(globals);
}

}  // namespace shader
