#include "g3d/pass/_CubeCopy/CubeCopyShader.h"

#include "g3d/mat/Texture.h"
#include "g3d/pass/_CubeCopy/CubeCopyShader.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::pass::_CubeCopy {

CubeCopyShader::CubeCopyShader() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* CubeCopyShader::CLASS() {
    static gsl::ShaderClass* c = new gsl::ShaderClass(u"g3d.pass._CubeCopy.CubeCopyShader",
                                                      g3d::shader::ScreenShader::CLASS(),
                                                      rt::String(gslsrc::g3d_pass__CubeCopy_CubeCopyShader));
    return c;
}

rt::Dyn CubeCopyShader::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(flipY__);
    case 1: return rt::Dyn(static_cast<rt::Object*>(texture__));
    case 2: return rt::Dyn(static_cast<rt::Object*>(mat__));
    default: return rt::Dyn();
    }
}

void CubeCopyShader::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace g3d::pass::_CubeCopy
