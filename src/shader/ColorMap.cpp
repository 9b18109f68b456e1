#include "shader/ColorMap.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/ColorMap.gsl.h"

namespace shader {

ColorMap::ColorMap(g3d::mat::Texture* map) {
    priority = 0;
    initialize();
    map__ = map;
    priority = 40;
}

gsl::ShaderClass* ColorMap::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.ColorMap", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_ColorMap));
    return c;
}

rt::Dyn ColorMap::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(map__));
    default: return rt::Dyn();
    }
}

rt::Float ColorMap::getParamFloatValue(rt::Int index) {
    switch (index) {
    default: return 0;
    }
}

void ColorMap::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
