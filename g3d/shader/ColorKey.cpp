#include "g3d/shader/ColorKey.h"

#include "g3d/shader/ColorKey.gsl.h"
#include "g3d/shader/ColorVector.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

ColorKey::ColorKey(rt::Int color) {
    priority = 0;
    initialize();
    colorKey__ = colorVector(color);
}

gsl::ShaderClass* ColorKey::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.ColorKey", gsl::Shader::CLASS(), rt::String(gslsrc::g3d_shader_ColorKey));
    return c;
}

rt::Dyn ColorKey::getParamValue(rt::Int index) {
    return index == 0 ? rt::Dyn(static_cast<rt::Object*>(colorKey__)) : rt::Dyn();
}

rt::Float ColorKey::getParamFloatValue(rt::Int) { return 0; }

void ColorKey::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
