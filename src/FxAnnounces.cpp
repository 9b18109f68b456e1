// Announcements, monster charge telegraphs and aim lines of the effects process: what a monster
// is about to do, where a strike will land, and the debug shapes of hit areas.
#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "Entity.h"
#include "Fx.h"
#include "FxLevel.h"
#include "Main.h"
#include "Options.h"
#include "g2d/Tile.h"
#include "gcore/Timer.h"
#include "libs/Cooldown.h"
#include "libs/gfx/HParticle.h"
#include "libs/gfx/slib/HSprite.h"
#include "rt/Error.h"
#include "rt/Hash.h"
#include "rt/Random.h"
#include "tool/FxTile.h"
#include "tool/FxTileCache.h"

namespace {

using libs::gfx::HParticle;

constexpr rt::Float MARGIN = 40;  // pixels between an off-screen mark and the view's edge

rt::Float R() { return rt::Random::float01(); }
rt::Float rnd(rt::Float a, rt::Float b) { return HParticle::rnd(a, b); }
rt::Float pm(rt::Float v) { return v * HParticle::sign(); }
tool::FxTileCache* cache() { return Assets::fxTile; }
Options* options() { return Main::ME->options; }
// Particle frames in a second.
rt::Float particleFps() { return gcore::Timer::wantedFPS * 0.5; }

// Sets the velocity away from (px, py) at speed s (towards it for a negative speed).
void awayFrom(HParticle* p, rt::Float px, rt::Float py, rt::Float s) {
    rt::Float a = std::atan2(py - p->y, px - p->x);
    p->dx = -std::cos(a) * s;
    p->dy = -std::sin(a) * s;
}

// The view's rectangle shrunk by the margin.
struct Inner {
    rt::Float left, right, top, bottom;
};
Inner innerView(FxLevel* l) {
    rt::Float w = l->viewWid() / 2, h = l->viewHei() / 2;
    return {l->viewRealX() - w + MARGIN, l->viewRealX() + w - MARGIN, l->viewRealY() - h + MARGIN,
            l->viewRealY() + h - MARGIN};
}
rt::Float clamp(rt::Float v, rt::Float lo, rt::Float hi) { return v < lo ? lo : v > hi ? hi : v; }
// -1, 0 or 1: the side of [lo, hi] where v lies.
rt::Float side(rt::Float v, rt::Float lo, rt::Float hi) { return v < lo ? -1 : v > hi ? 1 : 0; }

rt::Float centreX(Entity* e) { return (e->cx + e->xr) * Fx::GRID; }
rt::Float centreY(Entity* e) { return (e->cy + e->yr) * Fx::GRID - e->hei / 2; }
Entity* need(Entity* e) {
    if (!e) rt::throwNull();
    return e;
}

}  // namespace

// -- announcements --

void Fx::warningFan(rt::Float x, rt::Float y, rt::Int colour, rt::Float lifeS, Entity* follow) {
    for (rt::Int k = 0; k < 12; k++) {
        rt::Float t = -0.314 - 2.512 * k / 11 + pm(0.05 * R());
        bool even = k % 2 == 0;
        HParticle* p = allocMid(pick(cache()->_fxLineWhite), x + std::cos(t) * 15, y + std::sin(t) * 15);
        p->colorize(colour);
        p->scaleX = even ? 1.5 : 0.75;
        rt::Float v = even ? 5 : 4;
        p->dx = std::cos(t) * v;
        p->dy = std::sin(t) * v;
        p->rotation = t;
        p->set_frict(0.9);
        p->set_lifeS(lifeS);
        if (follow) attachToEntity(p, follow);
    }
}

HParticle* Fx::warningMark(tool::FxTile* tile, rt::Float x, rt::Float y) {
    HParticle* p = allocTopNormal(tile, x, y);
    p->set_frict(0.78);
    p->set_lifeS(0.32);
    p->fadeOutSpeed = 0.2;
    p->setScale(options()->attackAnnounceScale);
    return p;
}

void Fx::attackAnnounceFree(rt::Float x, rt::Float y, Entity* follow) {
    if (!options()->enemyAnnounce) return;
    HParticle* mark = warningMark(pick(cache()->_fxWarning), x, y - 8);
    mark->dy = -6;
    warningFan(x, y, 0xFF0000, 0.1, follow);
    HParticle* ring = allocRadius(x, y, 24, 0xFF0000, false);
    ring->a = 0.2;
    ring->ds = 0.1;
    ring->dsFrict = 0.9;
    ring->set_lifeS(0.1);
    if (follow) {
        attachToEntity(mark, follow);
        attachToEntity(ring, follow);
    }
}

