// The telegraphs of the effects process: shapes that warn of a charging attack or of where it
// will land.
#include <cmath>

#include "Assets.h"
#include "Fx.h"
#include "Main.h"
#include "Options.h"
#include "g2d/Tile.h"
#include "libs/Cooldown.h"
#include "libs/gfx/HParticle.h"
#include "rt/Random.h"
#include "tool/FxTile.h"
#include "tool/FxTileCache.h"

namespace {

using libs::gfx::HParticle;

rt::Float R() { return rt::Random::float01(); }
rt::Float rnd(rt::Float a, rt::Float b) { return HParticle::rnd(a, b); }
// v with a random sign.
rt::Float pm(rt::Float v) { return v * HParticle::sign(); }
rt::Int irnd(rt::Int n) { return HParticle::irnd(0, n - 1); }
tool::FxTileCache* cache() { return Assets::fxTile; }

}  // namespace

rt::Int Fx::warningColor() {
    if (!Main::ME || !Main::ME->options || Main::ME->options->noBlood) return 0xF78505;
    return 0xFF0000;
}

rt::Int Fx::placeKey(rt::Int tag, rt::Float x, rt::Float y) {
    return (tag << 22) | (static_cast<rt::Int>(x + y) & 0x3FFFFF);
}

bool Fx::throttle(rt::Int tag, rt::Float x, rt::Float y, rt::Float seconds) {
    rt::Int key = placeKey(tag, x, y);
    if (cd->has(key)) return false;
    cd->setS(key, seconds);
    return true;
}

rt::Int Fx::mixColor(rt::Int c, rt::Int to, rt::Float f) {
    rt::Int out = 0;
    for (rt::Int shift : {16, 8, 0}) {
        rt::Float a = (c >> shift) & 0xFF;
        rt::Float b = (to >> shift) & 0xFF;
        out |= static_cast<rt::Int>(std::round(a + (b - a) * f)) << shift;
    }
    return out;
}

HParticle* Fx::ringDash(rt::Float x, rt::Float y, rt::Float theta) {
    HParticle* p = allocTop(pick(cache()->_fxLineWhite), x, y);
    p->rotation = theta + 1.57 + pm(0.1 * R());
    return p;
}

void Fx::chargeCancel(rt::Float x, rt::Float y) {
    HParticle* p = allocRadius(x, y, 24, warningColor(), false);
    p->setFadeS(0.6, 0, 0.06);
    p->ds = 0.1;
    p->dsFrict = 0.7;
    p->set_lifeS(0);
}

void Fx::pointerArea(rt::Float x, rt::Float y, rt::Float radius, rt::Int colour) {
    HParticle* ring = allocRadius(x, y, radius, colour, true);
    ring->a = 0.1;
    ring->set_lifeS(0.1);
    rt::Float theta = ftime * 0.08;
    for (rt::Int i = 0; i < 8; i++) {
        rt::Float v = 8 * R();
        HParticle* p = allocTop(pick(cache()->_fxDotWhite), x + std::cos(theta) * radius + v * std::cos(theta + 1.57),
                                y + std::sin(theta) * radius + v * std::sin(theta + 1.57));
        p->colorize(colour);
        p->setFadeS(rnd(0.5, 0.7), 0.07, 0.2);
        rt::Float phi = theta - rnd(1.57, 3.14);
        rt::Float speed = R();
        p->dx = std::cos(phi) * speed;
        p->dy = std::sin(phi) * speed;
        p->set_frict(rnd(0.94, 0.96));
        p->set_lifeS(rnd(0.1, 0.4));
    }
}

void Fx::chargeCircle(rt::Float x, rt::Float y, rt::Float radius, rt::Float r, rt::Int colour) {
    HParticle* ring = allocRadius(x, y, radius, colour, false);
    ring->a = 0.2 * r * r;
    ring->set_lifeS(0);
    constexpr rt::Int n = 15;
    rt::Float theta0 = 6.28 * R();
    for (rt::Int k = 0; k < n; k++) {
        rt::Float t = theta0 + k * 6.28 / n + pm(0.1 * R());
        HParticle* p = ringDash(x + std::cos(t) * radius * (0.8 + 0.2 * r), y + std::sin(t) * radius * (0.9 + 0.1 * r), t);
        p->colorize(colour);
        p->setFadeS(rnd(0.4, 0.5) * r, 0, 0.06);
        p->scaleX = rnd(0.8, 1.2) * r;
        p->set_lifeS(rnd(0.03, 0.06));
    }
}

