#pragma once
// Blood splatters, drawn into their own target and laid over the lit colour by the combine pass.
#include "light/DeferredSprite.h"

namespace light {

class SplatterCont : public DeferredSprite {
public:
    static constexpr rt::Int GROUP = 32;

    // -- life cycle --
    SplatterCont() = default;
    static SplatterCont* create(g2d::Object* parent = nullptr) { return (new SplatterCont())->construct(parent); }

protected:
    SplatterCont* construct(g2d::Object* parent) {
        DeferredSprite::construct(parent);
        groups = GROUP;
        return this;
    }
};

}  // namespace light
