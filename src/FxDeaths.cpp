// Death effects of the effects process: monster deaths, screen flashes, gore bursts,
// disintegration and the death mage's casting.
#include <cmath>

#include "Assets.h"
#include "Const.h"
#include "Fx.h"
#include "FxLevel.h"
#include "Main.h"
#include "Options.h"
#include "g2d/BlendMode.h"
#include "g2d/Layers.h"
#include "g2d/Tile.h"
#include "g3d/Vector.h"
#include "gcore/Window.h"
#include "libs/Cooldown.h"
#include "libs/gfx/HParticle.h"
#include "libs/gfx/slib/FrameData.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/misc/Color.h"
#include "libs/misc/TType.h"
#include "libs/misc/Tweenie.h"
#include "rt/Random.h"
#include "tool/FxTile.h"
#include "tool/FxTileCache.h"

namespace {

using libs::gfx::HParticle;

rt::Float R() { return rt::Random::float01(); }
rt::Float rnd(rt::Float a, rt::Float b) { return HParticle::rnd(a, b); }
rt::Float pm(rt::Float v) { return v * HParticle::sign(); }
tool::FxTileCache* cache() { return Assets::fxTile; }

// Sets the velocity away from (px, py) at speed s.
void awayFrom(HParticle* p, rt::Float px, rt::Float py, rt::Float s) {
    rt::Float a = std::atan2(py - p->y, px - p->x);
    p->dx = -std::cos(a) * s;
    p->dy = -std::sin(a) * s;
}

void along(HParticle* p, rt::Float a, rt::Float s) {
    p->dx = std::cos(a) * s;
    p->dy = std::sin(a) * s;
}

rt::Int darken(rt::Int c, rt::Float d) { return libs::misc::Color::brightnessInt(c, -d); }

void setColor(HParticle* p, rt::Int c) {
    p->r = ((c >> 16) & 0xFF) / 255.0;
    p->g = ((c >> 8) & 0xFF) / 255.0;
    p->b = (c & 0xFF) / 255.0;
}

}  // namespace

bool Fx::bloodAllowed() { return Main::ME && Main::ME->options && !Main::ME->options->noBlood; }

rt::Int Fx::bloodColor() { return bloodAllowed() ? 0xFF0000 : 0xF78505; }

// -- monster deaths --

