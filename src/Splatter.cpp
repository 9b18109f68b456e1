#include "Splatter.h"

#include <cmath>

#include "AttackData.h"
#include "Assets.h"
#include "Entity.h"
#include "Main.h"
#include "Options.h"
#include "g2d/SpriteBatch.h"
#include "level/LevelMap.h"
#include "libs/Cooldown.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/LibGroup.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "pr/Level.h"
#include "rt/Random.h"

namespace {

constexpr rt::Int CD_HOLD = libs::Cooldown::key(u"delay");   // hidden and frozen until it ends
constexpr rt::Int CD_FRESH = libs::Cooldown::key(u"alive");  // no fading while it runs

// A fresh uniform number in [0, 1) from the general source: decals never touch the run's seed.
rt::Float r() { return rt::Random::float01(); }
// v times a random sign.
rt::Float pm(rt::Float v) { return rt::Random::float01() < 0.5 ? -v : v; }

rt::Float pixelX(Entity* e) { return (e->cx + e->xr) * 24; }
rt::Float pixelY(Entity* e) { return (e->cy + e->yr) * 24; }

}  // namespace

// -- life cycle --

rt::Int Splatter::slotOf(pr::Level* level, rt::Float x, rt::Float y) {
    rt::Int wid = level->map ? level->map->wid : 0;
    // A cell is six slots wide, so each row of slots spans the whole map.
    return static_cast<rt::Int>(std::trunc(x * 0.25)) + static_cast<rt::Int>(std::trunc(y * 0.25)) * wid * 6;
}

Splatter* Splatter::create(pr::Level* level, const rt::String& id, rt::Float x, rt::Float y, rt::Int colour) {
    rt::Int slot = slotOf(level, x, y);
    if (level->splatterGrid->exists(slot)) return nullptr;
    auto* s = new Splatter(level, id, x, y, colour);
    s->gridId = slot;
    level->splatterGrid->set(slot, s);
    return s;
}

Splatter::Splatter(pr::Level* level, const rt::String& id, rt::Float x, rt::Float y, rt::Int colour) {
    this->level = level;
    cd = new libs::Cooldown(30);
    libs::gfx::slib::SpriteLib* lib = Assets::gameElements;
    libs::gfx::slib::LibGroup* group = lib->requireGroup(id);
    rt::Int frame = static_cast<rt::Int>(r() * group->frames->length());
    spr = new libs::gfx::slib::HSpriteBE(level->sbSplatters, lib, id, frame);
    spr->pivot->setCenterRatio(0.5, 0.5);
    spr->updateTile();
    spr->r = ((colour >> 16) & 0xFF) / 255.0;
    spr->g = ((colour >> 8) & 0xFF) / 255.0;
    spr->b = (colour & 0xFF) / 255.0;
    spr->scaleX = 0.8 + r() * 0.4;
    spr->scaleY = 0.8 + r() * 0.4;
    spr->x = x;
    spr->y = y;
    dy = r() * 0.04;
    dsX = 0.9985 + r() * 0.0015;
    dsY = 0.9985 + r() * 0.0015;
    cd->setS(CD_FRESH, 2 + r() * 2);
    // Listed only once made: a group the library lacks leaves nothing half-built behind.
    level->splatters->push(this);
}

void Splatter::dispose() {
    if (!level) return;
    if (level->splatterGrid->exists(gridId) && level->splatterGrid->get(gridId) == this)
        level->splatterGrid->remove(gridId);
    level->splatters->remove(this);
    spr->remove();
    level = nullptr;
    spr = nullptr;
}

// -- per fixed step --

void Splatter::delayedAppearance(rt::Float delay) {
    if (delay < 0) return;
    libs::gfx::slib::HSpriteBE* s = spr;
    // A delay that rounds to no frames shows at once (the cooldown ends and calls back now).
    s->visible = false;
    cd->setS(CD_HOLD, delay, [s] { s->visible = true; });
}

void Splatter::fixedUpdate() {
    cd->update(1);
    if (!level || cd->has(CD_HOLD)) return;
    spr->y += dy;
    spr->scaleX *= dsX;
    spr->scaleY *= dsY;
    if (cd->has(CD_FRESH)) return;
    spr->a -= quickKill ? 0.02 : 0.002;
    if (spr->a <= 0 || std::fabs(spr->scaleX) <= 0.03 || std::fabs(spr->scaleY) <= 0.03) dispose();
}