void Fx::attackAnnounce(Entity* e) {
    need(e);
    // The second hero of the licensed pack sees no announcements; that test comes with its hero
    // class.
    attackAnnounceFree(e->get_headX(), e->get_headY());
}

void Fx::attackAnnounceOutOfScreen(Entity* follow, std::optional<rt::Float> x, std::optional<rt::Float> y) {
    if (options()->offScreenAnnounceOff) return;
    rt::Float tx = follow ? centreX(follow) : x.value_or(0);
    rt::Float ty = follow ? centreY(follow) : y.value_or(0);
    Inner at = innerView(level);
    // The view of the call, without the margin: which side the target is on.
    Inner view{at.left - MARGIN, at.right + MARGIN, at.top - MARGIN, at.bottom + MARGIN};
    rt::Float mx = clamp(tx, at.left, at.right), my = clamp(ty, at.top, at.bottom);
    rt::Float sx = side(tx, view.left, view.right), sy = side(ty, view.top, view.bottom);
    HParticle* mark = warningMark(pick(cache()->_fxWarning), mx, my);
    mark->dx = -6 * sx;
    mark->dy = -6 * sy;
    FxLevel* l = level;
    mark->onUpdate = [l](HParticle* p) {
        Inner now = innerView(l);
        p->x = clamp(p->x, now.left, now.right);
        p->y = clamp(p->y, now.top, now.bottom);
    };
    HParticle* arrow = allocTopNormal(pick(cache()->_SimpleArrow), mx + 5 * sx, my + 5 * sy);
    arrow->setScale(0.75);
    arrow->set_frict(0.78);
    arrow->set_lifeS(0.32);
    arrow->fadeOutSpeed = 0.2;
    arrow->onUpdate = [mark, view, tx, ty](HParticle* p) {
        rt::Float ax = side(tx, view.left, view.right), ay = side(ty, view.top, view.bottom);
        p->rotation = std::atan2(ay, ax) + M_PI / 2;
        p->x = mark->x + 20 * ax;
        p->y = mark->y + 20 * ay;
    };
}

void Fx::warnSpecialSkill(Entity* e) {
    need(e);
    if (!options()->enemyAnnounce) return;
    rt::Float hx = e->get_headX(), hy = e->get_headY();
    warningMark(pick(cache()->_fxWarningB), hx, hy - 8)->dy = -6;
    rt::Int warning = warningColor();
    warningFan(hx, hy, warning, 0.1);
    HParticle* ring = allocRadius(hx, hy, 24, warning, false);
    ring->a = 0.2;
    ring->ds = 0.1;
    ring->dsFrict = 0.9;
    ring->set_lifeS(0.1);
}

void Fx::surprise(Entity* e, rt::Int colour) { warningFan(need(e)->get_headX(), e->get_headY(), colour, 0.06); }

void Fx::speech(Entity* e) {
    need(e);
    rt::Float hx = e->get_headX(), hy = e->get_headY();
    for (rt::Int k = 0; k < 8; k++) {
        rt::Float t = -0.314 - 2.512 * k / 7 + pm(0.05 * R());
        HParticle* p = allocMid(pick(cache()->_fxLineWhite), hx + std::cos(t) * 6, hy + std::sin(t) * 6);
        p->a = p->maxAlpha = 0.5;
        p->fadeOutSpeed = 0.5 / (p->fps * 0.3);
        p->scaleX = k % 2 == 0 ? 0.9 : 0.5;
        p->dx = std::cos(t) * 3;
        p->dy = std::sin(t) * 3;
        p->rotation = t;
        p->set_frict(0.8);
        p->set_lifeS(0.4);
    }
}

void Fx::wakeUp(Entity* e, rt::Int colour) { wakeUpFree(need(e)->get_headX(), e->get_headY(), colour, 0.8); }

void Fx::wakeUpFree(rt::Float x, rt::Float y, rt::Int colour, rt::Float spread) {
    auto n = static_cast<rt::Int>(15 * spread);
    for (rt::Int k = 0; k < n; k++) {
        // A single spark has no fan to spread over: it goes along the first angle.
        rt::Float t = -0.314 - (n > 1 ? spread * 3.14 * k / (n - 1) : 0) + pm(0.05 * R());
        bool even = k % 2 == 0;
        HParticle* p = allocMid(pick(cache()->_fxLineWhite), x + std::cos(t) * 15, y + std::sin(t) * 15);
        p->colorize(colour);
        p->scaleX = even ? 1 : 0.5;
        rt::Float v = even ? 5 : 4;
        p->dx = std::cos(t) * v;
        p->dy = std::sin(t) * v;
        p->rotation = t;
        p->set_frict(0.9);
        p->set_lifeS(0.1);
    }
    HParticle* ring = allocRadius(x, y, 24, colour, false);
    ring->a = 0.2;
    ring->ds = 0.1;
    ring->dsFrict = 0.9;
    ring->set_lifeS(0.1);
}