void Fx::chargeSemiCircle(rt::Float x, rt::Float y, rt::Float radius, rt::Float r, rt::Int colour) {
    for (rt::Int k = 0; k <= 16; k++) {
        rt::Float t = M_PI * 0.0625 * k + pm(0.1 * R());
        rt::Float jx = 1 + (1 - r) * 0.2 * R() * HParticle::sign();
        rt::Float jy = 1 + (1 - r) * 0.2 * R() * HParticle::sign();
        HParticle* p = allocTop(pick(cache()->_fxLineWhite), x + std::cos(t) * radius * jx, y - std::sin(t) * radius * jy);
        p->colorize(colour);
        p->setFadeS(rnd(0.4, 0.5) * r, 0, 0.06);
        p->scaleX = rnd(0.8, 1.2) * r;
        p->rotation = M_PI / 2 - t;
        p->set_lifeS(rnd(0.03, 0.06));
    }
}

void Fx::chargeCircleS(rt::Float x, rt::Float y, rt::Float radius, rt::Float d, rt::Int colour) {
    HParticle* out = allocRadius(x, y, radius, colour, false);
    out->setFadeS(0.15, 0.1 * d, 0.9 * d);
    out->a = 0.2;
    out->set_lifeS(0.1 * d);
    HParticle* in = allocRadius(x, y, radius, colour, false);
    in->setFadeS(0.3, 0.9 * d, 0.1 * d);
    in->a = 0.2;
    in->scaleMul = 0.94;
    in->set_lifeS(0.9 * d);
}

void Fx::warnCircle(rt::Float x, rt::Float y, rt::Float radius, rt::Float d, rt::Int colour) {
    HParticle* ring = allocRadius(x, y, radius, colour, false);
    ring->maxAlpha = 0.3;
    ring->da = ring->fadeOutSpeed = 0.3 / (ring->fps * 0.1);
    ring->a = 0.2;
    ring->set_lifeS(d);
    constexpr rt::Int n = 30;
    rt::Float theta0 = 6.28 * R();
    for (rt::Int k = 0; k < n; k++) {
        rt::Float t = theta0 + k * 6.28 / n + pm(0.1 * R());
        HParticle* p = ringDash(x + std::cos(t) * radius, y + std::sin(t) * radius, t);
        p->colorize(colour);
        p->setFadeS(rnd(0.4, 0.5), 0.1, 0.1);
        p->scaleX = rnd(0.8, 1.2);
        p->set_delayS(k * 0.7 / n);
        p->set_lifeS(0.3 * d);
    }
}

void Fx::chargeSweetSpot(rt::Int direction, rt::Float x, rt::Float y, bool onSpot, rt::Int colour) {
    if (onSpot) {
        HParticle* ring = allocRadius(x, y, 8, colour, false);
        ring->a = ring->maxAlpha = 0.6;
        ring->fadeOutSpeed = 99;
        ring->set_lifeS(0);
        HParticle* dot = allocTop(pick(cache()->_fxDotLarge), x, y);
        dot->colorize(colour);
        dot->set_lifeS(0.03);
        for (rt::Int i = 0; i < 5; i++) {
            HParticle* p = allocTop(pick(cache()->_fxLightningBall), x + direction * 10 + pm(2 * R()), y + pm(R()));
            p->colorize(colour);
            p->a = p->maxAlpha = rnd(0.4, 0.6);
            p->fadeOutSpeed = 99;
            p->rotation = 6.28 * R();
            p->setScale(pm(rnd(0.3, 0.7)));
            p->set_lifeS(0);
        }
    }
    for (rt::Int k = 0; k < 20; k++) {
        rt::Float j = irnd(2) == 0 ? 0 : pm(1);
        HParticle* p = allocTop(pick(cache()->_fxDotLarge), x - 10 + 20.0 * k / 19 + pm(irnd(3)), y + j);
        p->colorize(colour);
        p->a = p->maxAlpha = rnd(0.6, 0.8);
        p->fadeOutSpeed = 99;
        p->set_lifeS(0);
    }
}

