#include "tool/DrawableExtender.h"

#include "g2d/Drawable.h"
#include "shader/GlowKey.h"

namespace tool {

shader::GlowKey* DrawableExtender::getOrCreateShader_shader_GlowKey(g2d::Drawable* drawable) {
    if (auto* s = drawable->getShader<shader::GlowKey>()) return s;
    auto* s = new shader::GlowKey();
    drawable->addShader(s);
    return s;
}

}  // namespace tool
