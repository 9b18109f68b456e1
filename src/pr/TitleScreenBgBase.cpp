#include "pr/TitleScreenBgBase.h"

#include "Assets.h"
#include "g2d/BlendMode.h"
#include "libs/Cooldown.h"
#include "libs/gfx/HParticle.h"
#include "libs/gfx/ParticlePool.h"
#include "libs/gfx/slib/FrameData.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/LibGroup.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "g3d/Vector.h"
#include "pr/ts/ClassicTitleScreenBg.h"
#include "pr/ts/DlcPTitleScreenBg.h"
#include "rt/Error.h"
#include "rt/Random.h"
#include "tool/FxTile.h"

namespace pr {

namespace {

constexpr rt::Int PREWARM_FX = 20;     // effect ticks spawned at once by a restart
constexpr rt::Int PREWARM_STEPS = 30;  // pool steps of 1 frame that age them
constexpr rt::Int POOL_FPS = 60;
constexpr rt::Int TYPE_DLCP = 1;

}  // namespace

// -- life cycle --

TitleScreenBgBase* TitleScreenBgBase::createForType(rt::Int titleScreen, g2d::Object* wrapper,
                                                    libs::gfx::slib::SpriteLib* titleLib) {
    if (titleScreen == TYPE_DLCP) return ts::DlcPTitleScreenBg::create(wrapper, titleLib);
    return ts::ClassicTitleScreenBg::create(wrapper, titleLib);
}

TitleScreenBgBase* TitleScreenBgBase::construct(g2d::Object* wrapper, libs::gfx::slib::SpriteLib* titleLib) {
    Process::construct(nullptr);
    this->wrapper = wrapper;
    this->titleLib = titleLib;
    return this;
}

void TitleScreenBgBase::initTitleScreen() {
    g2d::Tile* fxTile = singlePageTile(Assets::fx);
    fxSbAdd = libs::gfx::slib::HSpriteBatch::create(fxTile, wrapper);
    fxSbAdd->hasRotationScale = true;
    fxSbAdd->blendMode = g2d::BlendMode::Add;
    fxSbNormal = libs::gfx::slib::HSpriteBatch::create(fxTile, wrapper);
    fxSbNormal->hasRotationScale = true;
    pool = new libs::gfx::ParticlePool(fxTile, POOL_SIZE, POOL_FPS);
}

void TitleScreenBgBase::reset() {
    if (fxSbAdd) {
        fxSbAdd->remove();
        fxSbAdd = nullptr;
    }
    if (fxSbNormal) {
        fxSbNormal->remove();
        fxSbNormal = nullptr;
    }
    if (pool) {
        pool->dispose();
        pool = nullptr;
    }
}

// -- overridden --

void TitleScreenBgBase::onResize() {
    // A background already reset has nothing to restart.
    if (!pool) return;
    pool->killAll();
    for (rt::Int i = 0; i < PREWARM_FX; i++) addFx();
    for (rt::Int i = 0; i < PREWARM_STEPS; i++) pool->update(1.0);
}

void TitleScreenBgBase::onDispose() { reset(); }

void TitleScreenBgBase::postUpdate() {
    if (!pool) return;
    constexpr rt::Int FX_TICK = libs::Cooldown::key(u"fxTick");
    if (!cd->has(FX_TICK)) {
        cd->setS(FX_TICK, FX_TICK_S);
        addFx();
    }
    // addFx may have reset the background (a scene that fails half-way); check again.
    if (pool) pool->update(tmod * 0.5);
}

// -- scene size --

rt::Float TitleScreenBgBase::bgWidth() const { return bg && bg->frameData ? bg->frameData->realWid : 0; }

rt::Float TitleScreenBgBase::bgHeight() const { return bg && bg->frameData ? bg->frameData->realHei : 0; }

// -- helpers --

g2d::Tile* TitleScreenBgBase::singlePageTile(libs::gfx::slib::SpriteLib* lib) {
    if (lib->pages->length() > 1) throw rt::Error(u"Cannot access tile when there is multiple pages");
    if (lib->pages->isEmpty()) throw rt::Error(u"sprite sheet has no backing texture, please generate one");
    return lib->pages->get(0);
}

rt::Int TitleScreenBgBase::frameCount(libs::gfx::slib::SpriteLib* lib, const rt::String& group) {
    return lib->requireGroup(group)->frames->length();
}

libs::gfx::HParticle* TitleScreenBgBase::allocFx(libs::gfx::slib::HSpriteBatch* sb, const rt::String& group,
                                                 rt::Float x, rt::Float y) {
    auto* fxTile = new tool::FxTile(-1, Assets::fx->getTileRandom(group));
    return pool->alloc(sb, fxTile, x, y);
}

void TitleScreenBgBase::lensDust(rt::Int lensColor, rt::Int dustColor, rt::Float lensAlpha, rt::Float dustAlpha) {
    rt::Float W = bgWidth(), H = bgHeight();
    rt::Float x = rnd(-100, W + 100), y = rnd(-100, H + 100), life = rnd(1, 3);
    if (lensAlpha > 0) {
        rt::Float v = rnd(0.5, 1.0);
        libs::gfx::HParticle* p = allocFx(fxSbNormal, u"dustLensFG", x, y);
        p->colorize(lensColor);
        p->setFadeS(((1 - v) * 0.8 + 0.2) * rnd(0.5, 0.75) * lensAlpha, 0.9, 1);
        p->setScale(v * rnd(0.4, 0.6) + 0.2);
        rt::Float w = 0.7 * v + 0.3;
        p->dx = w * rnd(-0.02, 0.2);
        p->dy = w * rnd(0.06, 0.3);
        p->set_lifeS(life);
    }
    if (dustAlpha > 0) {
        rt::Float v = 0.9 * rnd(0, 1);
        libs::gfx::HParticle* p = allocFx(fxSbNormal, u"fxParallaxDust", x, y);
        p->colorize(dustColor);
        p->setFadeS(((1 - v) * 0.8 + 0.2) * rnd(0.4, 0.75) * dustAlpha, 0.9, 1);
        p->setScale(v * rnd(0.2, 0.4) + 0.2);
        p->dr = sign() * rnd(0.01, 0.05);
        rt::Float w = 0.7 * v + 0.3;
        p->dx = w * rnd(-0.04, 0.4);
        p->dy = w * rnd(0.15, 0.7);
        p->set_lifeS(life);
    }
}

void TitleScreenBgBase::tint(libs::gfx::slib::HSprite* s, rt::Int color) {
    s->color->set(((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0, 1);
}

rt::Float TitleScreenBgBase::rnd(rt::Float a, rt::Float b) { return a + (b - a) * rt::Random::float01(); }

rt::Float TitleScreenBgBase::sign() { return (rt::Random::int32() & 1) ? 1 : -1; }

rt::Int TitleScreenBgBase::irand(rt::Int n) { return n < 1 ? 0 : rt::Random::intBelow(n); }

}  // namespace pr
