#pragma once
// The small picture that floats over an entity while a status affects it. It wraps one element of
// a sprite batch, follows the visibility and opacity its owner gives it, hides during modal
// pop-ups, and flickers red while its owner says the status is about to end.
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::gfx::slib {
class HSpriteBE;
}

namespace ui {

class StatusIcon : public rt::Object {
public:
    // -- life cycle --
    // Takes ownership of the batched sprite: centres its pivot, slows its animation to 0.2.
    explicit StatusIcon(libs::gfx::slib::HSpriteBE* icon);
    // Removes the sprite from its batch and forgets it.
    void dispose();

    // -- per frame --
    void update(rt::Float tmod);

    // -- placement: the icon has no position of its own --
    void set_x(rt::Float v);
    void set_y(rt::Float v);
    void set_visible(bool v);

    libs::gfx::slib::HSpriteBE* icon = nullptr;
    rt::Float blinkCpt = 0;  // frames left in the current blink phase (60 a second)
    rt::Float alpha = 1.0;   // opacity given to the sprite
    bool visible = true;
    rt::Fn<bool()> needToBlink;  // asked every frame; the owner replaces it
};

}  // namespace ui
