#pragma once
// One playing of a group by an animation manager: its play order, the cursor in it, the frame
// budget that time fills, the passes left and what happens at the end.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/String.h"

namespace libs::gfx::slib {
class SpriteInterface;
}

namespace libs::gfx::slib::_AnimManager {

class AnimInstance : public rt::Object {
public:
    // Takes the group's play order itself (shared, never changed). Throws "unknown group " +
    // group when the sprite's library has no frames under that name.
    AnimInstance(SpriteInterface* spr, rt::String group);

    // The frame index at the cursor, counting from the end when reversed; 0 past either end.
    rt::Int getFrame() const;

    SpriteInterface* spr = nullptr;
    rt::String group;
    rt::Array<rt::Int>* frames = nullptr;  // play order: frame indices of the group
    rt::Int animCursor = 0;                // position in frames
    rt::Float curFrameCpt = 0;             // frame budget: each whole unit above 1 advances the cursor
    rt::Int plays = 1;                     // passes left
    rt::Float playDuration = -1;           // above 0: loops until this much time (in update units) is used
    bool paused = false;
    bool isStateAnim = false;
    bool killAfterPlay = false;
    bool stopOnLastFrame = false;
    bool pauseOnLastFrame = false;
    rt::Int stopFrame = -1;  // 0 or more: the queue stops when the cursor reaches it
    rt::Float speed = 1.0;
    bool reverse = false;
    rt::Int lastFrame = 0;  // frame last shown
    rt::Fn<void()> onEnd = [] {};
    rt::Fn<void()> onEachLoop = [] {};
};

}  // namespace libs::gfx::slib::_AnimManager
