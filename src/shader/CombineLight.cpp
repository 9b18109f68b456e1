#include "shader/CombineLight.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/CombineLight.gsl.h"
#include "shader/TextureArgs.h"

namespace shader {

CombineLight::CombineLight(g3d::mat::Texture* fogTex) {
    initialize();
    fogTex__ = fogTex;
    enableFog__ = fogTex != nullptr;
    if (fogTex) fogUVSscale__ = sizeInverse(fogTex);
}

gsl::ShaderClass* CombineLight::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.CombineLight", g3d::shader::ScreenShader::CLASS(), rt::String(gslsrc::src_shader_CombineLight));
    return c;
}

rt::Dyn CombineLight::getParamValue(rt::Int index) {
    switch (index) {
    case 1: return rt::Dyn(enableLights__);
    case 2: return rt::Dyn(enableFog__);
    case 3: return rt::Dyn(lightFactor__);
    case 4: return rt::Dyn(static_cast<rt::Object*>(viewport__));
    case 5: return rt::Dyn(time__);
    case 6: return rt::Dyn(static_cast<rt::Object*>(ambient__));
    case 7: return rt::Dyn(static_cast<rt::Object*>(colorTex__));
    case 8: return rt::Dyn(static_cast<rt::Object*>(depthTex__));
    case 9: return rt::Dyn(static_cast<rt::Object*>(lightTex__));
    case 10: return rt::Dyn(static_cast<rt::Object*>(splatterTex__));
    case 11: return rt::Dyn(static_cast<rt::Object*>(fogColor__));
    case 12: return rt::Dyn(fogScale__);
    case 13: return rt::Dyn(static_cast<rt::Object*>(fogTex__));
    case 14: return rt::Dyn(static_cast<rt::Object*>(fogUVSscale__));
    case 15: return rt::Dyn(fogSpeed__);
    default: return g3d::shader::ScreenShader::getParamValue(index);
    }
}

rt::Float CombineLight::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 3: return lightFactor__;
    case 5: return time__;
    case 12: return fogScale__;
    case 15: return fogSpeed__;
    default: return g3d::shader::ScreenShader::getParamFloatValue(index);
    }
}

void CombineLight::updateConstants(gsl::Globals* globals) {
    rt::UInt bits = 0;
    if (enableLights__) bits |= 1u << 0;
    if (enableFog__) bits |= 1u << 1;
    constBits = static_cast<rt::Int>(bits);
    updateConstantsFinal(globals);
}

}  // namespace shader
