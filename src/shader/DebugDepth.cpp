#include "shader/DebugDepth.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/DebugDepth.gsl.h"

namespace shader {

DebugDepth::DebugDepth() {
    initialize();
}

gsl::ShaderClass* DebugDepth::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.DebugDepth", g3d::shader::ScreenShader::CLASS(), rt::String(gslsrc::src_shader_DebugDepth));
    return c;
}

rt::Dyn DebugDepth::getParamValue(rt::Int index) {
    switch (index) {
    case 1: return rt::Dyn(static_cast<rt::Object*>(texture__));
    default: return g3d::shader::ScreenShader::getParamValue(index);
    }
}

rt::Float DebugDepth::getParamFloatValue(rt::Int index) {
    switch (index) {
    default: return g3d::shader::ScreenShader::getParamFloatValue(index);
    }
}

}  // namespace shader
