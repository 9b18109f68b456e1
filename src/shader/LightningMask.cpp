#include "shader/LightningMask.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/LightningMask.gsl.h"

namespace shader {

LightningMask::LightningMask() {
    initialize();
}

gsl::ShaderClass* LightningMask::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.LightningMask", g3d::shader::ScreenShader::CLASS(), rt::String(gslsrc::src_shader_LightningMask));
    return c;
}

rt::Dyn LightningMask::getParamValue(rt::Int index) {
    switch (index) {
    case 1: return rt::Dyn(static_cast<rt::Object*>(texture__));
    case 2: return rt::Dyn(static_cast<rt::Object*>(mask__));
    case 3: return rt::Dyn(static_cast<rt::Object*>(lightPos__));
    case 4: return rt::Dyn(effectIntensity__);
    case 5: return rt::Dyn(step__);
    case 6: return rt::Dyn(rimLightIntensity__);
    case 7: return rt::Dyn(shadowIntensity__);
    case 8: return rt::Dyn(bgLight__);
    default: return g3d::shader::ScreenShader::getParamValue(index);
    }
}

rt::Float LightningMask::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 4: return effectIntensity__;
    case 5: return step__;
    case 6: return rimLightIntensity__;
    case 7: return shadowIntensity__;
    case 8: return bgLight__;
    default: return g3d::shader::ScreenShader::getParamFloatValue(index);
    }
}

}  // namespace shader
