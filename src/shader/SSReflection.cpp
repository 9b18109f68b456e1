#include "shader/SSReflection.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/SSReflection.gsl.h"

namespace shader {

SSReflection::SSReflection(g3d::mat::Texture* normal) {
    priority = 0;
    initialize();
    normal__ = normal;
}

gsl::ShaderClass* SSReflection::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.SSReflection", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_SSReflection));
    return c;
}

rt::Dyn SSReflection::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(normal__));
    case 1: return rt::Dyn(time__);
    case 2: return rt::Dyn(stepSize__);
    case 3: return rt::Dyn(steps__);
    case 4: return rt::Dyn(applyNoiseOnOriginalColor__);
    default: return rt::Dyn();
    }
}

rt::Float SSReflection::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 1: return time__;
    case 2: return stepSize__;
    default: return 0;
    }
}

void SSReflection::updateConstants(gsl::Globals* globals) {
    rt::UInt bits = constIntBits(u"steps", steps__, 8);
    if (applyNoiseOnOriginalColor__) bits |= 1u << 8;
    constBits = static_cast<rt::Int>(bits);
    updateConstantsFinal(globals);
}

}  // namespace shader
