#include "shader/ExtractWhite.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/ExtractWhite.gsl.h"

namespace shader {

ExtractWhite::ExtractWhite() {
    initialize();
}

gsl::ShaderClass* ExtractWhite::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.ExtractWhite", g3d::shader::ScreenShader::CLASS(), rt::String(gslsrc::src_shader_ExtractWhite));
    return c;
}

rt::Dyn ExtractWhite::getParamValue(rt::Int index) {
    switch (index) {
    case 1: return rt::Dyn(static_cast<rt::Object*>(texture__));
    default: return g3d::shader::ScreenShader::getParamValue(index);
    }
}

rt::Float ExtractWhite::getParamFloatValue(rt::Int index) {
    switch (index) {
    default: return g3d::shader::ScreenShader::getParamFloatValue(index);
    }
}

}  // namespace shader
