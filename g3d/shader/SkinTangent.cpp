#include "g3d/shader/SkinTangent.h"

#include "g3d/shader/SkinTangent.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

SkinTangent::SkinTangent() {
    priority = 0;
    initialize();
}

gsl::ShaderClass* SkinTangent::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.SkinTangent", SkinBase::CLASS(), rt::String(gslsrc::g3d_shader_SkinTangent));
    return c;
}

}  // namespace g3d::shader
