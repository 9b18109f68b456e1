#include "ui/StatusIcon.h"

#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "pr/Game.h"
#include "ui/ModalPopUp.h"

namespace ui {

StatusIcon::StatusIcon(libs::gfx::slib::HSpriteBE* icon) {
    if (!needToBlink) needToBlink = [] { return false; };
    this->icon = icon;
    blinkCpt = 0;
    alpha = 1.0;
    libs::gfx::slib::AnimManager* anim = icon->get_anim();
    if (!anim->destroyed && !anim->stack->isEmpty()) anim->stack->last()->speed = 0.2;
    icon->pivot->setCenterRatio(0.5, 0.5);
    icon->updateTile();
    visible = true;
    icon->visible = true;
}

void StatusIcon::dispose() {
    if (icon) icon->remove();
    icon = nullptr;
}

void StatusIcon::update(rt::Float tmod) {
    if (!icon) return;
    // Hidden while a modal pop-up is open or the game's cinematic runs.
    if (ModalPopUp::ME || (pr::Game::ME && pr::Game::ME->hasCinematic())) {
        icon->visible = false;
        return;
    }
    icon->visible = visible;
    icon->a = alpha;
    if (needToBlink()) {
        blinkCpt -= tmod;
        if (blinkCpt <= 0) {
            if (icon->r == 1 && icon->g == 1 && icon->b == 1) {
                // Over-bright red: the batch's colour saturates to pure red.
                icon->r = 1000;
                icon->g = 0;
                icon->b = 0;
                blinkCpt = 3.6;
            } else {
                icon->r = icon->g = icon->b = 1;
                blinkCpt = 6;
            }
        }
    }
}

void StatusIcon::set_x(rt::Float v) {
    if (icon) icon->x = v;
}

void StatusIcon::set_y(rt::Float v) {
    if (icon) icon->y = v;
}

void StatusIcon::set_visible(bool v) {
    visible = v;
    if (icon) icon->visible = v;
}

}  // namespace ui
