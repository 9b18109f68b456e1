#include "g3d/shader/LineShader.h"

#include "g3d/mat/Texture.h"
#include "g3d/shader/LineShader.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

LineShader::LineShader(rt::Float width, rt::Float lengthScale) {
    priority = 0;
    initialize();
    width__ = width;
    lengthScale__ = lengthScale;
}

gsl::ShaderClass* LineShader::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.LineShader", gsl::Shader::CLASS(), rt::String(gslsrc::g3d_shader_LineShader));
    return c;
}

rt::Dyn LineShader::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(lengthScale__);
    case 1: return rt::Dyn(width__);
    default: return rt::Dyn();
    }
}

rt::Float LineShader::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 0: return lengthScale__;
    case 1: return width__;
    default: return 0;
    }
}

void LineShader::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
