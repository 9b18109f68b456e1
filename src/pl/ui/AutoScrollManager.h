#pragma once
// Scrolls a flow that is taller than its mask up and down by itself, resting one second at each
// end, for texts the player should not have to scroll. The owner calls `update` once per frame;
// the pause is a delayed call on the owner's list, so it stops with the owner. It also stops once
// the flow or the mask has left the scene.
#include "rt/Object.h"
#include "rt/String.h"

namespace g2d {
class Flow;
class Mask;
}  // namespace g2d
namespace ui {
class Process;
}

namespace pl::ui {

class AutoScrollManager : public rt::Object {
public:
    // -- life cycle --
    AutoScrollManager(::ui::Process* pprocess, g2d::Flow* scrollFlow, g2d::Mask* contentMask);

    // -- per frame --
    void update();
    // Back to the top, moving down first; the pending turn is dropped.
    void reset();
    // One step of `autoScrollDir` × truncate(3 × pixel scale), kept within the mask; a flow that
    // fits stays at the top.
    void scroll();
    bool hasReachedScrollLimit();
    rt::Float get_pixelScale();

    rt::Float autoScrollDir = 1;  // +1 toward the top position, -1 upward
    rt::String id;                // key of the pending turn on the owner's delayed calls
    ::ui::Process* pprocess = nullptr;
    g2d::Flow* scrollFlow = nullptr;
    g2d::Mask* contentMask = nullptr;

    static rt::Int _id;  // numbers the managers' keys, from 0
};

}  // namespace pl::ui
