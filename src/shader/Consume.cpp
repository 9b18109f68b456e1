#include "shader/Consume.h"

#include "g3d/mat/Texture.h"
#include "gsl/ShaderClass.h"
#include "src/shader/Consume.gsl.h"

namespace shader {

Consume::Consume(g3d::mat::Texture* map, bool useGlow) {
    priority = 0;
    initialize();
    map__ = map;
    useGlow__ = useGlow ? 1 : 0;
    priority = 30;
}

gsl::ShaderClass* Consume::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.Consume", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_Consume));
    return c;
}

rt::Dyn Consume::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(static_cast<rt::Object*>(map__));
    case 1: return rt::Dyn(useGlow__);
    default: return rt::Dyn();
    }
}

rt::Float Consume::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 1: return useGlow__;
    default: return 0;
    }
}

void Consume::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace shader
