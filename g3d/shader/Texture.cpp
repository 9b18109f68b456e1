#include "g3d/shader/Texture.h"

#include "g3d/mat/Defaults.h"
#include "g3d/mat/Texture.h"
#include "g3d/shader/Texture.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

Texture::Texture(g3d::mat::Texture* texture) {
    priority = 0;
    initialize();
    killAlphaThreshold__ = g3d::mat::Defaults::defaultKillAlphaThreshold;
    texture__ = texture;
}

gsl::ShaderClass* Texture::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.Texture", gsl::Shader::CLASS(), rt::String(gslsrc::g3d_shader_Texture));
    return c;
}

rt::Dyn Texture::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(additive__);
    case 1: return rt::Dyn(killAlpha__);
    case 2: return rt::Dyn(specularAlpha__);
    case 3: return rt::Dyn(killAlphaThreshold__);
    case 4: return rt::Dyn(static_cast<rt::Object*>(texture__));
    default: return rt::Dyn();
    }
}

rt::Float Texture::getParamFloatValue(rt::Int index) {
    return index == 3 ? killAlphaThreshold__ : 0;
}

void Texture::updateConstants(gsl::Globals* globals) {
    rt::UInt bits = 0;
    if (additive__) bits |= 1u << 0;
    if (killAlpha__) bits |= 1u << 1;
    if (specularAlpha__) bits |= 1u << 2;
    constBits = static_cast<rt::Int>(bits);
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
