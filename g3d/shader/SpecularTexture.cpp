#include "g3d/shader/SpecularTexture.h"

#include "g3d/mat/Texture.h"
#include "g3d/shader/SpecularTexture.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

SpecularTexture::SpecularTexture(g3d::mat::Texture* texture) {
    priority = 0;
    initialize();
    texture__ = texture;
}

gsl::ShaderClass* SpecularTexture::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.SpecularTexture", gsl::Shader::CLASS(), rt::String(gslsrc::g3d_shader_SpecularTexture));
    return c;
}

rt::Dyn SpecularTexture::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(texture__));
    default: return rt::Dyn();
    }
}

rt::Float SpecularTexture::getParamFloatValue(rt::Int index) {
    return 0;
}

void SpecularTexture::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
