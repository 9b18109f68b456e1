#pragma once
// A water surface of the level: its drawables carry the water reflection shader, which
// reflects the frame above the reflection plane into them during the reflection stage.
#include "light/DeferredSprite.h"

namespace shader {
class SSReflection;
}

namespace light {

class Water : public DeferredSprite {
public:
    static constexpr rt::Int GROUP = 8;

    // -- life cycle --
    Water() = default;
    static Water* create(g2d::Object* parent = nullptr) { return (new Water())->construct(parent); }

    // -- per frame --
    // Moves the ripples with the game time and gives the shader its step as a share of the
    // target height.
    void sync(g2d::RenderContext* ctx) override;

    rt::Int stepSize = 24;  // pixels
    shader::SSReflection* shader = nullptr;

protected:
    Water* construct(g2d::Object* parent);
};

}  // namespace light
