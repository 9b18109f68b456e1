#include "shader/ColorBlend.h"

#include "g3d/shader/ColorVector.h"
#include "gsl/ShaderClass.h"
#include "src/shader/ColorBlend.gsl.h"

namespace shader {

ColorBlend::ColorBlend(rt::Int color, rt::Float factor) {
    priority = 0;
    initialize();
    color__ = g3d::shader::colorVector(color);
    factor__ = factor;
}

gsl::ShaderClass* ColorBlend::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.ColorBlend", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_ColorBlend));
    return c;
}

rt::Dyn ColorBlend::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(color__));
    case 1: return rt::Dyn(factor__);
    default: return rt::Dyn();
    }
}

rt::Float ColorBlend::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 1: return factor__;
    default: return 0;
    }
}

void ColorBlend::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
