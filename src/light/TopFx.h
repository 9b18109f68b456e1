#pragma once
// Effects drawn on top of the lit, glowing picture, after the reflections: only its blended drawables are drawn.
#include "light/DeferredSprite.h"

namespace light {

class TopFx : public DeferredSprite {
public:
    static constexpr rt::Int GROUP = 16;

    // -- life cycle --
    TopFx() = default;
    static TopFx* create(g2d::Object* parent = nullptr) { return (new TopFx())->construct(parent); }

protected:
    TopFx* construct(g2d::Object* parent) {
        DeferredSprite::construct(parent);
        groups = GROUP;
        return this;
    }
};

}  // namespace light
