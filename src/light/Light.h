#pragma once
// Base of the lights of the lit layers: a colour, a depth in the sprites' light-depth scale,
// and a volume drawn with blend Add into the light accumulation.
#include "light/DeferredSprite.h"

namespace g3d {
class Vector;
}

namespace light {

class LightGraphics;

class Light : public DeferredSprite {
public:
    static constexpr rt::Int GROUP = 1;

    // -- life cycle --
    Light() = default;
    static Light* create(g2d::Object* parent = nullptr) { return (new Light())->construct(parent); }

    // -- colour --
    // From 0xRRGGBB; alpha 1.
    virtual void setColor(rt::Int rgb);

    g3d::Vector* color = nullptr;  // (0.5, 0.5, 0.5, 1) once constructed
    rt::Float depth = 0;           // pixels whose light depth is below it get no light
    LightGraphics* volume = nullptr;

protected:
    Light* construct(g2d::Object* parent);
};

}  // namespace light
