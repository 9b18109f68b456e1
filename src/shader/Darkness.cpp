#include "shader/Darkness.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/Darkness.gsl.h"
#include "shader/TextureArgs.h"

namespace shader {

Darkness::Darkness(g3d::mat::Texture* smokeTex) {
    initialize();
    smokeTex__ = smokeTex;
    if (smokeTex) smokeUVSscale__ = sizeInverse(smokeTex);
}

gsl::ShaderClass* Darkness::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.Darkness", g3d::shader::ScreenShader::CLASS(), rt::String(gslsrc::src_shader_Darkness));
    return c;
}

rt::Dyn Darkness::getParamValue(rt::Int index) {
    switch (index) {
    case 1: return rt::Dyn(static_cast<rt::Object*>(srcTex__));
    case 2: return rt::Dyn(static_cast<rt::Object*>(bplTex__));
    case 3: return rt::Dyn(static_cast<rt::Object*>(depthTex__));
    case 4: return rt::Dyn(static_cast<rt::Object*>(viewport__));
    case 5: return rt::Dyn(static_cast<rt::Object*>(baseColor__));
    case 6: return rt::Dyn(static_cast<rt::Object*>(smokeTex__));
    case 7: return rt::Dyn(static_cast<rt::Object*>(smokeColor__));
    case 8: return rt::Dyn(smokeScale__);
    case 9: return rt::Dyn(static_cast<rt::Object*>(smokeUVSscale__));
    case 10: return rt::Dyn(smokeSpeed__);
    case 11: return rt::Dyn(time__);
    default: return g3d::shader::ScreenShader::getParamValue(index);
    }
}

rt::Float Darkness::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 8: return smokeScale__;
    case 10: return smokeSpeed__;
    case 11: return time__;
    default: return g3d::shader::ScreenShader::getParamFloatValue(index);
    }
}

}  // namespace shader