void Fx::mobDeath(const DeathBody& mob) {
    tool::FxTile* flesh = pick(cache()->_fxFlesh);
    tool::FxTile* gib = pick(cache()->_fxGib);
    tool::FxTile* dot = pick(cache()->_fxDotWhite);
    tool::FxTile* line = pick(cache()->_fxLineWhite);
    rt::Int flesh1 = mob.flesh1.value_or(0x9B2020);
    rt::Int flesh2 = mob.flesh2.value_or(flesh1);
    rt::Float centre = mob.centre();
    rt::Float ax = mob.x, ay = centre, bx = mob.x, by = centre;
    if (mob.sourceX) {
        ay = *mob.sourceFoot - 10;
        ax = *mob.sourceX < mob.x ? mob.x - 20 : mob.x + 20;
        bx = *mob.sourceX;
        by = *mob.sourceFoot - 10;
    }
    auto m = static_cast<rt::Int>(mob.hei * 0.6);
    m = m < 10 ? 10 : m > 35 ? 35 : m;
    for (rt::Int k = 0; k < m; k++) {
        HParticle* p = allocBgNormal(flesh, mob.x + pm(rnd(0, mob.radius * 0.5)), mob.foot - mob.hei * 0.8 * R());
        p->colorize(darken(k % 3 == 0 ? flesh2 : flesh1, rnd(0, 0.3)));
        awayFrom(p, ax, ay, rnd(4, 17));
        p->dr = pm(rnd(0, 0.1));
        p->set_frict(rnd(0.7, 0.8));
        p->a = rnd(0.7, 0.9);
        p->rotation = rnd(0, 6.28);
        p->setScale(rnd(0.9, 1.2));
        p->scaleMul = rnd(0.94, 0.97);
        p->set_lifeS(rnd(0.5, 1));
        p->onUpdate = behave(&Fx::_mobDeathFlesh);
    }
    auto m2 = static_cast<rt::Int>(m * 0.8);
    for (rt::Int k = 0; k < m2; k++) {
        HParticle* p = allocTopNormal(flesh, mob.x + pm(rnd(0, mob.radius * 0.5)), mob.foot - mob.hei * 0.8 * R());
        p->colorize(darken(k % 3 == 0 ? flesh2 : flesh1, rnd(0.2, 0.3)));
        awayFrom(p, bx, by, rnd(3, 20));
        p->dr = pm(rnd(0.2, 0.3));
        p->gy = rnd(0.05, 0.2);
        p->set_frict(rnd(0.9, 0.95));
        p->rotation = rnd(0, 6.28);
        p->setScale(rnd(0.4, 0.7));
        p->scaleMul = rnd(0.96, 0.99);
        p->set_lifeS(rnd(0.4, 0.7));
    }
    if (bloodAllowed())
        for (rt::Int i = 0; i < 20; i++) {
            HParticle* p = allocBgNormal(gib, mob.x + pm(rnd(2, mob.radius * 0.7)), centre + pm(rnd(0, mob.hei * 0.35)));
            p->dx = rnd(1, 7) * mob.dir;
            p->dy = rnd(-7, 1);
            p->gy = 0.4;
            p->set_frict(0.95);
            p->rotation = rnd(0, 6.28);
            p->setScale(rnd(2, 3));
            p->scaleMul = rnd(0.94, 0.99);
            p->set_lifeS(rnd(3.5, 5));
            p->set_delayS(rnd(0, 0.03));
            p->data0 = HParticle::irnd(0, 2);
            p->onUpdate = behave(&Fx::_mobDeathBlood);
        }
    for (rt::Int i = 0; i < 20; i++) {
        HParticle* p = allocBg(dot, mob.x + pm(rnd(0, 10)), centre + pm(rnd(0, 20)));
        setColor(p, 0xFF0000);
        awayFrom(p, mob.x, centre, rnd(1, 2));
        p->set_frict(rnd(0.8, 0.9));
        p->setScale(rnd(2, 4));
        p->scaleMul = rnd(0.9, 0.95);
        p->set_lifeS(rnd(1.5, 2));
    }
    for (rt::Int i = 0; i < 15; i++) {
        HParticle* p = allocBg(line, mob.x + pm(rnd(0, 30)), centre + rnd(-25, 10));
        setColor(p, 0xFF0000);
        p->rotation = std::atan2(p->y - centre, p->x - mob.x);
        along(p, p->rotation, rnd(10, 15));
        p->set_frict(rnd(0.6, 0.8));
        p->setScale(rnd(1, 3));
        p->scaleMul = rnd(0.7, 0.9);
        p->set_lifeS(rnd(0.5, 0.9));
    }
}

