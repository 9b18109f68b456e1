#include "g3d/pass/_Border/BorderShader.h"

#include "g3d/pass/_Border/BorderShader.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::pass::_Border {

BorderShader::BorderShader() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* BorderShader::CLASS() {
    static gsl::ShaderClass* c = new gsl::ShaderClass(u"g3d.pass._Border.BorderShader", g3d::shader::ScreenShader::CLASS(),
                                                      rt::String(gslsrc::g3d_pass__Border_BorderShader));
    return c;
}

rt::Dyn BorderShader::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(flipY__);
    case 1: return rt::Dyn(static_cast<rt::Object*>(color__));
    default: return rt::Dyn();
    }
}

void BorderShader::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace g3d::pass::_Border