void Fx::batWakeUp(Entity* e) {
    rt::Float hx = need(e)->get_headX(), hy = e->get_headY();
    for (rt::Int k = 0; k < 8; k++) {
        rt::Float t = 0.314 + 2.512 * k / 7;
        HParticle* p = allocMid(pick(cache()->_fxLineWhite), hx + std::cos(t) * 15, hy + std::sin(t) * 15);
        p->r = 0;
        p->g = 128 / 255.0;
        p->b = 1;
        p->dx = std::cos(t) * 10;
        p->dy = std::sin(t) * 10;
        p->rotation = t;
        p->set_frict(0.8);
        p->set_lifeS(0.3);
    }
    HParticle* ring = allocRadius(hx, hy, 12, 0x0080FF, false);
    ring->a = 0.2;
    ring->ds = 0.05;
    ring->dsFrict = 0.85;
    ring->set_lifeS(0.15);
}

void Fx::eliteWakeUp(rt::Float x, rt::Float y, rt::Float minLife, rt::Float maxLife) {
    for (rt::Int i = 0; i < 70; i++) {
        HParticle* p = allocBgNormal(pick(cache()->_root), x + pm(8 * R()), y + pm(12 * R()));
        p->colorize(0xBD2428);
        p->dx = pm(rnd(4, 12));
        p->dy = -rnd(2, 9);
        p->gy = rnd(0.1, 0.3);
        p->set_frict(0.95);
        p->scaleMul = rnd(0.94, 0.98);
        p->setScale(rnd(0.5, 1));
        p->rotation = 6.28 * R();
        p->dr = pm(rnd(0.1, 0.2));
        p->set_lifeS(minLife + (maxLife - minLife) * R());
        p->onUpdate = behave(&Fx::_physicsFlatten);
    }
}

void Fx::noPower(rt::Float x, rt::Float y) {
    HParticle* ring = allocRadius(x, y, 20, 0xFF0000, false);
    ring->a = 0.4;
    ring->ds = 0.2;
    ring->dsFrict = 0.7;
    ring->set_lifeS(0);
}

void Fx::refusal(rt::Float x, rt::Float y) {
    if (!throttle(TAG_REFUSAL, x, y, 0.4)) return;
    HParticle* ring = allocRadius(x, y, 24, warningColor(), false);
    ring->ds = 0.2;
    ring->dsFrict = 0.7;
    ring->set_lifeS(0);
    HParticle* sign = allocMid(pick(cache()->_forbidden), x, y);
    sign->setScale(4);
    sign->a = 0;
    sign->da = 0.15;
    sign->maxAlpha = 1;
    sign->fadeOutSpeed = 0.08;
    sign->set_lifeS(0.7);
    // Eases from 4 times its size towards 1 while it fades in.
    sign->onUpdate = [](HParticle* p) { p->setScale(p->scaleX + (1 - p->scaleX) * 0.3); };
}

void Fx::grenadeWarning(rt::Float x, rt::Float y, rt::Float r, rt::Int colour) {
    HParticle* p = allocMid(pick(cache()->_fxHalo), x, y);
    p->colorize(colour);
    p->a = 0.5 * r + 0.2;
    p->setScale(0.7 - 0.4 * r);
    p->ds = 0.2;
    p->dsFrict = 0.6;
    p->fadeOutSpeed = 0.3 * p->a;
    p->set_lifeS(0.05);
}

void Fx::showGrenadeTarget(Entity* bomb, rt::Float x, rt::Float y, rt::Float radius) {
    need(bomb);
    HParticle* disk = allocDisk(x, y, radius, 0xFF5500, false);
    disk->scaleMul = 0.9;
    disk->set_lifeS(0.3);
    disk->a = 0.15;
    disk->da = 0.05;
    HParticle* ring = allocRadius(x, y, radius, 0xFF5500, false);
    ring->a = 0.5;
    ring->set_lifeS(0.1);
    for (HParticle* p : {disk, ring}) {
        p->userData = bomb;
        p->onUpdate = behave(&Fx::_showGrenadeTarget);
    }
}

// The bomb is the collector's; any entity's destroyed flag serves until that class exists.
void Fx::_showGrenadeTarget(HParticle* p) {
    if (followed<Entity>(p)->destroyed) p->kill();
}

