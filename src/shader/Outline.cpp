#include "shader/Outline.h"

#include "g3d/mat/Texture.h"
#include "g3d/shader/ColorVector.h"
#include "gsl/ShaderClass.h"
#include "src/shader/Outline.gsl.h"
#include "shader/TextureArgs.h"

namespace shader {

Outline::Outline(g3d::mat::Texture* texture, rt::Int color) {
    priority = 0;
    initialize();
    texture__ = requireTexture(texture, u"Outline");
    color__ = g3d::shader::colorVector(color);
    uvScale__ = sizeInverse(texture);
    priority = -1;
}

gsl::ShaderClass* Outline::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.Outline", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_Outline));
    return c;
}

rt::Dyn Outline::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(texture__));
    case 1: return rt::Dyn(static_cast<rt::Object*>(color__));
    case 2: return rt::Dyn(threshold__);
    case 3: return rt::Dyn(static_cast<rt::Object*>(uvScale__));
    case 4: return rt::Dyn(sprScaleX__);
    case 5: return rt::Dyn(sprScaleY__);
    default: return rt::Dyn();
    }
}

rt::Float Outline::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 2: return threshold__;
    case 4: return sprScaleX__;
    case 5: return sprScaleY__;
    default: return 0;
    }
}

void Outline::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