void Fx::heavyMobDeath(const DeathBody& mob, rt::Int color) {
    customMask(0xACFF, 0.4, 0.04, 0.3, 0.44999999999999996);
    rt::Float centre = mob.centre();
    rt::Int blood = bloodColor();
    for (rt::Int i = 0; i < 50; i++) {
        HParticle* p = allocBgNormal(pick(cache()->_fxBlackDirt), mob.x + pm(mob.hei * 0.175 * R()),
                                     centre + pm(mob.hei * 0.7 * R()));
        awayFrom(p, mob.x, centre, i <= 20 ? rnd(10, 30) : rnd(4, 8));
        p->set_frict(0.5);
        p->gx = pm(rnd(0, 0.1));
        p->gy = rnd(-0.1, 0.02);
        p->rotation = rnd(0, 6.28);
        p->setScale(rnd(2, 4));
        p->setFadeS(rnd(0.2, 0.35), 0.15, 1.5);
        p->set_lifeS(rnd(2, 3));
        p->set_delayS(rnd(0, 0.03));
        p->onUpdate = behave(&Fx::_mobDeathBlack);
    }
    if (bloodAllowed())
        for (rt::Int i = 0; i < 50; i++) {
            HParticle* p = allocBgNormal(pick(cache()->_fxDirt), mob.x + pm(rnd(2, mob.radius * 0.7)),
                                         centre + pm(mob.hei * 0.35 * R()));
            p->colorize(darken(i % 3 == 0 ? 0xD92626 : color, rnd(0, 0.3)));
            p->dx = rnd(1, 10) * mob.dir;
            p->dy = rnd(-10, 1);
            p->dr = pm(rnd(0.1, 0.2));
            p->gy = 0.4;
            p->set_frict(0.95);
            p->rotation = rnd(0, 6.28);
            p->setScale(rnd(1, 3));
            p->scaleMul = rnd(0.94, 0.99);
            p->set_lifeS(rnd(3.5, 5));
            p->set_delayS(rnd(0, 0.03));
            p->data0 = HParticle::irnd(1, 2);
            p->onUpdate = behave(&Fx::_mobDeathBlood);
        }
    for (rt::Int i = 0; i < 30; i++) {
        HParticle* p = allocBg(pick(cache()->_fxDotWhite), mob.x + pm(rnd(0, 10)), centre + pm(rnd(0, 20)));
        p->colorize(blood);
        awayFrom(p, mob.x, centre, rnd(1, 4));
        p->set_frict(rnd(0.8, 0.9));
        p->setScale(rnd(2, 4));
        p->scaleMul = rnd(0.9, 0.95);
        p->set_lifeS(rnd(1.5, 2));
    }
    for (rt::Int i = 0; i < 30; i++) {
        HParticle* p = allocBg(pick(cache()->_fxLineWhite), mob.x + pm(rnd(0, 30)), centre + rnd(-25, 10));
        p->colorize(blood);
        p->rotation = std::atan2(p->y - centre, p->x - mob.x);
        along(p, p->rotation, rnd(10, 25));
        p->set_frict(rnd(0.6, 0.8));
        p->setScale(rnd(1, 3));
        p->scaleMul = rnd(0.7, 0.9);
        p->set_lifeS(rnd(0.5, 0.9));
    }
}

void Fx::outOfScreenDeath(const DeathBody& mob, rt::Int color) {
    rt::Float bottom = level->viewRealY() + level->viewHei() / 2;
    rt::Float d = bottom + 20;
    HParticle* marker = allocTop(pick(cache()->_fxLethalFall), mob.x, d + 20);
    marker->colorize(color);
    marker->setCenterRatio(0.5, 1);
    marker->playAnimAndKill(Assets::fx, u"fxLethalFall", 0.5);
    for (rt::Int i = 0; i < 20; i++) {
        tool::FxTile* t = pick(cache()->_fxLineWhite);
        HParticle* p = allocTop(t, mob.x + pm(rnd(0, 6)), d + rnd(0, 50));
        p->set_maxAlpha(rnd(0.4, 0.6));
        p->alphaFlicker = 0.5;
        p->colorize(color);
        p->setCenterRatio(0.25, 0.5);
        p->rotation = -1.57;
        p->scaleX = rnd(250, 450) / t->tile->width;
        p->scaleY = rnd(1, 2.5);
        p->scaleMul = 0.95;
        p->dy = -rnd(10, 20);
        p->set_frict(0.9);
        p->set_lifeS(rnd(0.2, 0.4));
    }
    for (rt::Int i = 0; i < 40; i++) {
        HParticle* p = allocTop(pick(cache()->_fxLineWhite), mob.x + pm(rnd(0, 3)), d - rnd(5, 20));
        p->colorize(color);
        awayFrom(p, mob.x, d, rnd(10, 20));
        p->rotation = std::atan2(p->dy, p->dx);
        p->scaleMul = rnd(0.85, 0.9);
        p->scaleX = rnd(1, 3);
        p->set_frict(rnd(0.7, 0.9));
        p->set_lifeS(rnd(0.2, 0.6));
        p->alphaFlicker = 0.4;
    }
}

