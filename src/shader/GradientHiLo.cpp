#include "shader/GradientHiLo.h"

#include "g3d/shader/ColorVector.h"
#include "gsl/ShaderClass.h"
#include "src/shader/GradientHiLo.gsl.h"

namespace shader {

GradientHiLo::GradientHiLo(rt::Int loColor, rt::Int hiColor, rt::Float scale) {
    priority = 0;
    initialize();
    loColor__ = g3d::shader::colorVector(loColor);
    hiColor__ = g3d::shader::colorVector(hiColor);
    scale__ = scale;
}

gsl::ShaderClass* GradientHiLo::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.GradientHiLo", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_GradientHiLo));
    return c;
}

rt::Dyn GradientHiLo::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(loColor__));
    case 1: return rt::Dyn(static_cast<rt::Object*>(hiColor__));
    case 2: return rt::Dyn(scale__);
    default: return rt::Dyn();
    }
}

rt::Float GradientHiLo::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 2: return scale__;
    default: return 0;
    }
}

void GradientHiLo::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
