#pragma once
// A scene object drawn in one dedicated stage of the lit layers' frame rather than in the
// ordinary passes: lights into the light accumulation, splatters, darkness removers, water,
// top effects and light scatterers. Each frame its sync finds the lit layers above it, culls
// itself and, when it stays, joins the container's deferred list; the container draws each
// group at its stage. Outside any lit layers it counts as culled and never draws.
#include "g2d/Object.h"

namespace light {

class LightedLayers;

class DeferredSprite : public g2d::Object {
public:
    // -- life cycle --
    DeferredSprite() = default;
    static DeferredSprite* create(g2d::Object* parent = nullptr) { return (new DeferredSprite())->construct(parent); }

    // -- per frame --
    void sync(g2d::RenderContext* ctx) override;
    // Only while the container's deferredMask shares a bit with `groups`.
    void drawRec(g2d::RenderContext* ctx) override;
    // True when the sprite is off-screen.
    virtual bool cull(g2d::RenderContext* ctx);

    DeferredSprite* next = nullptr;         // next of the deferred list
    LightedLayers* lightedLayers = nullptr; // found at the last sync
    rt::Int groups = -1;                    // bit mask of the groups below; -1 until a subclass sets it
    bool culled = false;

protected:
    DeferredSprite* construct(g2d::Object* parent) {
        groups = -1;
        g2d::Object::construct(parent);
        return this;
    }
};

}  // namespace light