void Fx::shieldWarning(Entity* e, rt::Int colour, rt::Float r) {
    need(e);
    tool::FxTile* t = pick(cache()->_shieldBubble);
    HParticle* p = allocMid(t, centreX(e) + 5 * e->dx, centreY(e) + 5 * e->dy);
    p->colorize(colour);
    p->a = 0.8 + 0.2 * r;
    p->ds = 0.06 + 0.07 * r;
    p->dsFrict = 0.9;
    p->set_lifeS(0.04);
    p->scaleX = 4 * e->radius / t->tile->width + pm(0.05 * R());
    p->scaleY = 1.5 * e->hei / t->tile->height + pm(0.05 * R());
    attachToEntity(p, e);
}

void Fx::groundAreaAnnounce(rt::Float x, rt::Float y, rt::Int colour, rt::Float delayRatio, rt::Float d) {
    HParticle* glow = allocMid(pick(cache()->_fxEliteGradient), x, y);
    glow->setCenterRatio(0.5, 0.8);
    glow->colorize(colour);
    glow->setFadeS(rnd(0.5, 0.6), 0.06, 0.15);
    glow->scaleX = pm(rnd(0.7, 0.8));
    glow->scaleY = rnd(0.1, 0.12);
    glow->dsY = 0.3;
    glow->dsFrict = 0.7;
    glow->scaleYMul = rnd(0.96, 0.97);
    rt::Float delay = 0.5 * delayRatio * d;
    glow->set_delayS(delay);
    glow->set_lifeS(d - delay);
    rt::Int warning = warningColor();
    for (rt::Int i = 0; i < 2; i++) {
        HParticle* p = allocMid(pick(cache()->_fxLightning), x + pm(3 * R()), y - 3 + pm(R()));
        p->colorize(warning);
        p->a = p->maxAlpha = rnd(0.5, 0.6);
        p->fadeOutSpeed = p->a / (p->fps * 0.15);
        p->scaleX = pm(rnd(0.6, 0.9));
        p->scaleY = rnd(0.7, 1);
        p->scaleMul = rnd(0.97, 0.98);
        p->alphaFlicker = 0.5;
        p->set_lifeS(rnd(0.1, 0.2));
        p->set_delayS(d - 0.32);
        p->onUpdate = behave(&Fx::_lightningFlicker);
    }
}

void Fx::wallFragmentAnnounce(rt::Float x, rt::Float y, rt::Float d, rt::Int colour) {
    chargeStarFree(x, y, d, 0xFF0000);
    auto fragment = [&](rt::Float alpha, rt::Float scale, rt::Float delay) {
        HParticle* p = allocBgNormal(pick(cache()->_rockPart), x + pm(10 * R()), y + pm(5 * R()));
        p->colorize(colour);
        p->setFadeS(alpha, 0.06, rnd(0.3, 0.7));
        p->setScale(scale);
        p->gy = rnd(0.15, 0.4);
        p->dr = pm(rnd(0.03, 0.1));
        p->set_frict(rnd(0.95, 0.97));
        p->rotation = 6.28 * R();
        p->scaleMul = rnd(0.96, 0.98);
        p->set_lifeS(rnd(0.2, 0.4));
        p->onUpdate = behave(&Fx::_physicsHard);
        p->set_delayS(delay);
    };
    for (rt::Int i = 0; i < 30; i++)
        fragment(rnd(0.9, 1) * i / 29, pm(rnd(0.2, 0.4)), (d - 0.2) * i / 29 + pm(0.1 * R()));
    for (rt::Int j = 0; j < 15; j++) fragment(1, pm(rnd(0.3, 0.45)), (0.6 + 0.4 * j / 14) * d);
}

// -- monster charge telegraphs --

// The entity's own object id, the same on every run of a script: an address would make which
// bursts a rare collision skips differ from run to run.
rt::Int Fx::entityUid(Entity* e) { return e->__uid & 0x3FFFFF; }

bool Fx::throttleEntity(rt::Int tag, rt::Int uid, rt::Float seconds) {
    rt::Int key = (tag << 22) | (uid & 0x3FFFFF);
    if (cd->has(key)) return false;
    cd->setS(key, seconds);
    return true;
}

