#include "shader/Dissolve.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/Dissolve.gsl.h"
#include "shader/TextureArgs.h"

namespace shader {

Dissolve::Dissolve(g3d::mat::Texture* noise) {
    priority = 0;
    initialize();
    requireRepeat(noise);
    noise__ = noise;
}

gsl::ShaderClass* Dissolve::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.Dissolve", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_Dissolve));
    return c;
}

rt::Dyn Dissolve::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(sTime__);
    case 1: return rt::Dyn(static_cast<rt::Object*>(noise__));
    default: return rt::Dyn();
    }
}

rt::Float Dissolve::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 0: return sTime__;
    default: return 0;
    }
}

void Dissolve::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
