#include "g3d/shader/BaseMesh.h"

#include "g3d/mat/Texture.h"
#include "g3d/shader/BaseMesh.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

BaseMesh::BaseMesh() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* BaseMesh::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.BaseMesh", gsl::Shader::CLASS(), rt::String(gslsrc::g3d_shader_BaseMesh));
    return c;
}

rt::Dyn BaseMesh::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(color__));
    case 1: return rt::Dyn(specularPower__);
    case 2: return rt::Dyn(specularAmount__);
    case 3: return rt::Dyn(static_cast<rt::Object*>(specularColor__));
    default: return rt::Dyn();
    }
}

rt::Float BaseMesh::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 1: return specularPower__;
    case 2: return specularAmount__;
    default: return 0;
    }
}

void BaseMesh::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
