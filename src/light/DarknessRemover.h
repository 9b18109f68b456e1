#pragma once
// Marks where the level's darkness is lifted (around the hero, darkness removers): its blended drawables are drawn into the darkness mask, and nowhere else.
#include "light/DeferredSprite.h"

namespace light {

class DarknessRemover : public DeferredSprite {
public:
    static constexpr rt::Int GROUP = 64;

    // -- life cycle --
    DarknessRemover() = default;
    static DarknessRemover* create(g2d::Object* parent = nullptr) { return (new DarknessRemover())->construct(parent); }

protected:
    DarknessRemover* construct(g2d::Object* parent) {
        DeferredSprite::construct(parent);
        groups = GROUP;
        return this;
    }
};

}  // namespace light
