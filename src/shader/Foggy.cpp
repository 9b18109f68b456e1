#include "shader/Foggy.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/Foggy.gsl.h"
#include "shader/TextureArgs.h"

namespace shader {

Foggy::Foggy(g3d::mat::Texture* texture) {
    priority = 0;
    initialize();
    requireRepeat(texture);
    texture__ = texture;
    uvScale__ = sizeInverse(texture);
    constModified = true;
}

gsl::ShaderClass* Foggy::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.Foggy", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_Foggy));
    return c;
}

rt::Dyn Foggy::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(texture__));
    case 1: return rt::Dyn(static_cast<rt::Object*>(uvScale__));
    case 2: return rt::Dyn(mode__);
    case 3: return rt::Dyn(alpha__);
    case 4: return rt::Dyn(contrib__);
    case 5: return rt::Dyn(speed__);
    case 6: return rt::Dyn(scale__);
    case 7: return rt::Dyn(power__);
    default: return rt::Dyn();
    }
}

rt::Float Foggy::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 3: return alpha__;
    case 4: return contrib__;
    case 5: return speed__;
    case 6: return scale__;
    case 7: return power__;
    default: return 0;
    }
}

void Foggy::updateConstants(gsl::Globals* globals) {
    constBits = static_cast<rt::Int>(constIntBits(u"mode", mode__, 8));
    updateConstantsFinal(globals);
}

}  // namespace shader
