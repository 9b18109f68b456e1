#include "g3d/shader/ColorMatrix.h"

#include "g3d/shader/ColorMatrix.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

ColorMatrix::ColorMatrix(g3d::Matrix* matrix) {
    priority = 0;
    initialize();
    matrix__ = matrix ? matrix : g3d::Matrix::I();
}

gsl::ShaderClass* ColorMatrix::CLASS() {
    static gsl::ShaderClass* c = new gsl::ShaderClass(u"g3d.shader.ColorMatrix", gsl::Shader::CLASS(),
                                                      rt::String(gslsrc::g3d_shader_ColorMatrix));
    return c;
}

rt::Dyn ColorMatrix::getParamValue(rt::Int index) {
    return index == 0 ? rt::Dyn(static_cast<rt::Object*>(matrix__)) : rt::Dyn();
}

void ColorMatrix::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
