#include "g3d/pass/_HardwarePick/FixedColor.h"

#include "g3d/pass/_HardwarePick/FixedColor.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::pass::_HardwarePick {

FixedColor::FixedColor() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* FixedColor::CLASS() {
    static gsl::ShaderClass* c = new gsl::ShaderClass(u"g3d.pass._HardwarePick.FixedColor", gsl::Shader::CLASS(),
                                                      rt::String(gslsrc::g3d_pass__HardwarePick_FixedColor));
    return c;
}

rt::Dyn FixedColor::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(colorID__));
    case 1: return rt::Dyn(static_cast<rt::Object*>(viewport__));
    default: return rt::Dyn();
    }
}

rt::Float FixedColor::getParamFloatValue(rt::Int) { return 0; }

void FixedColor::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace g3d::pass::_HardwarePick
