#pragma once
// A source of god rays: its subtree, drawn over its sky colour and masked by the frame's
// light-scattering occlusion, is smeared radially towards the point (its absolute position plus
// offset) and added to the picture. Its subtree is also drawn by the ordinary passes.
#include "light/DeferredSprite.h"

namespace light {

class Scatterer : public DeferredSprite {
public:
    static constexpr rt::Int GROUP = 2;

    // -- life cycle --
    Scatterer() = default;
    static Scatterer* create(g2d::Object* parent = nullptr) { return (new Scatterer())->construct(parent); }

    rt::Float exposure = 0.03;
    rt::Float decay = 0.95;
    rt::Float density = 1.0;
    rt::Float weight = 1.0;
    rt::Int skyColor = static_cast<rt::Int>(0xFF000000);  // ARGB, the source's clear colour
    rt::Float offsetX = 0;  // of the scattering light from the sprite's absolute position
    rt::Float offsetY = 0;

protected:
    Scatterer* construct(g2d::Object* parent) {
        DeferredSprite::construct(parent);
        groups = GROUP;
        return this;
    }
};

}  // namespace light
