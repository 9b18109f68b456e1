#include "g3d/shader/UVDelta.h"

#include "g3d/shader/UVDelta.gsl.h"
#include "gsl/ShaderClass.h"

namespace g3d::shader {

UVDelta::UVDelta(rt::Float dx, rt::Float dy, rt::Float sx, rt::Float sy) {
    priority = 0;
    initialize();
    uvDelta__->set(dx, dy, 0);
    uvScale__->set(sx, sy, 0);
}

gsl::ShaderClass* UVDelta::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"g3d.shader.UVDelta", gsl::Shader::CLASS(), rt::String(gslsrc::g3d_shader_UVDelta));
    return c;
}

rt::Dyn UVDelta::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(uvDelta__));
    case 1: return rt::Dyn(static_cast<rt::Object*>(uvScale__));
    default: return rt::Dyn();
    }
}

rt::Float UVDelta::getParamFloatValue(rt::Int) { return 0; }

void UVDelta::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace g3d::shader
