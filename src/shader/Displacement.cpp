#include "shader/Displacement.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/Displacement.gsl.h"

namespace shader {

Displacement::Displacement() {
    initialize();
}

gsl::ShaderClass* Displacement::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.Displacement", g3d::shader::ScreenShader::CLASS(), rt::String(gslsrc::src_shader_Displacement));
    return c;
}

rt::Dyn Displacement::getParamValue(rt::Int index) {
    switch (index) {
    case 1: return rt::Dyn(static_cast<rt::Object*>(texture__));
    case 2: return rt::Dyn(static_cast<rt::Object*>(normalMap__));
    case 3: return rt::Dyn(static_cast<rt::Object*>(displacement__));
    default: return g3d::shader::ScreenShader::getParamValue(index);
    }
}

rt::Float Displacement::getParamFloatValue(rt::Int index) {
    switch (index) {
    default: return g3d::shader::ScreenShader::getParamFloatValue(index);
    }
}

}  // namespace shader
