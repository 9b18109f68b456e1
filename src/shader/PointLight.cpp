#include "shader/PointLight.h"

#include "gsl/ShaderClass.h"
#include "src/shader/PointLight.gsl.h"

namespace shader {

PointLight::PointLight() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* PointLight::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.PointLight", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_PointLight));
    return c;
}

rt::Dyn PointLight::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(range__);
    case 1: return rt::Dyn(decayStart__);
    case 2: return rt::Dyn(decayPower__);
    case 3: return rt::Dyn(intensity__);
    case 4: return rt::Dyn(depth__);
    default: return rt::Dyn();
    }
}

rt::Float PointLight::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 0: return range__;
    case 1: return decayStart__;
    case 2: return decayPower__;
    case 3: return intensity__;
    case 4: return depth__;
    default: return 0;
    }
}

void PointLight::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
