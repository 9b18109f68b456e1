#include "shader/Scatter.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/Scatter.gsl.h"

namespace shader {

Scatter::Scatter() {
    initialize();
}

gsl::ShaderClass* Scatter::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.Scatter", g3d::shader::ScreenShader::CLASS(), rt::String(gslsrc::src_shader_Scatter));
    return c;
}

rt::Dyn Scatter::getParamValue(rt::Int index) {
    switch (index) {
    case 1: return rt::Dyn(numSamples__);
    case 2: return rt::Dyn(subSampling__);
    case 3: return rt::Dyn(exposure__);
    case 4: return rt::Dyn(decay__);
    case 5: return rt::Dyn(density__);
    case 6: return rt::Dyn(weight__);
    case 7: return rt::Dyn(static_cast<rt::Object*>(lightPos__));
    case 8: return rt::Dyn(static_cast<rt::Object*>(texture__));
    default: return g3d::shader::ScreenShader::getParamValue(index);
    }
}

rt::Float Scatter::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 3: return exposure__;
    case 4: return decay__;
    case 5: return density__;
    case 6: return weight__;
    default: return g3d::shader::ScreenShader::getParamFloatValue(index);
    }
}

void Scatter::updateConstants(gsl::Globals* globals) {
    constBits = static_cast<rt::Int>(constIntBits(u"numSamples", numSamples__, 8) | constIntBits(u"subSampling", subSampling__, 8) << 8);
    updateConstantsFinal(globals);
}

}  // namespace shader
