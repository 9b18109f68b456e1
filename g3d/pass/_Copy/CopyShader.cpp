#include "g3d/pass/_Copy/CopyShader.h"

#include "g3d/mat/Texture.h"
#include "g3d/pass/_Copy/CopyShader.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::pass::_Copy {

CopyShader::CopyShader() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* CopyShader::CLASS() {
    static gsl::ShaderClass* c = new gsl::ShaderClass(u"g3d.pass._Copy.CopyShader", g3d::shader::ScreenShader::CLASS(),
                                                      rt::String(gslsrc::g3d_pass__Copy_CopyShader));
    return c;
}

rt::Dyn CopyShader::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(flipY__);
    case 1: return rt::Dyn(static_cast<rt::Object*>(texture__));
    default: return rt::Dyn();
    }
}

void CopyShader::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace g3d::pass::_Copy
