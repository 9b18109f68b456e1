#include "g3d/shader/CubeMinMaxShader.h"

#include "g3d/mat/Texture.h"
#include "g3d/shader/CubeMinMaxShader.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

CubeMinMaxShader::CubeMinMaxShader() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* CubeMinMaxShader::CLASS() {
    static gsl::ShaderClass* c = new gsl::ShaderClass(u"g3d.shader.CubeMinMaxShader", ScreenShader::CLASS(),
                                                      rt::String(gslsrc::g3d_shader_CubeMinMaxShader));
    return c;
}

rt::Dyn CubeMinMaxShader::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(flipY__);
    case 1: return rt::Dyn(static_cast<rt::Object*>(texA__));
    case 2: return rt::Dyn(static_cast<rt::Object*>(texB__));
    case 3: return rt::Dyn(isMax__);
    case 4: return rt::Dyn(static_cast<rt::Object*>(mat__));
    default: return rt::Dyn();
    }
}

void CubeMinMaxShader::updateConstants(gsl::Globals* globals) {
    constBits = isMax__ ? 1 : 0;
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