void Fx::convergingSparks(rt::Float cx, rt::Float cy, rt::Float r, rt::Int n, rt::Int colour, rt::Float scale,
                          rt::Float s, Entity* follow, bool spinner) {
    for (rt::Int i = 0; i < n; i++) {
        rt::Float t = 6.28 * R();
        rt::Float d = 60 - 37 * r + pm(5 * R());
        tool::FxTile* tile = spinner ? getTile(u"spinnerFxWhite", 0.5, 0.5) : pick(cache()->_fxLineWhite);
        HParticle* p = allocTop(tile, cx + std::cos(t) * d, cy + std::sin(t) * d);
        p->colorize(colour);
        p->a = 0;
        p->da = 0.5;
        p->maxAlpha = 1;
        p->rotation = t;
        p->setScale(scale);
        rt::Float speed = s * (1 + 1.5 * r + 0.3 * R());
        p->dx = -std::cos(t) * speed;
        p->dy = -std::sin(t) * speed;
        p->set_lifeS(0.06);
        p->fadeOutSpeed = 0.2;
        if (follow) attachToEntity(p, follow);
    }
}

void Fx::chargeCaster(Entity* e, rt::Float r, rt::Int colour, rt::Float scale) {
    if (!throttleEntity(TAG_CHARGE_CASTER, entityUid(need(e)), 0.02)) return;
    convergingSparks(centreX(e), centreY(e), r, static_cast<rt::Int>(8 * r + 4), colour, (0.8 * r + 0.2) * scale,
                     scale, e);
}

void Fx::chargeJavelinSnakeTP(Entity* e, rt::Float r, rt::Int colour) {
    if (!throttleEntity(TAG_CHARGE_JAVELIN_SNAKE_TP, entityUid(need(e)), 0.02)) return;
    convergingSparks(centreX(e), centreY(e), r, static_cast<rt::Int>(std::floor(8 * r + 4)), colour, 0.4 * r + 0.1,
                     1, e, true);
}

void Fx::warningLancer(Entity* lancer, rt::Float x, rt::Float y, bool horizontal, rt::Float r, rt::Int colour) {
    if (!throttleEntity(TAG_WARNING_LANCER, entityUid(need(lancer)), 0.02)) return;
    rt::Float fromX = centreX(lancer), fromY = centreY(lancer);
    for (rt::Int i = 0; i < 12; i++) {
        rt::Float off = (1 - r) * pm(5);
        HParticle* p = horizontal ? allocTop(pick(cache()->_fxLineWhite), fromX + (x - fromX) * R(), y + off)
                                  : allocTop(pick(cache()->_fxLineWhite), x + off, fromY + (y - fromY) * R());
        p->colorize(colour);
        p->a = 0;
        p->da = 0.5;
        p->maxAlpha = 1;
        p->rotation = horizontal ? 0 : 1.57;
        p->scaleX = rnd(1.5, 2);
        p->set_lifeS(0.06);
        p->fadeOutSpeed = 0.2;
        attachToEntity(p, lancer);
    }
}

rt::Array<HParticle*>* Fx::starPair(Entity* e, rt::Float x, rt::Float y, rt::Float d, rt::Int colour) {
    auto* out = new rt::Array<HParticle*>();
    for (rt::Float rotation : {0.0, 1.57}) {
        HParticle* p = allocTop(pick(cache()->_fxSmallStar), x, y);
        p->colorize(colour);
        p->a = 0;
        p->da = 2 / (particleFps() * d);  // full after half the duration
        p->fadeOutSpeed = 0.25;
        p->rotation = rotation;
        p->dr = 0.3;
        rt::Float k = 6 + pm(0.3 * R());
        p->setScale(k);
        p->ds = -k / (particleFps() * d);
        p->set_lifeS(d);
        attachToEntity(p, e);
        out->push(p);
    }
    return out;
}

rt::Array<HParticle*>* Fx::chargeStar(Entity* e, rt::Float d, rt::Int colour, bool atShootPoint) {
    need(e);
    if (atShootPoint) return starPair(e, e->get_shootX(), e->get_shootY(), d, colour);
    return starPair(e, centreX(e), centreY(e), d, colour);
}

void Fx::prepareRSpikes(Entity* e, rt::Float d, rt::Int colour) {
    need(e);
    starPair(e, (e->cx + e->xr) * GRID, (e->cy + e->yr) * GRID, d, colour);
}

void Fx::chargeCkSpin(Entity* knight, rt::Float life) {
    rt::Float x = centreX(need(knight)), y = centreY(knight);
    for (rt::Int i = 0; i < 100; i++) {
        rt::Float t = 6.28 * i / 100 + pm(0.2 * R());
        HParticle* p = allocBg(getTile(u"fxLineWhite"), x + std::cos(t) * 200, y + std::sin(t) * 200);
        p->rotation = t;
        p->dx = -std::cos(t) * 6;
        p->dy = -std::sin(t) * 6;
        p->a = rnd(0.5, 0.75);
        p->scaleX = 2;
        p->set_frict(1.05);  // they speed up
        p->set_lifeS(life);
        p->userData = knight;
        p->onUpdate = behave(&Fx::_chargeckSpin);
    }
}

