#include "g3d/shader/SkinBase.h"

#include "g3d/mat/Texture.h"
#include "g3d/shader/SkinBase.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

SkinBase::SkinBase() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* SkinBase::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.SkinBase", gsl::Shader::CLASS(), rt::String(gslsrc::g3d_shader_SkinBase));
    return c;
}

rt::Dyn SkinBase::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(MaxBones__);
    case 1: return rt::Dyn(bonesMatrixes__);
    default: return rt::Dyn();
    }
}

rt::Float SkinBase::getParamFloatValue(rt::Int index) {
    return 0;
}

void SkinBase::updateConstants(gsl::Globals* globals) {
    rt::UInt bits = 0;
    bits |= gsl::Shader::constIntBits(u"MaxBones", MaxBones__, 8);
    constBits = static_cast<rt::Int>(bits);
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
