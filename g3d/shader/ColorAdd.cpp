#include "g3d/shader/ColorAdd.h"

#include "g3d/shader/ColorAdd.gsl.h"
#include "g3d/shader/ColorVector.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

ColorAdd::ColorAdd(rt::Int color) {
    priority = 0;
    initialize();
    color__ = colorVector(color);
}

ColorAdd::ColorAdd(g3d::Vector* color) {
    priority = 0;
    initialize();
    if (color) color__ = color;
}

gsl::ShaderClass* ColorAdd::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.ColorAdd", gsl::Shader::CLASS(), rt::String(gslsrc::g3d_shader_ColorAdd));
    return c;
}

rt::Dyn ColorAdd::getParamValue(rt::Int index) {
    return index == 0 ? rt::Dyn(static_cast<rt::Object*>(color__)) : rt::Dyn();
}

rt::Float ColorAdd::getParamFloatValue(rt::Int) { return 0; }

void ColorAdd::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