void Fx::_chargeckSpin(HParticle* p) {
    Entity* knight = followed<Entity>(p);
    rt::Float footX = (knight->cx + knight->xr) * GRID;
    if ((p->dx > 0 && p->x > footX) || (p->dx < 0 && p->x < footX)) p->kill();
}

void Fx::chargeGiantEye(rt::Float r, rt::Float x, rt::Float y, rt::Int colour) {
    convergingSparks(x, y, r, static_cast<rt::Int>(8 * r + 4), colour, 0.8 * r + 0.2, 1);
}

void Fx::warningTumulusTrap(Entity* trap, rt::Float h, rt::Float length, rt::Int d, rt::Float r, rt::Int colour) {
    rt::Float px = centreX(need(trap)), py = centreY(trap);
    tool::FxTile* t = pick(cache()->_fxLineWhite);
    rt::Float w = 2 * h * (1 - r);
    rt::Float alpha = std::atan2(w, length);
    rt::Float midY = py + length * d / 2;
    auto line = [&](rt::Float x, rt::Float y, rt::Float rotation, rt::Float scaleX, rt::Float lifeS) {
        HParticle* p = allocTop(t, x, y);
        p->colorize(colour);
        p->a = 0;
        p->da = 0.5;
        p->maxAlpha = 1;
        p->rotation = rotation;
        p->scaleX = scaleX;
        p->set_lifeS(lifeS);
        p->fadeOutSpeed = 0.2;
        return p;
    };
    line(px - w * d / 2, midY, alpha + 1.57, length / std::cos(alpha) / 12, 0.015)->scaleY = 2;
    line(px + w * d / 2, midY, 1.57 - alpha, length / std::cos(alpha) / 12, 0.015)->scaleY = 2;
    for (rt::Int i = 0; i < 12; i++) {
        rt::Float q = R() * length;
        line(px + pm(rnd(1, w * q / length - 0.5)), py + q * d, 1.57, rnd(1.5, 2), 0.02);
    }
}

void Fx::radiusAlertMushroomExplosion(rt::Float x, rt::Float y, rt::Float life, rt::Int colour) {
    HParticle* p = allocTop(pick(cache()->_fxHalo), x, y);
    p->colorize(colour);
    p->a = p->maxAlpha = 0.4;
    p->fadeOutSpeed = 0.4 / (p->fps * 0.1);
    p->setScale(0.7);
    p->ds = 0.04;
    p->set_lifeS(life);
}

void Fx::chargeMage360(Entity* mage, libs::gfx::slib::HSprite* leftHandOrb, libs::gfx::slib::HSprite* rightHandOrb,
                       rt::Float r, rt::Int coreColour, rt::Int arcColour) {
    if (!leftHandOrb || !rightHandOrb) rt::throwNull();
    if (!throttleEntity(TAG_ENTITY_CHARGE, entityUid(need(mage)), 0.02)) return;
    rt::Float ox = (mage->cx + mage->xr) * GRID, oy = (mage->cy + mage->yr) * GRID - 72;
    auto arc = [&](rt::Float dist, rt::Float theta) {
        tool::FxTile* t = pick(cache()->_fxLightning);
        HParticle* p = allocTop(t, ox + std::cos(theta) * dist, oy + std::sin(theta) * dist);
        p->onUpdate = behave(&Fx::_lightningFlicker);
        p->set_lifeS(0.06);
        return p;
    };
    auto ring = static_cast<rt::Int>(6 * r + 1);
    for (rt::Int i = 0; i < ring; i++) {
        rt::Float theta = -0.5 + 4.14 * R();
        HParticle* p = arc(11.76, theta);
        p->colorize(arcColour);
        p->a = p->maxAlpha = 0.5 * r + 0.5;
        p->fadeOutSpeed = 99;
        p->scaleX = pm(8.4 / p->t->width);
        p->scaleY = 1.5 * std::fabs(p->scaleX);
        p->rotation = theta;
    }
    auto m = static_cast<rt::Int>(3 * r + 1);
    for (rt::Int i = 0; i < m; i++) {
        rt::Float theta = -0.5 + 4.14 * R();
        HParticle* p = arc(16.8, theta);
        p->colorize(arcColour);
        p->a = p->maxAlpha = 0.3 * r + 0.2;
        p->fadeOutSpeed = p->a / (p->fps * 0.2);
        p->scaleX = pm(rnd(0.4, 0.6));
        p->scaleY = pm(rnd(0.3, 0.5));
        rt::Float speed = 0.3 * R();
        p->dx = -std::cos(theta) * speed;
        p->dy = -std::sin(theta) * speed;
        p->rotation = theta + 1.57;
    }
    for (rt::Int i = 0; i < m; i++) {
        rt::Float theta = 6.28 * R();
        HParticle* p = arc(5, theta);
        p->colorize(coreColour);
        p->a = p->maxAlpha = 0.7 * r + 0.3;
        p->fadeOutSpeed = p->a / (p->fps * 0.1);
        p->setScale(pm(rnd(0.3, 0.4)));
        p->rotation = theta + 1.57;
    }
    for (rt::Int i = 0; i < 4; i++) {
        libs::gfx::slib::HSprite* orb = i < 2 ? leftHandOrb : rightHandOrb;
        HParticle* p = allocBg(pick(cache()->_fxSmallStar), orb->get_x() + pm(R()), orb->get_y() + pm(R()));
        p->colorize(coreColour);
        p->rotation = 6.28 * R();
        p->setScale(2 + R());
        p->a = p->maxAlpha = 1;
        p->fadeOutSpeed = 1 / (p->fps * 0.1);
        p->set_lifeS(0.1 * R());
        p->dr = pm(0.1 * R());
    }
}

