#pragma once
// What a sprite library and an animation manager need of a sprite, whichever kind it is (a
// drawable of its own, or an element of a sprite batch).
#include "rt/String.h"
#include "rt/Types.h"

namespace libs::gfx::slib {

class AnimManager;
class SpriteLib;

class SpriteInterface {
public:
    virtual ~SpriteInterface() = default;

    // The sprite's animation manager, created on first read.
    virtual AnimManager* get_anim() = 0;
    // The manager when one exists, without creating one.
    virtual AnimManager* peekAnim() = 0;
    virtual SpriteLib* get_lib() = 0;
    virtual rt::String get_groupName() = 0;
    virtual rt::Int get_frame() = 0;
    // True while the sprite is off stage (or, for batch elements, once removed).
    virtual bool get_destroyed() = 0;
    // A null library keeps the current one.
    virtual void set(SpriteLib* lib = nullptr, rt::String group = rt::String(), rt::Int frame = 0,
                     bool clearQueue = false) = 0;
    virtual void setFrame(rt::Int frame) = 0;
    virtual rt::Int totalFrames() = 0;
    virtual void remove() = 0;
};

}  // namespace libs::gfx::slib