void Fx::perfectKillsDeathFeedback(const DeathBody& mob, bool gold) {
    rt::Float centre = mob.centre();
    HParticle* skull = allocTop(pick(cache()->_fxSkull), mob.x, centre);
    skull->setScale(2);
    skull->setFadeS(1, 0.06, 3);
    skull->colorize(gold ? 0xFFBB1C : 0x819CBE);
    skull->dy = -14;
    skull->set_frict(0.8);
    skull->set_lifeS(2.5);
    for (rt::Int i = 0; i < 10; i++) {
        HParticle* p = allocBgNormal(pick(cache()->_fxSmokeWhite), mob.x + pm(rnd(0, 10)), mob.foot - rnd(10, 20));
        p->colorize(i % 3 == 0 ? 0xC7231F : 0x831714);
        p->setFadeS(rnd(0.2, 0.5), rnd(0.06, 0.15), rnd(5, 7));
        p->rotation = rnd(0, 6.28);
        p->setScale(pm(rnd(0.6, 1)));
        p->scaleMul = rnd(0.999, 1);
        p->dr = pm(rnd(0, 0.02));
        p->dy = -rnd(0, 3);
        p->set_frict(rnd(0.93, 0.96));
        p->set_lifeS(rnd(2.5, 4));
        p->set_delayS(i * 0.01 + rnd(0, 0.1));
    }
    for (rt::Int j = 0; j < 60; j++) {
        HParticle* p = allocMid(pick(cache()->_fxDotWhite), mob.x + pm(rnd(0, 10)), centre + rnd(-10, 20));
        p->colorize(0xEA1515);
        p->setFadeS(rnd(0.2, 0.7), rnd(0.06, 0.15), rnd(3, 7));
        p->dy = rnd(0.2, 2);
        p->gy = -rnd(0, 0.03);
        p->set_frict(rnd(0.95, 0.97));
        p->set_lifeS(rnd(2, 4));
        p->set_delayS(j * 0.35 / 60 + rnd(0, 0.1));
    }
    for (rt::Int k = 0; k < 35; k++) {
        HParticle* p = allocMid(pick(cache()->_fxLineWhite), mob.x + pm(rnd(0, 8)), centre + rnd(-15, 20));
        p->colorize(0xEA1515);
        p->setFadeS(rnd(0.2, 0.5), rnd(0.06, 0.15), rnd(0.1, 0.2));
        p->rotation = 1.57;
        p->scaleX = rnd(3, 4);
        p->scaleXMul = rnd(0.94, 0.97);
        p->dy = -rnd(2, 8);
        p->set_frict(rnd(0.95, 0.98));
        p->set_lifeS(rnd(0.2, 0.4));
        p->set_delayS(k * 0.25 / 35 + rnd(0, 0.1));
    }
}

void Fx::_mobDeathBlack(HParticle* p) {
    rt::Float t = 1 - p->rLifeF / p->maxLifeF;
    if (t >= 0.1) p->set_frict(0.9);
    if (t >= 0.25) p->scaleMul = rnd(0.93, 0.96);
}

void Fx::_mobDeathBlood(HParticle* p) {
    rt::Float nx = p->x + p->dx * tmod;
    auto cx = static_cast<rt::Int>(std::trunc(nx / GRID));
    if (cx >= 0 && cx < level->mapWid()) {
        rt::Float ny = p->y + p->dy * tmod + 2;
        auto cy = static_cast<rt::Int>(std::trunc(ny / GRID));
        if (cy >= 0 && cy < level->mapHei() && (level->collisionAt(cx, cy) & 1) == 0) {
            p->gy = 0.5;
            return;
        }
    }
    rt::Float old = p->data0;
    p->data0 = old - 1;
    if (old > 0 || std::isnan(old)) {
        p->dx *= rnd(0.7, 2.0);
        p->dy = -std::fabs(p->dy) * rnd(0.4, 0.6);
        p->dr = pm(rnd(0.05, 0.2));
    } else {
        p->dx *= 0.92;
        p->dy = 0;
        p->dr *= 0.9;
        p->gy = 0;
    }
}

