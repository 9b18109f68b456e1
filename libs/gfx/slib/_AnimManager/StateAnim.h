#pragma once
// An animation that plays by itself while its condition holds and nothing was played on purpose;
// among those whose condition holds, the highest priority wins.
#include "rt/Fn.h"
#include "rt/String.h"

namespace libs::gfx::slib::_AnimManager {

class StateAnim : public rt::Object {
public:
    StateAnim(rt::String group, rt::Fn<bool()> cond, rt::Fn<void()> onEnd) : group(group), cond(cond), onEnd(onEnd) {}

    rt::String group;
    rt::Int priority = 0;
    rt::Fn<bool()> cond;
    rt::Float spd = 1.0;
    bool loop = true;  // else it stays paused on its last frame
    rt::Fn<void()> onEnd;  // null: none
};

}  // namespace libs::gfx::slib::_AnimManager
