#include "g3d/shader/MinMaxShader.h"

#include "g3d/mat/Texture.h"
#include "g3d/shader/MinMaxShader.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

MinMaxShader::MinMaxShader() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* MinMaxShader::CLASS() {
    static gsl::ShaderClass* c = new gsl::ShaderClass(u"g3d.shader.MinMaxShader", ScreenShader::CLASS(),
                                                      rt::String(gslsrc::g3d_shader_MinMaxShader));
    return c;
}

rt::Dyn MinMaxShader::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(flipY__);
    case 1: return rt::Dyn(static_cast<rt::Object*>(texA__));
    case 2: return rt::Dyn(static_cast<rt::Object*>(texB__));
    case 3: return rt::Dyn(isMax__);
    default: return rt::Dyn();
    }
}

void MinMaxShader::updateConstants(gsl::Globals* globals) {
    constBits = isMax__ ? 1 : 0;
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
