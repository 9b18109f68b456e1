#include "pl/LoadingLogoAnim.h"

#include <algorithm>

#include "Assets.h"
#include "Main.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "gcore/Timer.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "rt/Num.h"

namespace pl {

namespace {

constexpr rt::Float FADE_S = 0.25;      // a whole fade, from 0 to 1 or back
constexpr rt::Float MIN_FADE_S = 0.05;  // the shortest fade

}  // namespace

// -- life cycle --

LoadingLogoAnim* LoadingLogoAnim::construct(g2d::Object* parent, bool visible) {
    Object::construct(parent);
    rt::Float ps = Main::ME ? Main::ME->pixelScale : 1;
    loadingFlow = g2d::Flow::create();
    loadingFlow->set_verticalAlign(g2d::FlowAlign::Middle);
    loadingFlow->set_horizontalSpacing(rt::toInt(ps * 5));
    addChild(loadingFlow);
    spr = libs::gfx::slib::HSprite::create(Assets::loading, u"loading", 0);
    loadingFlow->addChild(spr);
    spr->pivot->setCenterRatio(0, 0);
    spr->get_anim()->play(u"loading", 99999)->setSpeed(0.33);
    spr->set_scaleX(ps * 0.5);
    spr->set_scaleY(ps * 0.5);
    set_visible(visible);
    spr->alpha = visible ? 1 : 0;
    return this;
}

// -- showing --

void LoadingLogoAnim::show(bool instant) {
    if (!spr || this->visible) return;
    set_visible(true);
    if (currentTween) {
        currentTween->done = true;
        currentTween = nullptr;
    }
    if (instant || !Main::ME) {
        spr->alpha = 1;
        return;
    }
    rt::Float s = std::max(MIN_FADE_S, (1 - spr->alpha) * FADE_S);
    currentTween = Main::ME->tw->create(static_cast<g2d::Object*>(spr), &g2d::Object::alpha, std::nullopt, 1,
                                        std::nullopt, s * 1000);
}

void LoadingLogoAnim::hide(bool instant) {
    if (!spr || !this->visible) return;
    if (currentTween) {
        currentTween->done = true;
        currentTween = nullptr;
    }
    if (instant || !Main::ME) {
        spr->alpha = 0;
        set_visible(false);
        return;
    }
    rt::Float s = std::max(MIN_FADE_S, spr->alpha * FADE_S);
    currentTween = Main::ME->tw->create(static_cast<g2d::Object*>(spr), &g2d::Object::alpha, std::nullopt, 0,
                                        std::nullopt, s * 1000);
    currentTween->end([this] {
        if (this->visible) set_visible(false);
    });
}

// -- per frame --

void LoadingLogoAnim::sync(g2d::RenderContext* ctx) {
    if (allocated && this->visible) libs::gfx::slib::SpriteLib::TMOD = gcore::Timer::dt * gcore::Timer::wantedFPS;
    Object::sync(ctx);
}

}  // namespace pl
