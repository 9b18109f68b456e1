#include "g3d/shader/ColorMatrix.h"

#include "g3d/shader/ColorMatrix.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

ColorMatrix::ColorMatrix(rt::Array<rt::Float>* values) {
    priority = 0;
    initialize();
    if (values)
        matrix__->loadValues(values);
    else
        matrix__->identity();
}

ColorMatrix::ColorMatrix(g3d::Matrix* matrix) {
    priority = 0;
    initialize();
    if (matrix)
        matrix__ = matrix;
    else
        matrix__->identity();
}

gsl::ShaderClass* ColorMatrix::CLASS() {
    static gsl::ShaderClass* c = new gsl::ShaderClass(u"g3d.shader.ColorMatrix", gsl::Shader::CLASS(),
                                                      rt::String(gslsrc::g3d_shader_ColorMatrix));
    return c;
}

rt::Dyn ColorMatrix::getParamValue(rt::Int index) {
    return index == 0 ? rt::Dyn(static_cast<rt::Object*>(matrix__)) : rt::Dyn();
}

rt::Float ColorMatrix::getParamFloatValue(rt::Int) { return 0; }

void ColorMatrix::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
