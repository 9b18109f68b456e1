#include "shader/Base2d.h"

#include "gsl/ShaderClass.h"
#include "src/shader/Base2d.gsl.h"

namespace shader {

Base2d::Base2d() {
    // The engine constructor ran with the engine class; bind this object to the game's program.
    initialize();
}

gsl::ShaderClass* Base2d::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.Base2d", g3d::shader::Base2d::CLASS(), rt::String(gslsrc::src_shader_Base2d));
    return c;
}

rt::Dyn Base2d::getParamValue(rt::Int index) {
    switch (index) {
    case 14: return rt::Dyn(displaceOcc__);
    case 15: return rt::Dyn(flipY__);
    case 16: return rt::Dyn(depthValue__);
    default: return g3d::shader::Base2d::getParamValue(index);
    }
}

rt::Float Base2d::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 14: return displaceOcc__;
    case 15: return flipY__;
    case 16: return depthValue__;
    default: return g3d::shader::Base2d::getParamFloatValue(index);
    }
}

}  // namespace shader
