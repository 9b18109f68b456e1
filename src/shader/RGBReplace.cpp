#include "shader/RGBReplace.h"

#include "g3d/shader/ColorVector.h"
#include "gsl/ShaderClass.h"
#include "src/shader/RGBReplace.gsl.h"

namespace shader {

RGBReplace::RGBReplace(rt::Int red, rt::Int green, rt::Int blue) {
    priority = 0;
    initialize();
    colorR__ = g3d::shader::colorVector(red);
    colorG__ = g3d::shader::colorVector(green);
    colorB__ = g3d::shader::colorVector(blue);
}

gsl::ShaderClass* RGBReplace::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.RGBReplace", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_RGBReplace));
    return c;
}

rt::Dyn RGBReplace::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(colorR__));
    case 1: return rt::Dyn(static_cast<rt::Object*>(colorG__));
    case 2: return rt::Dyn(static_cast<rt::Object*>(colorB__));
    case 3: return rt::Dyn(power__);
    default: return rt::Dyn();
    }
}

rt::Float RGBReplace::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 3: return power__;
    default: return 0;
    }
}

void RGBReplace::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
