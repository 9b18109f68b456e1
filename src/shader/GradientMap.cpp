#include "shader/GradientMap.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/GradientMap.gsl.h"

namespace shader {

GradientMap::GradientMap(g3d::mat::Texture* texture, rt::Float scale, rt::Float ratio) {
    priority = 0;
    initialize();
    texture__ = texture;
    scale__ = scale;
    ratio__ = ratio;
    priority = 3;
}

gsl::ShaderClass* GradientMap::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.GradientMap", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_GradientMap));
    return c;
}

rt::Dyn GradientMap::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(texture__));
    case 1: return rt::Dyn(scale__);
    case 2: return rt::Dyn(ratio__);
    default: return rt::Dyn();
    }
}

rt::Float GradientMap::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 1: return scale__;
    case 2: return ratio__;
    default: return 0;
    }
}

void GradientMap::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