void Fx::_mobDeathFlesh(HParticle* p) {
    if (std::isnan(p->data7)) p->data7 = rnd(0.5, 1.1) * 30;
    rt::Float old = p->data7;
    p->data7 = old - 1;
    if (old < 0) {
        p->gy = rnd(0.2, 0.5);
        p->dr *= 2;
        p->set_frict(0.8);
        p->onUpdate = nullptr;
    }
}

// -- screen masks --

Fx::Mask* Fx::createMask(rt::Int color, bool additive) {
    auto* m = new Mask();
    auto* spr = libs::gfx::slib::HSprite::create(Assets::fx, u"fxSquareWhite", 0);
    spr->pivot->setCenterRatio(0, 0);
    spr->color = new g3d::Vector(((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0, 1);
    if (additive) spr->blendMode = g2d::BlendMode::Add;
    if (level->process->root) level->process->root->addChildAt(spr, Const::ROOT_DP_MASK);
    m->spr = spr;
    m->proc = createChildProcess([spr](libs::Process*) {
        gcore::Window* w = gcore::Window::getInstance();
        rt::Float stageW = libs::Process::CUSTOM_STAGE_WIDTH > 0 ? libs::Process::CUSTOM_STAGE_WIDTH
                                                                : (w ? w->windowWidth : 0);
        rt::Float stageH = libs::Process::CUSTOM_STAGE_HEIGHT > 0 ? libs::Process::CUSTOM_STAGE_HEIGHT
                                                                 : (w ? w->windowHeight : 0);
        // The frame's own size: the sprite's tile is cut to it when it is drawn.
        libs::gfx::slib::FrameData* fd = spr->destroyed ? nullptr : spr->frameData;
        if (!fd || fd->wid <= 0 || fd->hei <= 0) return;
        spr->set_scaleX(stageW / fd->wid);
        spr->set_scaleY(stageH / fd->hei);
    });
    return m;
}

void Fx::customMask(rt::Int color, rt::Float alpha, rt::Float fadeIn, rt::Float hold, rt::Float fadeOut,
                    bool additive) {
    if (!Main::ME->options->lightFlashes) return;
    Mask* m = createMask(color, additive);
    libs::misc::Tweenie* tweens = tw;
    auto finish = [m] {
        m->proc->destroy();
        m->spr->remove();
    };
    auto fadeAway = [tweens, m, hold, fadeOut, finish] {
        tweens->create(static_cast<g2d::Object*>(m->spr), &g2d::Object::alpha, std::nullopt, 0.0,
                       libs::misc::TType::TEaseIn, fadeOut * 1000)
            ->delayMs(hold * 1000)
            ->end(finish);
    };
    if (fadeIn > 0) {
        tweens->create(static_cast<g2d::Object*>(m->spr), &g2d::Object::alpha, 0.0, alpha,
                       libs::misc::TType::TEaseOut, fadeIn * 1000)
            ->end(fadeAway);
    } else {
        m->spr->alpha = alpha;
        fadeAway();
    }
}

void Fx::heroDissolution(rt::Float x, rt::Float foot, rt::Float radius, rt::Float hei, rt::Int count) {
    tool::FxTile* dirt = pick(cache()->_fxDirt);
    tool::FxTile* dot = pick(cache()->_fxDotWhite);
    for (rt::Int i = 0; i < count + 1; i++) {
        tool::FxTile* t = R() < 0.5 ? dirt : dot;
        rt::Float px = x + pm(radius * R());
        rt::Float py = foot - hei * R();
        HParticle* p = R() < 0.5 ? allocTop(t, px, py) : allocTopNormal(t, px, py);
        setColor(p, 0x63F2FF);
        p->setScale(rnd(0.25, 0.75));
        p->dx = pm(R());
        p->dy = -rnd(0.5, 2);
        p->set_frict(rnd(0.95, 0.98));
        p->set_lifeS(rnd(0.25, 0.5));
    }
}

// -- gore, disintegration and the death mage --

void Fx::gibDrop(rt::Float x, rt::Float y, rt::Int color) {
    rt::Int n = 1 + HParticle::irnd(0, 2);
    for (rt::Int i = 0; i < n; i++) {
        HParticle* p = allocTopNormal(pick(cache()->_fxFlesh), x + pm(rnd(0, 6)), y + pm(rnd(0, 6)));
        p->setFadeS(rnd(0.7, 1), rnd(0.2, 0.3), rnd(0.6, 0.9));
        p->colorize(color);
        p->rotation = rnd(0, 6.28);
        p->setScale(rnd(0.5, 0.8));
        p->gy = rnd(0.5, 0.8);
        p->dr = pm(rnd(0, 0.1));
        p->set_frict(rnd(0.92, 0.95));
        p->scaleMul = rnd(0.97, 0.99);
        p->set_lifeS(rnd(0.8, 2));
        p->set_delayS(rnd(0, 0.3));
        p->onUpdate = behave(&Fx::_physicsFlatten);
    }
}

void Fx::gibExplosion(rt::Float x, rt::Float y) {
    rt::Int blood = bloodColor();
    for (rt::Int i = 0; i < 40; i++) {
        HParticle* p = allocTopNormal(pick(cache()->_fxFlesh), x + pm(rnd(0, 10)), y + rnd(-10, 5));
        p->colorize(0xBC3425);
        awayFrom(p, x, y, rnd(4, 17));
        p->dr = pm(rnd(0, 0.1));
        p->gy = rnd(0.4, 0.8);
        p->set_frict(rnd(0.8, 0.95));
        p->a = rnd(0.7, 1);
        p->rotation = rnd(0, 6.28);
        p->setScale(rnd(0.9, 1.2));
        p->scaleMul = rnd(0.94, 0.97);
        p->set_lifeS(rnd(0.5, 1));
        p->onUpdate = behave(&Fx::_physicsFlatten);
    }
    if (bloodAllowed())
        for (rt::Int i = 0; i < 30; i++) {
            HParticle* p = allocBgNormal(pick(cache()->_fxGib), x + pm(rnd(2, 10)), y + pm(rnd(0, 7)));
            p->dx = pm(rnd(1, 7));
            p->dy = rnd(-7, 1);
            p->gy = 0.4;
            p->set_frict(0.95);
            p->rotation = rnd(0, 6.28);
            p->setScale(rnd(2, 3));
            p->scaleMul = rnd(0.94, 0.99);
            p->set_lifeS(rnd(3.5, 5));
            p->set_delayS(rnd(0, 0.03));
            p->data0 = HParticle::irnd(0, 2);
            p->onUpdate = behave(&Fx::_physicsFlatten);
        }
    for (rt::Int i = 0; i < 30; i++) {
        HParticle* p = allocBg(pick(cache()->_fxDotWhite), x + pm(rnd(0, 10)), y + pm(rnd(0, 20)));
        p->colorize(blood);
        awayFrom(p, x, y, rnd(1, 2));
        p->set_frict(rnd(0.8, 0.9));
        p->setScale(rnd(2, 4));
        p->scaleMul = rnd(0.9, 0.95);
        p->set_lifeS(rnd(1.5, 2));
    }
    for (rt::Int i = 0; i < 20; i++) {
        HParticle* p = allocBg(pick(cache()->_fxLineWhite), x + pm(rnd(0, 30)), y + rnd(-25, 10));
        p->colorize(blood);
        p->rotation = std::atan2(p->y - y, p->x - x);
        along(p, p->rotation, rnd(14, 20));
        p->set_frict(rnd(0.6, 0.8));
        p->setScale(rnd(1, 3));
        p->scaleMul = rnd(0.7, 0.9);
        p->set_lifeS(rnd(0.5, 0.9));
    }
}

void Fx::cadaverExplosion(rt::Float x, rt::Float y, rt::Float radius, rt::Int color) {
    HParticle* ring = allocRadius(x, y, radius * 0.3, color, false);
    ring->a = 0.4;
    ring->set_lifeS(0.1);
    ring->ds = 0.25;
    ring->dsFrict = 0.7;
    if (!bloodAllowed()) return;
    for (rt::Int i = 0; i < 3; i++) {
        HParticle* p = allocBgNormal(pick(cache()->_fxSmokeWhite), x + pm(rnd(0, 10)), y + pm(rnd(0, 10)));
        p->a = p->maxAlpha = rnd(0.1, 0.2);
        p->fadeOutSpeed = p->a / (rnd(1, 2) * p->fps);
        p->colorize(0x811B3F);
        p->setScale(rnd(0.2, 0.3));
        p->ds = rnd(0.1, 0.2);
        p->dsFrict = 0.7;
        p->dr = pm(rnd(0, 0.06));
        p->rotation = rnd(0, 6.28);
        p->set_lifeS(rnd(0.5, 0.7));
    }
    for (rt::Int i = 0; i < 8; i++) {
        HParticle* p = allocTopNormal(pick(cache()->_fxDirt), x + pm(rnd(0, 5)), y + pm(rnd(0, 5)));
        p->a = rnd(0.6, 0.9);
        p->colorize(0xB31115);
        p->dx = pm(rnd(0, 3));
        p->dy = pm(rnd(2, 6));
        p->gy = rnd(0.3, 0.5);
        p->set_frict(rnd(0.95, 0.97));
        p->setScale(rnd(0.7, 1.2));
        p->dr = pm(rnd(0.1, 0.4));
        p->rotation = rnd(0, 6.28);
        p->onUpdate = behave(&Fx::_physicsFlatten);
    }
    // The six bone bits that stick where they meet a wall come with the blood physics of the
    // combat effects.
}

void Fx::disintegrate(rt::Float x, rt::Float centreY, rt::Float radius, rt::Float hei, rt::Int color,
                      rt::Float ratio) {
    auto start = [&](tool::FxTile* t, bool bg, rt::Float& angle) {
        angle = rnd(0, 6.28);
        rt::Float w = rnd(0.3, 1);
        rt::Float px = x + w * std::cos(angle) * radius, py = centreY + w * std::sin(angle) * hei / 2;
        return bg ? allocBg(t, px, py) : allocBgNormal(t, px, py);
    };
    auto count = [ratio](rt::Float k) {
        rt::Float v = std::ceil(ratio * k);
        return v <= 0 ? 0 : static_cast<rt::Int>(v);
    };
    rt::Float angle = 0;
    for (rt::Int i = 0; i < count(50); i++) {
        HParticle* p = start(pick(cache()->_fxBlackDirt), false, angle);
        along(p, angle, rnd(0.8, 1.5));
        p->set_frict(rnd(0.93, 0.95));
        p->dr = pm(rnd(0, 0.03));
        p->gx = rnd(0, 0.2);
        p->gy = rnd(-0.1, 0);
        p->setScale(rnd(0.4, 0.75));
        p->scaleMul = rnd(0.98, 0.99);
        p->rotation = rnd(0, 6.28);
        p->set_lifeS(rnd(1.5, 3));
    }
    for (rt::Int i = 0; i < count(20); i++) {
        HParticle* p = start(pick(cache()->_fxFireCore), true, angle);
        p->colorize(color);
        along(p, angle, rnd(0.8, 3));
        p->set_frict(rnd(0.85, 0.9));
        p->a = p->maxAlpha = rnd(0.5, 0.7);
        p->fadeOutSpeed = p->a / (rnd(0.2, 0.4) * p->fps);
        p->setScale(rnd(0.4, 0.6));
        p->scaleMul = rnd(0.97, 0.99);
        p->rotation = rnd(0, 6.28);
        p->alphaFlicker = 0.3;
        p->set_lifeS(rnd(1.5, 3));
    }
    for (rt::Int i = 0; i < count(30); i++) {
        HParticle* p = start(pick(cache()->_fxFireDot), true, angle);
        p->colorize(color);
        along(p, angle, rnd(1.5, 5));
        p->set_frict(rnd(0.85, 0.9));
        p->gx = rnd(0, 0.2);
        p->gy = rnd(-0.1, 0);
        p->a = p->maxAlpha = rnd(0.5, 0.7);
        p->fadeOutSpeed = p->a / (rnd(0.2, 0.4) * p->fps);
        p->setScale(rnd(0.4, 0.6));
        p->alphaFlicker = 0.6;
        p->set_lifeS(rnd(1.5, 3));
    }
}

void Fx::deathMageBookCharge(libs::Cooldown* casterCd, rt::Float x, rt::Float y, rt::Int color) {
    for (rt::Int i = 0; i < 3; i++) {
        HParticle* p = allocTop(pick(cache()->_fxDotWhite), x + pm(rnd(0, 8)), y - rnd(0, 5));
        p->setFadeS(rnd(0.2, 0.4), 0.1, 0.5);
        p->dy = -rnd(1, 2);
        p->gy = -rnd(0.1, 0.2);
        p->set_frict(rnd(0.97, 0.98));
        p->colorize(color);
        p->alphaFlicker = 0.5;
        p->set_lifeS(rnd(0.6, 0.9));
    }
    if (casterCd->has(BOOK_RUNES_KEY)) return;
    casterCd->setS(BOOK_RUNES_KEY, rnd(0.1, 0.2));
    for (rt::Int i = 0; i < 2; i++) {
        HParticle* p = allocTop(pick(cache()->_fxRune), x + pm(rnd(0, 10)), y - rnd(3, 12));
        p->setFadeS(rnd(0.8, 0.9), 0.1, 0.2);
        p->rotation = 1.57 * HParticle::irnd(0, 3);
        p->dy = -rnd(0.8, 1.5);
        p->set_frict(rnd(0.99, 1));
        p->colorize(color);
        p->alphaFlicker = 0.5;
        p->set_lifeS(rnd(0.6, 0.9));
    }
}

void Fx::deathMageInvoke(rt::Float x, rt::Float y, rt::Int color) {
    for (rt::Int i = 0; i < 20; i++) {
        HParticle* p = allocTop(pick(cache()->_roofGodLight), x - 7 + i * 14.0 / 19 + pm(rnd(0, 2)), y + rnd(0, 6));
        p->colorize(color);
        p->setCenterRatio(0.5, 0);
        p->setFadeS(rnd(0.7, 0.9), 0.06, 0.4);
        p->scaleMul = rnd(0.95, 0.97);
        p->rotation = 2.74 + i * 0.8 / 19 + pm(rnd(0, 0.05));
        p->dr = pm(rnd(0, 0.03));
        p->set_lifeS(rnd(0.15, 0.2));
    }
    for (rt::Int j = 0; j < 10; j++) {
        HParticle* p = allocTop(pick(cache()->_roofGodLight), x - 7 + j * 14.0 / 9 + pm(rnd(0, 3)), y + rnd(0, 6));
        p->colorize(color);
        p->setCenterRatio(0.5, 0);
        p->setFadeS(rnd(0.7, 0.9), 0.1, 0.5);
        p->scaleX = pm(rnd(0.5, 0.75));
        p->scaleY = rnd(1, 1.3);
        p->scaleXMul = rnd(0.97, 0.98);
        p->scaleYMul = rnd(1.02, 1.03);
        p->rotation = 3.14;
        p->dx = (x - p->x) * 0.07;
        p->set_frict(rnd(0.92, 0.95));
        p->set_delayS(j * 0.1 / 9 + rnd(0, 0.1));
        p->set_lifeS(rnd(0.1, 0.15));
    }
    for (rt::Int i = 0; i < 15; i++) {
        HParticle* p = allocTop(pick(cache()->_fxDotWhite), x + pm(rnd(0, 5)), y - 15 + pm(rnd(0, 5)));
        p->colorize(color);
        awayFrom(p, x, y, rnd(2, 5));
        p->setFadeS(rnd(0.7, 0.9), 0.1, 0.5);
        p->alphaFlicker = 0.5;
        p->set_frict(rnd(0.92, 0.95));
        p->set_lifeS(rnd(0.6, 0.9));
    }
}