// -- layouts --

bool Splatter::bloodOff() { return !Main::ME || !Main::ME->options || Main::ME->options->noBlood; }

void Splatter::directional(pr::Level* level, rt::Float x, rt::Float y, rt::Float angle, rt::Float dist, bool thin) {
    create(level, u"bloodDots", x + pm(r() * 5), y + pm(r() * 5));
    if (dist <= 0) return;
    rt::Int n = static_cast<rt::Int>(std::ceil(dist / (thin ? 8 : 6)));
    for (rt::Int i = 0; i < n; i++) {
        rt::Float a = thin ? angle + pm(0.1 + r() * 0.1) : angle + pm(r() * 0.3);
        rt::Float d = i * dist / n + r() * 10;
        Splatter* s = create(level, u"bloodDirectional", x + std::cos(a) * d + pm(r() * 5),
                             y + std::sin(a) * d + pm(r() * 5));
        if (!s) continue;
        rt::Float k = 1 - static_cast<rt::Float>(i) / n;
        if (thin) {
            s->spr->scaleX *= (k * 0.5 + 0.5) * (r() * 0.2 + 0.6);
            s->spr->scaleY *= (k * 0.5 + 0.5) * (r() * 0.2 + 0.3);
        } else {
            s->spr->scaleX *= (k * 0.1 + 0.9) * (r() * 0.1 + 0.9);
            s->spr->scaleY *= (k * 0.2 + 0.8) * (r() * 0.3 + 0.6);
            s->spr->a *= k * 0.3 + 0.7;
        }
        s->spr->rotation = a + pm(r() * 0.05);
        s->delayedAppearance(i * 0.23 / n + pm(r() * 0.01));
    }
}

void Splatter::directionalLarge(pr::Level* level, rt::Float x, rt::Float y, rt::Float angle, rt::Float dist) {
    if (!bloodOff()) directional(level, x, y, angle, dist, false);
}

void Splatter::directionalThin(pr::Level* level, rt::Float x, rt::Float y, rt::Float angle, rt::Float dist) {
    if (!bloodOff()) directional(level, x, y, angle, dist, true);
}

void Splatter::explosion(Entity* e) {
    if (bloodOff() || !e->_level) return;
    pr::Level* level = e->_level;
    rt::Float mx = pixelX(e), my = pixelY(e) - e->hei * 0.5;
    rt::Int p = static_cast<rt::Int>(std::round((2 + r()) * e->hei / 24));
    for (rt::Int i = 0; i < p; i++) {
        rt::Float a = i * 6.28 / p, rho = 7 + r() * 5;
        Splatter* s = create(level, u"bloodSplatter", mx + std::cos(a) * rho, my + std::sin(a) * (rho + e->hei * 0.5 * r()));
        if (!s) continue;
        s->spr->rotation = r() * 6.28;
        s->spr->scaleX = s->spr->scaleY = 1 + r() * 0.5;
        s->delayedAppearance(r() * 0.05);
    }
    rt::Int q = 6 + rt::Random::intBelow(4);
    for (rt::Int i = 0; i < q; i++) {
        rt::Float a = i * 6.28 / q, rho = 20 + r() * 30;
        Splatter* s = create(level, u"bloodDots", mx + std::cos(a) * rho, my + std::sin(a) * rho);
        if (!s) continue;
        s->spr->rotation = a + pm(r() * 0.3);
        s->spr->scaleX = s->spr->scaleY = 0.6 + r() * 0.4;
        s->delayedAppearance(r() * 0.25);
    }
}

void Splatter::single(Entity* e, rt::Float baseScale) {
    if (bloodOff() || !e->_level) return;
    rt::Float px = pixelX(e) + pm(r() * 10), py = pixelY(e) - e->hei * (0.4 + r() * 0.45);
    // The stain leans toward the attacker's side.
    if (e->lastAtkData) px -= 25 * e->lastAtkData->dirSourceToTarget();
    Splatter* s = create(e->_level, u"bloodSplatter", px, py);
    if (!s) return;
    s->spr->rotation = r() * 6.28;
    s->spr->scaleX = s->spr->scaleY = baseScale + r() * 0.2;
}

void Splatter::singleLight(Entity* e) { single(e, 0.5); }

void Splatter::singleHeavy(Entity* e) { single(e, 0.8); }