rt::Array<HParticle*>* Fx::chargeStarFree(rt::Float x, rt::Float y, rt::Float d, rt::Int colour) {
    auto* out = new rt::Array<HParticle*>();
    for (rt::Int i = 0; i < 3; i++) {
        HParticle* p = allocTop(pick(cache()->_fxStar), x, y);
        p->colorize(colour);
        p->a = p->maxAlpha = 1;
        p->fadeOutSpeed = 1 / (p->fps * 0.1);
        p->rotation = i * 3.14 / 3;
        p->dr = 0.3;
        p->setScale(3);
        p->ds = -3 / (particleFps() * d);
        p->set_lifeS(d - 0.1);
        out->push(p);
    }
    HParticle* glow = allocTop(pick(cache()->_fxHalo), x, y);
    glow->colorize(colour);
    glow->a = glow->maxAlpha = 0.4;
    glow->fadeOutSpeed = 0.4 / (glow->fps * 0.1);
    glow->setScale(0.4);
    glow->ds = -0.4 / (particleFps() * d);
    glow->set_lifeS(d - 0.1);
    out->push(glow);
    return out;
}

void Fx::shooterOrb(rt::Float x, rt::Float y, rt::Int colour) {
    for (rt::Int i = 0; i < 2; i++) {
        HParticle* p = allocBg(pick(cache()->_fxSmallStar), x + pm(R()), y + pm(R()));
        p->colorize(colour);
        p->rotation = 6.28 * R();
        p->setScale(rnd(0.8, 1.2));
        p->a = p->maxAlpha = 1;
        p->fadeOutSpeed = 1 / (p->fps * 0.1);
        p->set_lifeS(0.1 * R());
        p->dr = pm(0.1 * R());
    }
}

// -- aim lines and debug shapes --

void Fx::linePreview(rt::Float x, rt::Float y, rt::Float angle, rt::Float length, rt::Float d, rt::Int colour,
                     rt::Float delay, bool keep) {
    tool::FxTile* lt = pick(cache()->_fxLongChargeLine);
    HParticle* line = allocTop(lt, x, y, keep);
    line->colorize(colour);
    line->setCenterRatio(0, 0.5);
    line->setFadeS(1, 0.3 * d, 0.3 * d);
    line->scaleX = length / lt->tile->width;
    line->rotation = angle;
    line->set_lifeS(0.7 * d);
    line->set_delayS(delay);
    auto n = static_cast<rt::Int>(std::ceil(0.75 * length / 23));
    for (rt::Int k = 0; k < n; k++) {
        rt::Float px = x + std::cos(angle) * 23 * k, py = y + std::sin(angle) * 23 * k;
        tool::FxTile* dt = pick(cache()->_fxLineWhite);
        HParticle* p = allocTop(dt, px + pm(6 + R()), py + pm(6 + R()), keep);
        p->colorize(colour);
        p->a = (1 - static_cast<rt::Float>(k) / n) * 0.6 + 0.4;
        p->scaleX = 20.0 / dt->tile->width;
        p->rotation = angle;
        p->set_lifeS(d);
        rt::Float vx = px - p->x, vy = py - p->y;
        rt::Float dist = std::hypot(vx, vy);
        rt::Float speed = dist * 9 / (particleFps() * d);
        p->dx = vx / dist * speed;
        p->dy = vy / dist * speed;
        p->set_frict(0.495);
        p->set_delayS(delay);
    }
}

