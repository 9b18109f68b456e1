#include "shader/CamFog.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/CamFog.gsl.h"
#include "shader/TextureArgs.h"

namespace shader {

CamFog::CamFog(g3d::mat::Texture* texture) {
    priority = 0;
    initialize();
    requireRepeat(texture);
    texture__ = texture;
    uvScale__ = sizeInverse(texture);
}

gsl::ShaderClass* CamFog::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.CamFog", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_CamFog));
    return c;
}

rt::Dyn CamFog::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(texture__));
    case 1: return rt::Dyn(static_cast<rt::Object*>(uvScale__));
    case 2: return rt::Dyn(static_cast<rt::Object*>(topColor__));
    case 3: return rt::Dyn(static_cast<rt::Object*>(botColor__));
    case 4: return rt::Dyn(static_cast<rt::Object*>(lnParams__));
    case 5: return rt::Dyn(static_cast<rt::Object*>(lmParams__));
    case 6: return rt::Dyn(static_cast<rt::Object*>(lfParams__));
    case 7: return rt::Dyn(static_cast<rt::Object*>(lContribs__));
    case 8: return rt::Dyn(speed__);
    case 9: return rt::Dyn(static_cast<rt::Object*>(cameraPos__));
    default: return rt::Dyn();
    }
}

rt::Float CamFog::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 8: return speed__;
    default: return 0;
    }
}

void CamFog::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
