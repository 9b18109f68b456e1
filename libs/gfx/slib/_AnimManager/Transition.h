#pragma once
// An animation slipped in when a sprite goes from one group to another ("*" matches any).
#include "rt/Fn.h"
#include "rt/String.h"

namespace libs::gfx::slib::_AnimManager {

class Transition : public rt::Object {
public:
    Transition(rt::String from, rt::String to, rt::String anim, rt::Fn<bool()> cond)
        : from(from), to(to), anim(anim), cond(cond) {}

    rt::String from;
    rt::String to;
    rt::String anim;  // the group played in between
    rt::Fn<bool()> cond;
    rt::Float spd = 1.0;
    bool reverse = false;
};

}  // namespace libs::gfx::slib::_AnimManager
