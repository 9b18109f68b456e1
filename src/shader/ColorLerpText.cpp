#include "shader/ColorLerpText.h"

#include "g3d/shader/ColorVector.h"
#include "gsl/ShaderClass.h"
#include "src/shader/ColorLerpText.gsl.h"

namespace shader {

ColorLerpText::ColorLerpText(rt::Int base, rt::Int end) {
    priority = 0;
    initialize();
    baseColor__ = g3d::shader::colorVector(base);
    endColor__ = g3d::shader::colorVector(end);
}

gsl::ShaderClass* ColorLerpText::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.ColorLerpText", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_ColorLerpText));
    return c;
}

rt::Dyn ColorLerpText::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(baseColor__));
    case 1: return rt::Dyn(static_cast<rt::Object*>(endColor__));
    case 2: return rt::Dyn(lerpPos__);
    default: return rt::Dyn();
    }
}

rt::Float ColorLerpText::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 2: return lerpPos__;
    default: return 0;
    }
}

void ColorLerpText::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
