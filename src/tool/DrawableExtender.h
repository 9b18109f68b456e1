#pragma once
// Gives a drawable its colour-key glow shader once, however many effects ask for it.
namespace g2d {
class Drawable;
}
namespace shader {
class GlowKey;
}

namespace tool {

class DrawableExtender {
public:
    // The drawable's glow shader, added (without glow records) on the first call.
    static shader::GlowKey* getOrCreateShader_shader_GlowKey(g2d::Drawable* drawable);
};

}  // namespace tool
