#pragma once
// Marks a subtree of the lit layers as background: its unblended drawables are drawn only by
// the background pass (the ordinary opaque pass leaves them out), its blended ones only by the
// transparent pass.
#include "g2d/Object.h"

namespace light {

class LightedLayers;

class Background : public g2d::Object {
public:
    // -- life cycle --
    Background() = default;
    static Background* create(g2d::Object* parent = nullptr) { return (new Background())->construct(parent); }

    // -- per frame --
    void sync(g2d::RenderContext* ctx) override;
    // Draws only inside lit layers, flagging the container while it does.
    void drawRec(g2d::RenderContext* ctx) override;

    LightedLayers* lightedLayers = nullptr;  // the nearest one above, through visible objects

protected:
    Background* construct(g2d::Object* parent) {
        g2d::Object::construct(parent);
        return this;
    }
};

}  // namespace light
