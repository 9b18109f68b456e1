#include "g3d/shader/Skin.h"

#include "g3d/shader/Skin.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

Skin::Skin() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* Skin::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.Skin", SkinBase::CLASS(), rt::String(gslsrc::g3d_shader_Skin));
    return c;
}

}  // namespace g3d::shader
