#include "g3d/shader/ScreenShader.h"

#include "g3d/shader/ScreenShader.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

ScreenShader::ScreenShader() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* ScreenShader::CLASS() {
    static gsl::ShaderClass* c = new gsl::ShaderClass(u"g3d.shader.ScreenShader", gsl::Shader::CLASS(),
                                                      rt::String(gslsrc::g3d_shader_ScreenShader));
    return c;
}

rt::Dyn ScreenShader::getParamValue(rt::Int index) { return index == 0 ? rt::Dyn(flipY__) : rt::Dyn(); }

rt::Float ScreenShader::getParamFloatValue(rt::Int index) { return index == 0 ? flipY__ : 0; }

void ScreenShader::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