void Fx::chargeCircleToDot(rt::Float x, rt::Float y, rt::Float radius, rt::Float r, rt::Int colour,
                           std::optional<rt::Int> toColour) {
    if (r >= 0.5) {
        HParticle* ring = allocRadius(x, y, (radius - 4) * (1 - 2 * (r - 0.5)) + 4, colour, true);
        ring->a = r - 0.4;
        ring->set_lifeS(0);
    }
    rt::Int tint = toColour ? mixColor(colour, *toColour, r) : colour;
    for (rt::Int k = 0; k < 3; k++) {
        HParticle* p = allocTop(pick(cache()->_fxSmallStar), x, y);
        p->colorize(tint);
        p->setFadeS(rnd(0.2, 0.5) * r, 0, 0.06);
        p->setScale(rnd(2.5, 3.2) * r);
        p->rotation = ftime * 0.2 + k * 6.28 / 3 + pm(0.1 * R()) + pm(0.1 * R());
        p->dr = pm(rnd(0.03, 0.1));
        p->set_lifeS(rnd(0.03, 0.06));
    }
}

void Fx::pokeCharge(rt::Float x, rt::Float y, rt::Float radius, rt::Float r, rt::Int outerColour,
                    rt::Int innerColour) {
    HParticle* outer = allocRadius(x, y, radius + 20 * (1 - r), outerColour, false);
    outer->a = 0.7 * r;
    outer->set_lifeS(0.1);
    HParticle* inner = allocRadius(x, y, radius, innerColour, false);
    inner->a = r * r;
    inner->set_lifeS(0.1);
}

void Fx::chargeArea(rt::Float x, rt::Float y, rt::Float widPx, rt::Float r, rt::Int colour) {
    if (!throttle(TAG_CHARGE_AREA, x, y, 0.03)) return;
    rt::Int tint = mixColor(colour, 0xFF0000, 0.2 + 0.8 * r);
    tool::FxTile* diskTile = pick(cache()->_fxDisk);
    HParticle* disk = allocBg(diskTile, x, y);
    disk->colorize(tint);
    disk->setScale(widPx / diskTile->tile->width - 0.1 * (1 - r));
    disk->set_lifeS(0.03);
    disk->fadeOutSpeed = 0.15;
    disk->a = 0.5 * r + 0.1;
    tool::FxTile* haloTile = pick(cache()->_fxHalo);
    HParticle* halo = allocBg(haloTile, x, y);
    halo->colorize(tint);
    halo->setScale(0.7 * (1 - r) + widPx / (haloTile->tile->width - 14));
    halo->set_lifeS(0.06);
    halo->fadeOutSpeed = 0.15;
    halo->a = 0.5 * r + 0.1;
}

void Fx::chargeExplosion(rt::Float x, rt::Float y, rt::Float r, rt::Int colour) {
    if (!throttle(TAG_CHARGE_EXPLOSION, x, y, 0.02)) return;
    auto n = static_cast<rt::Int>(8 * r + 4);
    for (rt::Int i = 0; i < n; i++) {
        rt::Float d = 120 - 100 * r + pm(5 * R());
        rt::Float t = 6.28 * R();
        HParticle* p = allocMid(pick(cache()->_fxDotWhite), x + std::cos(t) * d, y + std::sin(t) * d);
        p->colorize(colour);
        p->a = 0;
        p->maxAlpha = 1;
        p->da = 0.5;
        p->setScale(rnd(1.5, 2));
        rt::Float speed = 1 + 0.8 * r + 0.3 * R();
        p->dx = -std::cos(t) * speed;
        p->dy = -std::sin(t) * speed;
        p->set_lifeS(0.06);
        p->fadeOutSpeed = 0.2;
    }
}

void Fx::longPress(rt::Float x, rt::Float y, rt::Float threshold, rt::Float progress, rt::Int colour) {
    if (progress < threshold) return;
    rt::Float q = (progress - threshold) / (1 - threshold);
    HParticle* inner = allocRadius(x, y, 19.2 * (1 + 0.1 * (1 - q)), colour, true);
    inner->set_lifeS(0.03);
    inner->a = inner->maxAlpha = 0.3 * q + 0.1;
    inner->fadeOutSpeed = inner->a / (inner->fps * 0.03);
    if (q < 1) {
        HParticle* outer = allocRadius(x, y, 19.2 * (2 - q), colour, true);
        outer->set_lifeS(0.03);
        outer->a = outer->maxAlpha = 0.5 * q + 0.05;
        outer->fadeOutSpeed = outer->a / (outer->fps * 0.06);
    }
}
