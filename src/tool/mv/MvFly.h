#pragma once
// The mover of flying entities: steers its parent straight toward a target point in pixels,
// either at a constant velocity (linear) or by accelerating, and calls onTargetReached every step
// while the parent is within 8 pixels of it (until the owner stops it or sets a new target).
#include "rt/Fn.h"
#include "tool/AutoMove.h"
#include "tool/CPoint.h"

namespace tool::mv {

class MvFly : public tool::AutoMove {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    static MvFly* create(Entity* parent) { return (new MvFly())->construct(parent); }

    // Always the accelerating mode.
    bool goto_(rt::Int cx, rt::Int cy) override;
    bool gotoPixel(rt::Float x, rt::Float y) override { return gotoPixel(x, y, false); }
    bool gotoPixel(rt::Float x, rt::Float y, bool linear);
    bool canGoto(rt::Int, rt::Int) override { return true; }
    tool::CPoint* getNextPoint() override { return target; }
    bool hasTarget() override { return target != nullptr; }
    void stop() override { target = nullptr; }
    void update() override;

    tool::CPoint* target = nullptr;  // the target cell; null when idle
    bool linear = false;
    rt::Float tx = 0;  // target, pixels
    rt::Float ty = 0;
    rt::Fn<void()> onTargetReached = [] {};

protected:
    MvFly* construct(Entity* parent);
};

}  // namespace tool::mv