void Fx::linePreviewBasic(rt::Float x, rt::Float y, rt::Float angle, rt::Float length, rt::Float d, rt::Int colour,
                          bool keep) {
    tool::FxTile* lt = pick(cache()->_fxLongChargeLine);
    HParticle* line = allocTop(lt, x, y, keep);
    line->colorize(colour);
    line->setCenterRatio(0, 0.5);
    line->setFadeS(1, 0.5 * d, 0.2 * d);
    line->scaleX = length / lt->tile->width;
    line->rotation = angle;
    line->set_lifeS(d);
}

void Fx::linePreviewFaded(rt::Float x, rt::Float y, rt::Float angle, rt::Float length, rt::Float d, rt::Int colour,
                          rt::Float delay) {
    auto faded = [&](rt::Array<tool::FxTile*>* list, rt::Float share, rt::Float mul) {
        tool::FxTile* t = pick(list);
        HParticle* p = allocTop(t, x, y);
        p->colorize(colour);
        p->setCenterRatio(0, 0.5);
        p->setFadeS(1, 0.3 * d, 0.5 * d);
        p->scaleX = share * length / t->tile->width;
        p->scaleXMul = mul;
        p->rotation = angle;
        p->set_lifeS(0.5 * d);
        p->set_delayS(delay);
    };
    faded(cache()->_fxLongFadedLine, 1, 0.98);
    faded(cache()->_fxWhiteRay, 0.5, 1.04);
}

void Fx::lightningWallPreview(rt::Float x, rt::Float y, rt::Float angle, rt::Float length, rt::Int colour) {
    tool::FxTile* lt = pick(cache()->_fxLongChargeLine);
    HParticle* line = allocMid(lt, x, y);
    line->colorize(colour);
    line->setCenterRatio(0, 0.5);
    line->setFadeS(rnd(0.1, 0.2), 0.06, 0.1);
    line->scaleX = length / lt->tile->width;
    line->rotation = angle;
    line->set_lifeS(rnd(0.06, 0.1));
    for (rt::Int i = 0; i < 3; i++) {
        rt::Float j = rnd(0.1, 0.9);
        HParticle* p = allocBg(pick(cache()->_fxLightning), x + std::cos(angle) * length * j,
                               y + std::sin(angle) * length * j);
        p->colorize(colour);
        p->setFadeS(rnd(0.3, 0.5), 0.1, 0.1);
        p->alphaFlicker = 0.5;
        awayFrom(p, x, y, -rnd(0.6, 1));
        p->scaleY = pm(rnd(0.2, 0.4));
        p->rotation = angle;
        p->set_lifeS(rnd(0.1, 0.2));
        p->onUpdate = behave(&Fx::_lightningFlicker);
    }
}

HParticle* Fx::debugCircle(rt::Float x, rt::Float y, rt::Float radius, rt::Int colour, rt::Float alpha,
                           rt::Float fadeIn, rt::Float fadeOut) {
    tool::FxTile* t = pick(cache()->_fxDebugDisc);
    HParticle* p = allocTop(t, x, y);
    p->scaleX = 2 * radius / t->tile->width;
    p->scaleY = 2 * radius / t->tile->height;
    p->colorize(colour);
    p->setFadeS(alpha, fadeIn, fadeOut);
    p->set_lifeS(fadeIn + fadeOut);
    return p;
}

HParticle* Fx::debugArea(rt::Float x, rt::Float y, rt::Float widPx, rt::Float heiPx, bool isCircle, rt::Int colour) {
    tool::FxTile* t = pick(isCircle ? cache()->_fxDebugDisc : cache()->_fxDebugSquare);
    HParticle* p = allocTop(t, x, y);
    p->scaleX = widPx / t->tile->width;
    p->scaleY = heiPx / t->tile->height;
    p->colorize(colour);
    p->a = p->maxAlpha = 1;
    p->fadeOutSpeed = 1 / (p->fps * 0.1);
    p->set_lifeS(0.1);
    return p;
}

HParticle* Fx::debugShockWaveHit(rt::Float x, rt::Float y, rt::Float width, rt::Float height, rt::Int colour) {
    tool::FxTile* t = pick(cache()->_fxDebugSquare);
    HParticle* p = allocTop(t, x, y);
    p->scaleX = width / t->tile->width;
    p->scaleY = height / t->tile->height;
    p->colorize(colour);
    p->a = 1;
    p->fadeOutSpeed = 1 / (p->fps * 0.1);
    p->set_lifeS(0.1);
    return p;
}
