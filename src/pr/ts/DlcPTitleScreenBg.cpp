#include "pr/ts/DlcPTitleScreenBg.h"

#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "Const.h"
#include "Main.h"
#include "g2d/BlendMode.h"
#include "g2d/Layers.h"
#include "libs/Cooldown.h"
#include "libs/Delayer.h"
#include "libs/gfx/HParticle.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "rt/Error.h"
#include "ui/Process.h"

namespace pr::ts {

namespace {

using libs::gfx::HParticle;
using libs::gfx::slib::HSprite;

constexpr rt::Int CD_BAT_WAVE = libs::Cooldown::key(u"batWave");
constexpr rt::Int CD_LENS = libs::Cooldown::key(u"dustParticlesFX");
constexpr rt::Int CD_WINDOW = libs::Cooldown::key(u"flickerWindow");

constexpr rt::Float BATS_X = 382, BATS_Y = 200;  // anchor of the hovering bats

// What a flying bat's process keeps between its updates.
struct Flyer : rt::Object {
    HSprite* e = nullptr;
    rt::Float f = 1;  // speed factor, eased towards 1
    rt::Float dx = 0;
    rt::Float dy = 0;
};

}  // namespace

// -- life cycle --

DlcPTitleScreenBg* DlcPTitleScreenBg::construct(g2d::Object* wrapper, libs::gfx::slib::SpriteLib* titleLib,
                                                std::optional<bool> gameOverVersion) {
    this->gameOverVersion = gameOverVersion.value_or(false);
    TitleScreenBgBase::construct(wrapper, titleLib);
    layer = g2d::Layers::create(wrapper);
    auto make = [titleLib](const char16_t* group) {
        HSprite* s = HSprite::create(titleLib, rt::String::fromUnits(group), 0);
        s->pivot->setCenterRatio(0, 0);
        return s;
    };
    front = make(u"tilteFrontPineTree_DLCP");
    frontRock = make(u"tilteFrontRock_DLCP");
    pineTreeFront1 = make(u"PineTree1");
    pineTreeFront2 = make(u"PineTree2");
    pineTreeFront3 = make(u"PineTree3");
    pineTreeMid1 = make(u"PineTree4");
    pineTreeMid2 = make(u"PineTree5");
    pineTreeBack1 = make(u"tilteBGPineTree3_DLCP");
    lightWindow = make(u"lightPixel");
    castle = make(u"castle_DLCP");
    mountainBG = make(u"mountainBG_DLCP");
    lowCloudsFront = make(u"clouds002_DLCP");
    lowCloudsBack = make(u"clouds001_DLCP");
    topClouds = make(u"clouds003_DLCP");
    bg = make(u"titleScreen_DLCP");
    initTitleScreen();
    onResize();
    return this;
}

void DlcPTitleScreenBg::initTitleScreen() {
    grass = new rt::Array<Grass*>();
    windInfluenceObj = new rt::Array<Wind*>();
    birds = new rt::Array<Bird*>();

    sb_fxSmoke = libs::gfx::slib::HSpriteBatch::create(singlePageTile(Assets::fx));
    sb_fxSmoke->hasRotationScale = true;
    sb_fxSmoke->blendMode = g2d::BlendMode::Add;

    // The flying bats cover the whole stage whatever the owner does with its container: the
    // batch copies the container's place and the scale that makes the scene cover the stage,
    // once, here.
    sb_bats = libs::gfx::slib::HSpriteBatch::create(singlePageTile(Assets::gameElements));
    sb_bats->hasRotationScale = true;
    sb_bats->setPosition(wrapper->get_x(), wrapper->get_y());
    rt::Float W = bgWidth(), H = bgHeight();
    rt::Float s = std::max(ui::Process::stageWidth() / W, ui::Process::stageHeight() / H);
    sb_bats->set_scaleX(s);
    sb_bats->set_scaleY(s);
    if (!Main::ME || !Main::ME->root) throw rt::Error(toString() + u": the root process has no display root");
    Main::ME->root->addChildAt(sb_bats, Const::ROOT_DP_MAIN);

    sb_frontGrass = libs::gfx::slib::HSpriteBatch::create(singlePageTile(titleLib));
    sb_frontGrass->hasRotationScale = true;

    struct Placed {
        g2d::Object* o;
        rt::Int depth;
    };
    const Placed placed[] = {{front, 65},         {sb_frontGrass, 62},  {frontRock, 60},      {pineTreeFront1, 50},
                             {pineTreeFront2, 45}, {pineTreeFront3, 40}, {sb_fxSmoke, 37},     {pineTreeMid1, 35},
                             {pineTreeMid2, 30},   {pineTreeBack1, 25},  {lightWindow, 82},    {castle, 20},
                             {mountainBG, 17},     {lowCloudsFront, 15}, {lowCloudsBack, 10},  {topClouds, 5},
                             {bg, 0}};
    for (const Placed& p : placed) layer->addChildAt(p.o, p.depth);
    // Pictures standing on the bottom edge pivot on their bottom-left corner.
    for (HSprite* e : {lowCloudsBack, lowCloudsFront, mountainBG, castle, pineTreeBack1, pineTreeMid2, pineTreeMid1,
                       pineTreeFront3, pineTreeFront2, pineTreeFront1, frontRock, front, lightWindow})
        e->pivot->setCenterRatio(0, 1);

    for (rt::Int i = 0; i < BAT_COUNT; i++) {
        auto* b = new Bird();
        b->e = makeBird(u"bat", 0x730808);
        b->x = BATS_X;
        b->y = BATS_Y;
        b->ox = rnd(-50, 30);
        b->oy = rnd(-30, 45);
        birds->push(b);
    }

    // Fails with "Unknown group DLCP_titleFrontGrass" when the atlas lacks the tufts.
    rt::Int grassFrames = frameCount(titleLib, u"DLCP_titleFrontGrass");
    for (rt::Int i = 0; i < GRASS_COUNT; i++) {
        auto* g = new Grass();
        g->e = new libs::gfx::slib::HSpriteBE(sb_frontGrass, titleLib, u"DLCP_titleFrontGrass", irand(grassFrames));
        g->e->pivot->setCenterRatio(0.5, 0.5);
        g->e->updateTile();
        g->e->a = rnd(0.9, 1.0);
        g->ox = i * 300.0 / GRASS_COUNT + sign() * rnd(0, 25);
        g->oy = i * 40.0 / GRASS_COUNT + rnd(-36, -32);
        g->s = sign() * rnd(0.7, 1.3);
        g->r = sign() * rnd(0, 0.3);
        g->dr = rnd(0.04, 0.12);
        g->alpha = g->e->a;
        grass->push(g);
    }

    struct WindDef {
        HSprite* e;
        rt::Float rotPow, sXPow, sYPow;
    };
    const WindDef winds[] = {{front, 0.05, 0.001, 0.001},
                             {pineTreeFront1, 0.27, 0.007, 0.003},
                             {pineTreeFront2, 0, 0.0005, 0.0012},
                             {pineTreeFront3, 0, 0.00034, 0.0008},
                             {pineTreeMid1, 0, 0.00019, 0.0006}};
    for (const WindDef& d : winds) {
        auto* w = new Wind();
        w->e = d.e;
        w->rotPow = d.rotPow;
        w->sXPow = d.sXPow;
        w->sYPow = d.sYPow;
        w->r = sign() * rnd(0.7, 1.3);
        windInfluenceObj->push(w);
    }

    TitleScreenBgBase::initTitleScreen();
}

void DlcPTitleScreenBg::reset() {
    TitleScreenBgBase::reset();
    for (libs::gfx::slib::HSpriteBatch** b : {&sb_fxSmoke, &sb_frontGrass, &sb_bats}) {
        if (*b) {
            (*b)->remove();
            *b = nullptr;
        }
    }
}

void DlcPTitleScreenBg::onDispose() {
    if (layer) layer->remove();
    reset();
}

HSprite* DlcPTitleScreenBg::makeBird(const rt::String& group, rt::Int color) {
    HSprite* s = HSprite::create(titleLib, group, 0, wrapper);
    s->pivot->setCenterRatio(0, 0);
    s->get_anim()->play(group, 99999);
    s->pivot->setCenterRatio(0.5, 0.5);
    s->get_anim()->unsync();
    s->get_anim()->setSpeed(rnd(0.17, 0.25));
    tint(s, color);
    return s;
}

// -- per frame --

void DlcPTitleScreenBg::placePictures() {
    rt::Float H = bgHeight();
    bg->setPosition(0, 0);
    topClouds->setPosition(0, 0);
    lowCloudsBack->setPosition(0, H);
    lowCloudsFront->setPosition(0, H);
    mountainBG->setPosition(0, H);
    castle->setPosition(250, H);
    pineTreeBack1->setPosition(123, H - 4);
    pineTreeMid2->setPosition(123, H);
    pineTreeMid1->setPosition(123, H);
    sb_fxSmoke->setPosition(0, 0);
    pineTreeFront3->setPosition(123, H);
    pineTreeFront2->setPosition(70, H);
    pineTreeFront1->setPosition(690, H + 5);
    frontRock->setPosition(0, H);
    sb_frontGrass->setPosition(0, 0);
    front->setPosition(-30, H + 5);
    lightWindow->setPosition(478, 151);
}

void DlcPTitleScreenBg::updateTitleScreen() {
    // After a reset there is nothing left to move but the pictures.
    if (!sb_fxSmoke) return;
    rt::Float t = ftime;
    rt::Float H = bgHeight();
    placePictures();

    for (rt::Int k = 0; k < birds->length(); k++) {
        Bird* b = birds->get(k);
        b->e->set_x(b->x + b->ox + 8 * std::cos(0.016 * t + 2 * k));
        b->e->set_y(b->y + b->oy + (k + 2) * std::sin(0.009 * t + 2 * k));
    }

    for (Wind* w : *windInfluenceObj) {
        w->e->set_rotation(w->r * w->rotPow * (0.06 * std::cos(0.04 * t) + 0.1 * std::sin(0.01 * t)));
        w->e->set_scaleX(1 + w->r * w->sXPow * std::cos(0.1 * t));
        w->e->set_scaleY(1 + w->r * w->sYPow * std::sin(0.12 * t));
    }

    rt::Int n = grass->length();
    for (rt::Int i = 0; i < n; i++) {
        Grass* g = grass->get(i);
        rt::Float l = i * 6.28 / n;
        g->e->rotation = g->r + g->dr * std::cos(l + 0.04 * t) + 0.1 * std::sin(l + 0.01 * t);
        rt::Float u = 0.3 * i + l;
        g->e->scaleX = g->s * (1 + 0.03 * std::cos(u + 0.1 * t));
        g->e->scaleY = std::abs(g->s) * (1 + 0.015 * std::sin(u + 0.12 * t));
        g->e->x = g->ox + 0.66 * std::cos(0.2 * i + l + 0.1 * t);
        g->e->y = g->oy + H;
    }

    if (!gameOverVersion && !cd->has(CD_BAT_WAVE)) {
        cd->setS(CD_BAT_WAVE, rnd(4, 10));
        doBatWave();
    }
}

void DlcPTitleScreenBg::blur(std::optional<rt::Float>, std::optional<rt::Float>) {
    for (Grass* g : *grass) g->e->a = 1;
}

void DlcPTitleScreenBg::unblur() {
    for (Grass* g : *grass) g->e->a = g->alpha;
}

// -- bats --

void DlcPTitleScreenBg::doBatWave() {
    rt::Float W = bgWidth(), H = bgHeight();
    if (!gameOverVersion) {
        createBatPack(3 + irand(4), W, H);
        return;
    }
    createBatPack(300, W, H);
    DlcPTitleScreenBg* self = this;
    delayer->addS(rt::String(), [self, W, H] { self->createBatPack(900, W, H); }, 0.4);
    delayer->addS(rt::String(), [self, W, H] { self->createBatPack(1800, W, H); }, 0.8);
}

void DlcPTitleScreenBg::createBatPack(rt::Int count, rt::Float width, rt::Float height) {
    for (rt::Int i = 0; i < count; i++) {
        rt::Float x = width + 1.5 * bgWidth() * rnd(0, 1);
        rt::Float y = height - bgHeight() * rnd(0, 1);
        addBat(0x252525, -1, x, y, rnd(0.2, 0.3), rnd(0.8, 1.4));
    }
}

libs::Process* DlcPTitleScreenBg::addBat(rt::Int color, rt::Int dir, rt::Float x, rt::Float y, rt::Float climb,
                                         rt::Float size) {
    auto* c = new Flyer();
    c->f = rnd(0.97, 1.03);
    HSprite* s = HSprite::create(Assets::gameElements, u"brigittePurple", 0, sb_bats);
    s->pivot->setCenterRatio(0, 0);
    s->get_anim()->play(u"brigittePurple", 99999);
    s->get_anim()->setSpeed(rnd(0.35, 0.5));
    s->get_anim()->unsync();
    s->pivot->setCenterRatio(0.5, 0.5);
    tint(s, color);
    s->alpha = 1;
    c->e = s;

    rt::Float m = rnd(0.7, 1.0) * size;
    s->set_scaleX(m * dir);
    s->set_scaleY(m);
    s->setPosition(x, y);
    rt::Float k = rnd(0.97, 1.03) * size;
    c->dx = k * rnd(5, 7) * dir;
    c->dy = -k * std::abs(c->dx) * climb * rnd(0.9, 1.1);

    DlcPTitleScreenBg* self = this;
    return createChildProcess(
        [self, c](libs::Process* p) {
            rt::Float tm = self->tmod, t = self->ftime;
            HSprite* e = c->e;
            rt::Float w = 0.9 + 0.1 * std::cos(0.03 * t);
            e->set_x(e->get_x() + c->f * c->dx * w * tm);
            // The game-over waves fly level.
            if (!self->gameOverVersion) e->set_y(e->get_y() + c->f * c->dy * w * tm);
            e->set_y(e->get_y() + 0.5 * std::cos(0.2 * t) * tm);
            c->f += (1 - c->f) * 0.025 * tm;
            // No bound on the right: bats start beyond the right edge and fly into view.
            if (e->get_x() <= -20) p->destroy();
        },
        [c](libs::Process*) { c->e->remove(); }, true);
}

// -- effects --

void DlcPTitleScreenBg::addFx() {
    fogFx();
    godLights();
    dustFx();
    if (!cd->has(CD_LENS)) {
        cd->setS(CD_LENS, 0.1);
        if (gameOverVersion)
            dustParticlesFX(0x000000, 0x000000, rnd(0.9, 1.4), rnd(0.9, 1.4));
        else
            dustParticlesFX(0xCC0000, 0x660000, rnd(0.5, 0.9), rnd(0.5, 0.9));
    }
    // The castle window flickers between half and full light.
    if (cd->has(CD_WINDOW)) {
        lightWindow->alpha = std::clamp(lightWindow->alpha + sign() * rnd(0, 0.1), 0.5, 1.0);
    } else {
        cd->setS(CD_WINDOW, rnd(0.05, 0.1));
    }
}

void DlcPTitleScreenBg::fogFx() {
    rt::Float W = bgWidth(), H = bgHeight();
    for (rt::Int i = 0; i < 2; i++) {
        HParticle* p = allocFx(sb_fxSmoke, u"fxBlurrySmoke", rnd(0, 1) * W, H - rnd(0, 33));
        p->colorize(0x061726);
        p->setFadeS(rnd(0.05, 0.15), 0.6, 2);
        p->setScale(rnd(2.5, 4));
        p->dx = rnd(0.1, 0.3);
        p->dy = -rnd(0.02, 0.2);
        p->rotation = rnd(0, 6.28);
        p->dr = sign() * rnd(0, 0.01);
        p->scaleMul = rnd(0.99, 1.0);
        p->set_lifeS(rnd(1, 2));
    }
}

void DlcPTitleScreenBg::godLights() {
    HParticle* p = allocFx(fxSbNormal, u"fxWhiteRay", bgWidth() + rnd(0, 17), rnd(-67, 167));
    rt::Float alpha = gameOverVersion ? 1 : rnd(0.4, 0.5);
    p->setFadeS(alpha, 0.6, 0.6);
    p->scaleX = rnd(15, 40);
    p->scaleY = rnd(4, 6);
    p->scaleMul = rnd(0.97, 1.01);
    p->rotation = 3.14 - 0.35 * rnd(0.8, 1.2);
    p->colorize(gameOverVersion ? 0x000000 : 0xFFD6D6);
    p->set_lifeS(rnd(0.6, 1.0));
}

void DlcPTitleScreenBg::dustFx() {
    rt::Float W = bgWidth(), H = bgHeight();
    for (rt::Int i = 0; i < 3; i++) {
        rt::Float a = rnd(0, 1), g = 1 - 0.7 * a;
        HParticle* p = allocFx(fxSbNormal, u"fxParallaxDust", rnd(0, 1) * W, rnd(0.6, 0.95) * H);
        p->colorize(gameOverVersion ? 0x000000 : 0x96491B);
        p->setScale(g * rnd(0.05, 0.15));
        p->rotation = rnd(0, 6.28);
        p->setFadeS(g * rnd(0.8, 0.9), 1, 1);
        p->dr = sign() * rnd(0, 0.1);
        p->dx = -g * rnd(1.5, 2.5);
        p->dy = g * rnd(-0.15, 0.1);
        p->gy = rnd(0, 0.005);
        p->set_lifeS(rnd(0.6, 1.0));
    }
}

void DlcPTitleScreenBg::dustParticlesFX(rt::Int lensColor, rt::Int dustColor, rt::Float lensAlpha,
                                        rt::Float dustAlpha) {
    lensDust(lensColor, dustColor, lensAlpha, dustAlpha);
}

}  // namespace pr::ts
