#include "pr/ts/ClassicTitleScreenBg.h"

#include <cmath>

#include "Assets.h"
#include "g2d/Object.h"
#include "libs/Cooldown.h"
#include "libs/Delayer.h"
#include "libs/gfx/HParticle.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "rt/Random.h"

namespace pr::ts {

namespace {

using libs::gfx::HParticle;
using libs::gfx::slib::HSprite;

constexpr rt::Int CD_CROW = libs::Cooldown::key(u"crow");
constexpr rt::Int CD_LEAVES = libs::Cooldown::key(u"leaves");
constexpr rt::Int CD_LENS = libs::Cooldown::key(u"dustParticlesFX");

constexpr rt::Float LEAF_X = 545, LEAF_Y = 251;
constexpr rt::Float BOAT_X = 429, BOAT_Y = 431;
constexpr rt::Float SEA_Y = 431;  // the horizon line the boat floats on

// What a flying crow's process keeps between its updates.
struct Flyer : rt::Object {
    HSprite* e = nullptr;
    rt::Float f = 1;  // speed factor, eased towards 1
    rt::Float dx = 0;
    rt::Float dy = 0;
};

HSprite* sprite(libs::gfx::slib::SpriteLib* lib, const rt::String& group, rt::Int frame, g2d::Object* parent,
                rt::Float xr, rt::Float yr) {
    HSprite* s = HSprite::create(lib, group, frame, parent);
    s->pivot->setCenterRatio(xr, yr);
    return s;
}

}  // namespace

// -- life cycle --

ClassicTitleScreenBg* ClassicTitleScreenBg::construct(g2d::Object* wrapper, libs::gfx::slib::SpriteLib* titleLib) {
    TitleScreenBgBase::construct(wrapper, titleLib);
    bg = sprite(titleLib, u"titleScreen", 0, wrapper, 0, 0);
    front = sprite(titleLib, u"titleFrontLand", 0, wrapper, 0, 1);
    // The first flight comes a little after the screen opens.
    cd->setS(CD_CROW, rnd(1, 3));
    initTitleScreen();
    onResize();
    return this;
}

void ClassicTitleScreenBg::initTitleScreen() {
    TitleScreenBgBase::initTitleScreen();

    leaves = new rt::Array<Leaf*>();
    for (rt::Int k = 0; k < 2; k++) {
        auto* l = new Leaf();
        l->e = sprite(titleLib, u"titleLeaves", 0, wrapper, 0.3, 0.5);
        l->x = LEAF_X;
        l->y = LEAF_Y;
        leaves->push(l);
    }

    // Three flocks: small red birds on the right, dark birds in the middle, small orange birds
    // high up (drawn smaller).
    birds = new rt::Array<Bird*>();
    struct Flock {
        rt::Int count;
        const char16_t* group;
        rt::Int color;
        rt::Float scale, x, y;
    };
    const Flock flocks[] = {{4, u"smallBird", 0x89282C, 1, 726, 312},
                            {3, u"bird", 0x4A2B40, 1, 382, 258},
                            {8, u"smallBird", 0xE6804F, 0.75, 545, 67}};
    for (rt::Int f = 0; f < 3; f++) {
        const Flock& fl = flocks[f];
        for (rt::Int i = 0; i < fl.count; i++) {
            auto* b = new Bird();
            b->e = makeBird(rt::String::fromUnits(fl.group), fl.color);
            b->e->set_scaleX(b->e->get_scaleX() * fl.scale);
            b->e->set_scaleY(b->e->get_scaleY() * fl.scale);
            b->x = fl.x;
            b->y = fl.y;
            if (f == 0) {
                b->ox = sign() * rnd(0, 10);
                b->oy = sign() * rnd(0, 10);
            } else if (f == 1) {
                b->ox = rnd(-5, 13);
                b->oy = rnd(-10, 10);
            } else {
                b->ox = rnd(-10, 10);
                b->oy = rnd(-7, 7);
            }
            birds->push(b);
        }
    }

    crowWrapper = g2d::Object::create(wrapper);

    boat = sprite(titleLib, u"titleBoat", 0, wrapper, 0.5, 1);
    reflection = sprite(titleLib, u"titleBoat", 0, wrapper, 0.5, 1);

    // Fails with "Unknown group titleFrontGrass" when the atlas lacks the tufts.
    rt::Int grassFrames = frameCount(titleLib, u"titleFrontGrass");
    grass = new rt::Array<Grass*>();
    for (rt::Int i = 0; i < GRASS_COUNT; i++) {
        auto* g = new Grass();
        g->e = sprite(titleLib, u"titleFrontGrass", irand(grassFrames), wrapper, 0.5, 0.5);
        g->e->alpha = rnd(0.75, 0.9);
        g->ox = i * 400.0 / GRASS_COUNT + sign() * rnd(0, 25);
        g->oy = i * 26.0 / GRASS_COUNT + rnd(-16, -12);
        g->s = sign() * rnd(0.7, 1.3);
        g->r = sign() * rnd(0, 0.3);
        g->dr = rnd(0.04, 0.12);
        g->alpha = g->e->alpha;
        grass->push(g);
    }
}

HSprite* ClassicTitleScreenBg::makeBird(const rt::String& group, rt::Int color) {
    HSprite* s = sprite(Assets::gameElements, group, 0, wrapper, 0, 0);
    s->get_anim()->play(group, 99999);
    s->pivot->setCenterRatio(0.5, 0.5);
    s->get_anim()->unsync();
    s->get_anim()->setSpeed(rnd(0.15, 0.2));
    tint(s, color);
    return s;
}

// -- per frame --

void ClassicTitleScreenBg::updateTitleScreen() {
    rt::Float t = ftime;
    rt::Float H = bgHeight();

    if (!cd->has(CD_CROW)) startCrowFlight();

    boat->set_x(BOAT_X + 5 * std::cos(0.007 * t));
    boat->set_y(BOAT_Y);
    boat->set_rotation(0.03 * std::cos(0.023 * t + 1.5));
    boat->set_scaleX(1 + 0.16 * std::cos(0.01 * t));
    // The reflection: the boat upside down, flattened, faint.
    reflection->set_x(boat->get_x());
    reflection->set_y(boat->get_y());
    reflection->set_rotation(boat->get_rotation());
    reflection->set_scaleX(boat->get_scaleX());
    reflection->set_scaleY(boat->get_scaleY() * -0.7);
    reflection->alpha = 0.18;

    // The sway phase runs once along the strip, so neighbouring tufts sway almost together.
    rt::Int n = grass->length();
    for (rt::Int i = 0; i < n; i++) {
        Grass* g = grass->get(i);
        rt::Float l = i * 6.28 / n;
        g->e->set_rotation(g->r + g->dr * std::cos(l + 0.04 * t) + 0.1 * std::sin(l + 0.01 * t));
        rt::Float u = 0.3 * i + l;
        g->e->set_scaleX(g->s * (1 + 0.03 * std::cos(u + 0.1 * t)));
        g->e->set_scaleY(std::abs(g->s) * (1 + 0.015 * std::sin(u + 0.12 * t)));
        g->e->set_x(g->ox + 0.66 * std::cos(0.2 * i + l + 0.1 * t));
        g->e->set_y(g->oy + H);
    }

    for (rt::Int k = 0; k < birds->length(); k++) {
        Bird* b = birds->get(k);
        b->e->set_x(b->x + b->ox + 8 * std::cos(0.016 * t + 2 * k));
        b->e->set_y(b->y + b->oy + (k + 2) * std::sin(0.009 * t + 2 * k));
    }

    for (rt::Int k = 0; k < leaves->length(); k++) {
        Leaf* l = leaves->get(k);
        rt::Float c = std::cos(0.02 * t);
        // A fresh draw every frame: the foliage trembles slightly.
        rt::Float phase = 2 * k + 0.5 + 0.5 * c + rnd(0, 0.2);
        l->e->alpha = 0.8;
        l->e->set_x(l->x + 0.5 * std::cos(phase + 0.052 * t));
        l->e->set_y(l->y + 0.3 * std::sin(phase + 0.041 * t));
        l->e->set_rotation(0.015 * std::cos(phase + 0.03 * t));
        l->e->set_scaleX(-(1 + 0.01 * std::cos(phase + 0.065 * t)));
        l->e->set_scaleY(1 + 0.015 * std::sin(phase + 0.052 * t));
    }
}

void ClassicTitleScreenBg::startCrowFlight() {
    cd->setS(CD_CROW, rnd(8, 15));
    rt::Float W = bgWidth(), H = bgHeight();
    ClassicTitleScreenBg* self = this;
    rt::Int v = irand(100);
    if (v >= 33) {
        // A flight rising from the land.
        rt::Float ax = 256 + rnd(0, 294), ay = 366 + rnd(0, 34);
        rt::Int dir = static_cast<rt::Int>(sign());
        rt::Float climb = rnd(0.2, 0.5);
        rt::Int count = 4 + irand(5);
        for (rt::Int i = 0; i < count; i++) {
            rt::Float x = ax + sign() * rnd(0, 50), y = ay + sign() * rnd(0, 30);
            delayer->addS(rt::String(), [self, dir, x, y, climb] { self->addCrow(0x531A1E, dir, true, x, y, climb, 0.4); },
                          rnd(0, 0.3));
        }
    } else {
        // A flight entering from the right.
        rt::Float baseY = rnd(0.75, 0.9) * H;
        rt::Int count = 4 + irand(5);
        for (rt::Int i = 0; i < count; i++) {
            rt::Float x = W + rnd(0, 50), y = baseY + sign() * rnd(0, 100), depth = rnd(0, 0.1);
            delayer->addS(rt::String(), [self, x, y, depth] { self->addCrow(0x15101B, -1, false, x, y, 0.2, depth); },
                          rnd(0, 0.3));
        }
    }
}

void ClassicTitleScreenBg::blur(std::optional<rt::Float>, std::optional<rt::Float>) {
    for (Grass* g : *grass) g->e->alpha = 1;
}

void ClassicTitleScreenBg::unblur() {
    for (Grass* g : *grass) g->e->alpha = g->alpha;
}

// -- crows --

libs::Process* ClassicTitleScreenBg::addCrow(rt::Int color, rt::Int dir, bool slowStart, rt::Float x, rt::Float y,
                                             rt::Float climb, rt::Float depth) {
    auto* c = new Flyer();
    c->f = slowStart ? 0.35 : 1;
    HSprite* s = sprite(Assets::gameElements, u"critterCrowFly", 0, crowWrapper, 0, 0);
    s->get_anim()->play(u"critterCrowFly", 99999);
    s->get_anim()->setSpeed(rnd(0.35, 0.5));
    s->get_anim()->unsync();
    s->pivot->setCenterRatio(0.5, 0.5);
    tint(s, color);
    s->alpha = 0;
    c->e = s;

    rt::Float k = (1 - depth) * 0.5 + 0.5;
    rt::Float size = (1 - depth) * rnd(0.5, 0.7);
    s->set_scaleX(size * dir);
    s->set_scaleY(size);
    s->setPosition(x, y);
    c->dx = k * rnd(5, 7) * dir;
    c->dy = -k * std::abs(c->dx) * climb * rnd(0.9, 1.1);

    ClassicTitleScreenBg* self = this;
    return createChildProcess(
        [self, c](libs::Process* p) {
            rt::Float tm = self->tmod, t = self->ftime;
            HSprite* e = c->e;
            e->alpha += (1 - e->alpha) * 0.04 * tm;
            rt::Float w = 0.9 + 0.1 * std::cos(0.03 * t);
            e->set_x(e->get_x() + c->f * c->dx * w * tm);
            e->set_y(e->get_y() + c->f * c->dy * w * tm);
            e->set_y(e->get_y() + 0.5 * std::cos(0.2 * t) * tm);
            c->f += (1 - c->f) * 0.025 * tm;
            if (e->get_x() <= -20 || e->get_x() >= self->bgWidth() + 20) p->destroy();
        },
        [c](libs::Process*) { c->e->remove(); }, true);
}

// -- effects --

void ClassicTitleScreenBg::addFx() {
    oceanFx();
    leavesFx();
    fogFx();
    godLights();
    dustFx();
    if (!cd->has(CD_LENS)) {
        cd->setS(CD_LENS, 0.1);
        dustParticlesFX(0xFF713F, 0xF4A816, 1.0, 0.7);
    }
}

void ClassicTitleScreenBg::oceanFx() {
    // Three sets of glints: near the boat, along the whole sea (brightest in the middle of the
    // sun's path), and thin lines on the horizon.
    for (rt::Int set = 0; set < 3; set++) {
        rt::Int count = set == 0 ? 4 : set == 1 ? 9 : 2;
        for (rt::Int i = 0; i < count; i++) {
            rt::Float a = set < 2 ? rnd(0, 1) : 0;
            rt::Float x, y, alpha;
            rt::Int color;
            if (set == 0) {
                x = 470 + rnd(0, 140);
                y = SEA_Y + 66 * (1 - a);
                color = 0xFCECC7;
                alpha = (1 - 0.5 * a) * rnd(0.7, 0.9);
            } else if (set == 1) {
                rt::Float h = (rt::Random::int32() & 1) ? rnd(0.8, 1.0) : rnd(0, 0.6);
                x = 800 * h;
                y = SEA_Y + 66 * (1 - a);
                color = 0xF7CD6E;
                alpha = std::sin(3.14 * h) * (1 - 0.75 * a) * rnd(0.7, 0.9);
            } else {
                x = 260 + rnd(0, 476);
                y = SEA_Y + rnd(0, 1);
                color = 0xFDE997;
                alpha = rnd(0.4, 0.7);
            }
            HParticle* p = allocFx(fxSbNormal, u"fxFlatWave", x, y);
            p->setCenterRatio(0.8, set < 2 ? 1 : 0.5);
            p->colorize(color);
            p->set_frict(0.98);
            p->set_lifeS(rnd(0.7, 1.0));
            p->set_delayS(rnd(0, 0.5));
            p->setFadeS(alpha, rnd(0.5, 0.7), rnd(0.4, 0.7));
            if (set < 2) {
                p->dx = (1 - a) * rnd(-2, 0.5);
                p->dy = (1 - a) * rnd(0.2, 0.35);
                p->scaleX = (1 - 0.9 * a) * (set == 0 ? rnd(6, 11) : rnd(4, 9));
                p->scaleY = set == 0 ? rnd(1.5, 2) : rnd(1, 1.5);
                p->scaleMul = rnd(0.96, 0.975);
            } else {
                p->dx = rnd(-0.1, 0.25);
                p->dy = rnd(0, 0.05);
                p->scaleX = rnd(3, 6);
                p->scaleY = rnd(1, 1.5);
                p->scaleMul = rnd(0.98, 0.995);
            }
            p->scaleX *= sign();
        }
    }
}

void ClassicTitleScreenBg::leavesFx() {
    if (cd->has(CD_LEAVES)) return;
    cd->setS(CD_LEAVES, rnd(0.3, 0.6));
    for (rt::Int k = 0; k < 2; k++) {
        bool first = k == 0;
        rt::Float x = first ? 613 + rnd(0, 40) : 613 + rnd(0, 10);
        rt::Float y = first ? 249 + rnd(0, 7) : 222 + rnd(0, 3);
        HParticle* p = allocFx(fxSbNormal, u"fxPixelWhite", x, y);
        // A pivot up to three sizes away: the flake circles around a point as it turns.
        p->setCenterRatio(rnd(-3, 3), rnd(-3, 3));
        if (!first) p->rotation = rnd(0, 6.28);
        p->colorize(first ? 0xBD7F5A : 0xC88F64);
        p->setFadeS(first ? 0.7 : 0.4, rnd(0.2, 0.4), rnd(0.5, 0.7));
        p->gx = first ? -rnd(0, 0.02) : -rnd(0, 0.01);
        p->gy = first ? rnd(0.01, 0.015) : rnd(0.005, 0.008);
        p->dr = first ? sign() * rnd(0.03, 0.08) : sign() * rnd(0.02, 0.06);
        p->set_frict(rnd(0.94, 0.96));
        p->set_lifeS(rnd(1, 2));
        p->set_delayS(rnd(0, 0.5));
    }
}

void ClassicTitleScreenBg::fogFx() {
    HParticle* p = allocFx(fxSbAdd, u"fxBlurrySmoke", 233 + rnd(0, 546), 417 + sign() * rnd(0, 33));
    p->colorize(0xB05C11);
    p->setFadeS(rnd(0.05, 0.15), 0.6, 2);
    p->setScale(rnd(2.5, 4));
    p->dx = rnd(0.1, 0.3);
    p->dy = -rnd(0.02, 0.2);
    p->rotation = rnd(0, 6.28);
    p->dr = sign() * rnd(0, 0.01);
    p->scaleMul = rnd(0.99, 1.0);
    p->set_lifeS(rnd(1, 2));
}

void ClassicTitleScreenBg::godLights() {
    HParticle* p = allocFx(fxSbNormal, u"fxWhiteRay", bgWidth() + rnd(0, 17), rnd(-67, 167));
    p->setFadeS(rnd(0.2, 0.25), 0.6, 0.6);
    p->scaleX = rnd(15, 40);
    p->scaleY = rnd(4, 6);
    p->scaleMul = rnd(0.97, 1.01);
    p->rotation = 3.14 - 0.35 * rnd(0.8, 1.2);
    p->colorize(0xE6B144);
    p->set_lifeS(rnd(0.6, 1.0));
}

void ClassicTitleScreenBg::dustFx() {
    rt::Float W = bgWidth(), H = bgHeight();
    for (rt::Int i = 0; i < 3; i++) {
        // Nearer dust is larger and faster.
        rt::Float a = rnd(0, 1), g = 1 - 0.9 * a;
        HParticle* p = allocFx(fxSbNormal, u"fxParallaxDust", rnd(0, 1) * W, rnd(0.6, 0.95) * H);
        p->colorize(0x96491B);
        p->setScale(g * rnd(0.05, 0.15));
        p->rotation = rnd(0, 6.28);
        p->setFadeS(g * rnd(0.8, 0.9), 1, 1);
        p->dr = sign() * rnd(0, 0.1);
        p->dx = -g * rnd(0.3, 1.0);
        p->dy = g * rnd(-0.15, 0.1);
        p->gy = rnd(0, 0.005);
        p->set_lifeS(rnd(1.2, 1.5));
    }
}

void ClassicTitleScreenBg::dustParticlesFX(rt::Int lensColor, rt::Int dustColor, rt::Float lensAlpha,
                                           rt::Float dustAlpha) {
    lensDust(lensColor, dustColor, lensAlpha, dustAlpha);
}

}  // namespace pr::ts
