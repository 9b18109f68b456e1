#include "Viewport.h"

#include <algorithm>
#include <cmath>

#include "Affect.h"
#include "Assets.h"
#include "CollisionMode.h"
#include "Const.h"
#include "Entity.h"
#include "Main.h"
#include "Options.h"
#include "binser/SavedClass.h"
#include "en/Hero.h"
#include "g2d/Layers.h"
#include "g2d/Tile.h"
#include "gcore/Window.h"
#include "level/LevelMap.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/misc/Tweenie.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "rt/Random.h"
#include "tool/Cooldown.h"
#include "tool/FPoint.h"
#include "ui/Console.h"
#include "ui/ModalPopUp.h"

namespace {

// The entity's own cooldown that marks it as standing on the ground during the last 0.25 s.
constexpr rt::Int CD_ON_GROUND_RECENT = tool::Cooldown::key(u"onGroundRecent");
constexpr rt::Float CELL = 24;

bool debugFlag(const rt::String& name) { return ui::Console::hasFlag(name); }

rt::Float clampF(rt::Float v, rt::Float lo, rt::Float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Bounds that cross when the view is wider than the rectangle: the smaller one is the lower.
rt::Float clampCrossing(rt::Float v, rt::Float a, rt::Float b) {
    rt::Float lo = std::min(a, b), hi = std::max(a, b);
    return clampF(v, lo, hi);
}

bool blocks(level::LevelMap* map, rt::Int cx, rt::Int cy) { return (map->getColl(cx, cy) & 5) == 1; }

}  // namespace

template <class V>
void Viewport::visitFields(V& v) {
    // Leads, tilt, points, shakes, bumps, zoom and the overlay start afresh after a load: the
    // blank camera holds their construction values.
    v(u"x", x);
    v(u"y", y);
    v(u"realX", realX);
    v(u"realY", realY);
    v(u"oldRealX", oldRealX);
    v(u"oldRealY", oldRealY);
    v(u"wid", wid);
    v(u"hei", hei);
    v(u"tx", tx);
    v(u"ty", ty);
    v(u"dx", dx);
    v(u"dy", dy);
    v(u"tracked", tracked);
    v(u"minZoom", minZoom);
    v(u"level", level);
}
VV_CLASS(Viewport);

// -- life cycle --

Viewport* Viewport::construct(pr::Level* level) {
    this->level = level;
    Process::construct(level);
    return this;
}

void Viewport::init() {
    Process::init();
    tiltX = tiltY = 0;
    tiltDistX = 84;
    tiltDistY = 108;
    combat = new tool::FPoint(-1, -1);
    poi = new tool::FPoint(-1, -1);
    onResize();
}

void Viewport::onResize() {
    updateSizes();
    if (bmpFocus) stretchFocus();
}

void Viewport::onDispose() {
    Process::onDispose();
    if (debugMarks) {
        for (g2d::Object* o : *debugMarks->values()) o->remove();
        debugMarks = nullptr;
    }
    if (bmpFocus) bmpFocus->remove();
    tracked = nullptr;
    combat = nullptr;
    poi = nullptr;
}

void Viewport::onReload() {
    init();
    if (level) level->addChild(this);
}

// -- size --

rt::Float Viewport::stageWidth() const {
    if (CUSTOM_STAGE_WIDTH > 0) return CUSTOM_STAGE_WIDTH;
    gcore::Window* w = gcore::Window::getInstance();
    return w ? w->get_width() : 0;
}

rt::Float Viewport::stageHeight() const {
    if (CUSTOM_STAGE_HEIGHT > 0) return CUSTOM_STAGE_HEIGHT;
    gcore::Window* w = gcore::Window::getInstance();
    return w ? w->get_height() : 0;
}

void Viewport::updateSizes() {
    rt::Float scale = (Main::ME ? Main::ME->pixelScale : 1) * zoom;
    wid = static_cast<rt::Int>(std::ceil(stageWidth() / scale));
    hei = static_cast<rt::Int>(std::ceil(stageHeight() / scale));
}

rt::Int Viewport::get_NATIVE_WIDTH() {
    gcore::Window* w = gcore::Window::getInstance();
    rt::Float scale = Main::ME ? Main::ME->pixelScale : 1;
    rt::Float width = w ? w->get_width() / scale : 0;
    return static_cast<rt::Int>(std::max(width, static_cast<rt::Float>(_NATIVE_WIDTH)));
}

rt::Int Viewport::get_NATIVE_HEIGHT() {
    gcore::Window* w = gcore::Window::getInstance();
    // Without a window (nothing is shown) the stage keeps the 16:9 shape of the native width.
    if (!w || w->get_width() <= 0) return get_NATIVE_WIDTH() * 9 / 16;
    return static_cast<rt::Int>(static_cast<rt::Float>(w->get_height()) / w->get_width() * get_NATIVE_WIDTH());
}

// -- following --

void Viewport::forgetLeads() {
    poi = new tool::FPoint(-1, -1);
    combat = new tool::FPoint(-1, -1);
    horizontal = vertical = 0;
}

void Viewport::track(Entity* e, bool immediate) {
    if (!e || destroyed || e->life < 1 || e->destroyed || debugFlag(u"noTrack")) return;
    tracked = e;
    cd->setS(CD_RETRACK, 0.2);
    if (!immediate) return;
    tx = x = (e->cx + e->xr) * CELL;
    ty = y = (e->cy + e->yr) * CELL - e->hei / 2;
    dx = dy = 0;
    updateRealPos();
    oldRealX = realX;
    oldRealY = realY;
    forgetLeads();
}

void Viewport::jumpToTarget() {
    if (!tracked) return;
    tx = x = (tracked->cx + tracked->xr) * CELL;
    ty = y = (tracked->cy + tracked->yr) * CELL - tracked->hei / 2;
    dx = dy = 0;
    updateRealPos();
    oldRealX = realX;
    oldRealY = realY;
}

void Viewport::goTo(rt::Float px, rt::Float py, bool immediate) {
    tracked = nullptr;
    tx = px;
    ty = py;
    if (!immediate) return;
    x = px;
    y = py;
    dx = dy = 0;
    updateRealPos();
    oldRealX = realX;
    oldRealY = realY;
    forgetLeads();
}

// -- per frame --

rt::Float Viewport::damp(rt::Float from, rt::Float to, rt::Float rate, rt::Float tmod) {
    return from + (to - from) * (1 - std::exp(-rate * tmod / 60));
}

bool Viewport::gamePauses() {
    pr::Game* game = tracked && tracked->get_level() ? pr::Game::ME : nullptr;
    if (!game) return false;
    return game->hasCinematic() || ui::ModalPopUp::ME != nullptr;
}

rt::Float Viewport::speedFactor() {
    if (cd->has(CD_SLOW_TRACK)) return customSlowSpeed > 0 ? customSlowSpeed : 0.33;
    return cd->has(CD_FAST_TRACK) ? 4.5 : 1;
}

void Viewport::update() {
    rt::Float s = speedFactor();
    if (cd->has(CD_FROZEN)) return;
    if (tracked && tracked->destroyed) tracked = nullptr;
    if (tracked && !debugFlag(u"vp")) computeTarget(s);
    clampTarget();
    rt::Float nx = damp(x, tx, 4 * s, tmod), ny = damp(y, ty, 4 * s, tmod);
    // Within a pixel of the target the camera rests, so a target that creeps by fractions does
    // not make the picture crawl.
    if (std::hypot(nx - tx, ny - ty) > 1) {
        x = nx;
        y = ny;
    }
    if (!cd->has(CD_BUMP_HOLD)) bDist *= std::pow(0.7, tmod);
    updateRealPos();
    if (!cd->has(CD_TILT_HOLD)) {
        tiltX *= std::pow(0.97, tmod);
        tiltY *= std::pow(0.97, tmod);
    }
}

void Viewport::computeTarget(rt::Float& s) {
    Entity* e = tracked;
    bool pausing = gamePauses();
    tx = e->spr && e->spr->get_x() != 0 ? e->spr->get_x() : (e->cx + e->xr) * CELL;
    ty = (e->spr && e->spr->get_y() != 0 ? e->spr->get_y() : (e->cy + e->yr) * CELL) - e->hei / 2;
    updateHorizontalLead(pausing);
    tx += horizontal;
    updateVerticalLead(pausing, s);
    ty += vertical;
    tx += tiltDistX * clampF(tiltX, -1, 1);
    ty += tiltDistY * clampF(tiltY, -1, 1);
    if (cd->has(CD_TILT_HOLD)) s *= 1.5;
    updatePointsOfInterest();
    tx = (tx + poi->x) / 2;
    ty = (ty + poi->y) / 2;
    updateCombatLag();
}

void Viewport::updateHorizontalLead(bool pausing) {
    Entity* e = tracked;
    if (cd->has(CD_HOLD_HORIZONTAL) || pausing) {
        horizontal *= std::pow(0.7, tmod);
    } else if (dynamic_cast<en::Hero*>(e)) {
        bool climbing = e->collisionMode == CollisionMode::Ladder || e->collisionMode == CollisionMode::WallGrab;
        // A hero standing still in the ordinary mode keeps the lead it had.
        if (e->dx != 0 || climbing)
            horizontal = damp(horizontal, e->dir * 100, std::fabs(e->dx + e->bdx) < 0.35 ? 4.8 : 24, tmod);
    } else {
        horizontal = 0;
    }
}

void Viewport::updateVerticalLead(bool pausing, rt::Float& s) {
    Entity* e = tracked;
    rt::Int slots = e->affects ? e->affects->length() : 0;
    if (slots > static_cast<rt::Int>(Affect::DiveAttack) && (*e->affects)[static_cast<rt::Int>(Affect::DiveAttack)] > 0) {
        vertical = damp(vertical, 150, 16, tmod);
        s *= 3;
    } else if (slots > static_cast<rt::Int>(Affect::CarnivorousPlantBump) &&
               (*e->affects)[static_cast<rt::Int>(Affect::CarnivorousPlantBump)] > 0) {
        vertical = damp(vertical, -300 * e->getAffectDurationS(Affect::CarnivorousPlantBump), 16, tmod);
        s *= 3;
    } else if (cd->has(CD_HOLD_VERTICAL) || pausing) {
        vertical *= std::pow(0.7, tmod);
    } else {
        rt::Float v = e->dy + e->bdy;
        if (e->collisionMode == CollisionMode::Ladder || e->collisionMode == CollisionMode::WallGrab) {
            if (v < 0)
                vertical = damp(vertical, e->collisionMode == CollisionMode::WallGrab && v < -0.1 ? -120 : -80, 8, tmod);
            else if (v > 0)
                vertical = damp(vertical, 80, 8, tmod);
        } else {
            // The second hero's look-down while falling fast comes with that hero's class.
            updateGroundLead();
        }
    }
}

void Viewport::updateGroundLead() {
    Entity* e = tracked;
    rt::Float v = e->dy + e->bdy;
    if (!e->cd->has(CD_ON_GROUND_RECENT) && e->dy >= 0.25 && v > 0) vertical = damp(vertical, 55, 16, tmod);
    level::LevelMap* map = e->get_level() ? e->get_level()->map : nullptr;
    if (!map) return;
    bool belowSolid = !map->isValid(e->cx, e->cy + 1) || map->hasColl(e->cx, e->cy + 1, 1);
    bool onGround = belowSolid && e->yr >= map->getGroundYr(e->cx, e->cy, e->xr, e->yr) && e->dy == 0;
    bool onSlope = !e->ignoreSlopes && std::fabs(e->dy) < 0.1 && map->hasColl(e->cx, e->cy, 512);
    if (!onGround && !onSlope) return;
    rt::Int flags = 0;
    if (map->infos && map->infos->exists(u"flagsProps")) {
        rt::Dyn props = map->infos->get(u"flagsProps");
        if (props.kind() == rt::Dyn::Kind::Record && props.asRecord()->exists(u"gameplayFlags"))
            flags = props.asRecord()->get(u"gameplayFlags").asInt();
    }
    rt::Float base = (flags & 2) ? 25 : -5;
    if (flags & 4) base -= 30;
    // Riding an elevator adds its speed here once elevators exist.
    vertical = damp(vertical, base, 8, tmod);
}

void Viewport::updatePointsOfInterest() {
    if (poi->x == -1) {
        poi->x = tx;
        poi->y = ty;
        return;
    }
    // Bosses, chests, shops, non-player characters and focus entities near the tracked entity
    // pull the camera toward their average through rules that arrive with their classes; with
    // none of them around, the average is the target itself and the smoothed point trails it.
    poi->x = damp(poi->x, tx, 8, tmod);
    poi->y = damp(poi->y, ty, 8, tmod);
}

void Viewport::updateCombatLag() {
    if (combat->x == -1 || cd->has(CD_RETRACK)) {
        combat->x = tx;
        combat->y = ty;
    }
    // The hero's fighting state holds the combat point 140 pixels behind once the hero keeps
    // one; until then the point follows the target.
    combat->x = damp(combat->x, tx, 8, tmod);
    combat->y = damp(combat->y, ty, 8, tmod);
    tx = 0.6 * tx + 0.4 * combat->x;
    ty = 0.6 * ty + 0.4 * combat->y;
}

void Viewport::clampTarget() {
    level::LevelMap* map = level ? level->map : nullptr;
    if (map) {
        // Generation sets the first rectangle; the level rewrites the second every frame. A map
        // without them (a partial one) is bounded by itself.
        newVpRect = VpRect{0, 0, map->wid, map->hei};
        if (level::LevelMap::ViewportRect* r = map->viewportRect) newVpRect = VpRect{r->xMin, r->yMin, r->xMax, r->yMax};
        if (level::LevelMap::ViewportRect* d = map->dynamicViewportRect) {
            newVpRect.xMin = std::max(newVpRect.xMin, d->xMin);
            newVpRect.yMin = std::max(newVpRect.yMin, d->yMin);
            newVpRect.xMax = std::min(newVpRect.xMax, d->xMax);
            newVpRect.yMax = std::min(newVpRect.yMax, d->yMax);
        }
    }
    rt::Float left = newVpRect.xMin * CELL, right = newVpRect.xMax * CELL;
    rt::Float top = newVpRect.yMin * CELL, bottom = newVpRect.yMax * CELL;
    if (right - left < wid)
        tx = left + (right - left) / 2;
    else
        tx = clampF(tx, left + wid / 2.0 - padding, right - wid / 2.0 + padding);
    if (bottom - top < hei)
        ty = top + (bottom - top) / 2;
    else
        ty = clampF(ty, top + hei / 2.0 - padding, bottom - hei / 2.0 + padding);
    // The boss's battle zone holds the camera once the level keeps its boss.
}

void Viewport::updateRealPos() {
    oldRealX = realX;
    oldRealY = realY;
    rt::Float left = newVpRect.xMin * CELL, right = newVpRect.xMax * CELL;
    rt::Float top = newVpRect.yMin * CELL, bottom = newVpRect.yMax * CELL;
    rt::Float xa = left + wid / 2.0, xb = right - wid / 2.0;
    rt::Float ya = top + hei / 2.0, yb = bottom - hei / 2.0;
    x = clampCrossing(x, xa, xb);
    y = clampCrossing(y, ya, yb);
    rt::Float scale = (Main::ME ? Main::ME->pixelScale : 1) * zoom;
    realX = clampCrossing(x + getOffsetX() / scale, xa, xb);
    realY = clampCrossing(y + getOffsetY() / scale, ya, yb);
}

rt::Float Viewport::getOffsetX() {
    if (debugFlag(u"vp")) return 0;
    return shakeX * std::cos(2 * ftime) * 10 + std::cos(bAng) * bDist;
}

rt::Float Viewport::getOffsetY() {
    if (debugFlag(u"vp")) return 0;
    return shakeY * std::sin(1.5 * ftime) * 10 + std::sin(bAng) * bDist;
}

tool::FPoint* Viewport::getNormalizeScreenPos(rt::Float px, rt::Float py) {
    return new tool::FPoint((px - (realX - wid / 2.0)) / wid, (py - (realY - hei / 2.0)) / hei);
}

bool Viewport::isInSight(Entity* e) {
    Entity* from = tracked;
    level::LevelMap* map = from && from->get_level() ? from->get_level()->map : nullptr;
    if (!map) return false;
    if (!map->isValid(e->cx, e->cy) || map->hasColl(e->cx, e->cy, 1)) {
        // An entity inside a wall is seen, but a door is only seen from beside it, once doors
        // and door socles are entity classes of their own.
        return true;
    }
    auto centreCell = [](Entity* a, rt::Int& cx, rt::Int& cy) {
        cx = static_cast<rt::Int>(a->cx + a->xr);
        cy = static_cast<rt::Int>(((a->cy + a->yr) * CELL - a->hei / 2) / CELL);
    };
    rt::Int x0, y0, x1, y1;
    centreCell(from, x0, y0);
    centreCell(e, x1, y1);
    if (!map->isValid(x0, y0) || blocks(map, x0, y0) || !map->isValid(x1, y1) || blocks(map, x1, y1)) return false;
    // Bresenham's line between the two centre cells, both ends included.
    rt::Int ddx = std::abs(x1 - x0), ddy = std::abs(y1 - y0);
    rt::Int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    rt::Int err = ddx - ddy, cx = x0, cy = y0;
    while (true) {
        if (!map->isValid(cx, cy) || blocks(map, cx, cy)) return false;
        if (cx == x1 && cy == y1) return true;
        rt::Int e2 = 2 * err;
        if (e2 > -ddy) {
            err -= ddy;
            cx += sx;
        }
        if (e2 < ddx) {
            err += ddx;
            cy += sy;
        }
    }
}

// -- effects --

void Viewport::bumpAng(rt::Float ang, rt::Float pow) {
    if (!Main::ME || !Main::ME->options || !Main::ME->options->screenShakes) return;
    rt::Float j = rt::Random::float01() * 0.1 * (rt::Random::float01() < 0.5 ? -1 : 1);
    bAng = ang + j;
    bDist = pow * 15;
    cd->setS(CD_BUMP_HOLD, 0.1);
}

void Viewport::bumpDir(rt::Int dir, rt::Float pow) { bumpAng(dir == 1 ? 0 : 3.14, pow); }

void Viewport::shake(rt::Float& strength, rt::Float from, rt::Float to, rt::Float durationS) {
    rt::Float* field = &strength;
    tw->create_([field] { return *field; }, [field](rt::Float v) { *field = v; }, from, to, std::nullopt,
                durationS * 1000);
}

void Viewport::shakeS(rt::Float powX, rt::Float powY, rt::Float durationS) {
    if (destroyed || !Main::ME || !Main::ME->options || !Main::ME->options->screenShakes) return;
    rt::Float px = clampF(powX, 0, 1), py = clampF(powY, 0, 1);
    if (shakeX < px) shake(shakeX, px, 0, durationS);
    if (shakeY < py) shake(shakeY, py, 0, durationS);
}

void Viewport::shakeReversedS(rt::Float powX, rt::Float powY, rt::Float durationS) {
    if (destroyed || !Main::ME || !Main::ME->options || !Main::ME->options->screenShakes) return;
    rt::Float px = clampF(powX, 0, 1), py = clampF(powY, 0, 1);
    if (shakeX < px) shake(shakeX, 0, px, durationS);
    if (shakeY < py) shake(shakeY, 0, py, durationS);
}

void Viewport::cancelShake() {
    for (rt::Float* field : {&shakeX, &shakeY})
        tw->terminate_([field] { return *field; }, [field](rt::Float v) { *field = v; }, false);
    shakeX = shakeY = 0;
}

void Viewport::zoomFromTo(rt::Float from, rt::Float to, rt::Float durationS) {
    Viewport* self = this;
    auto get = [self] { return self->zoom; };
    auto set = [self](rt::Float v) { self->zoom = v; };
    tw->terminate_(get, set, false);
    zoom = from;
    updateSizes();
    libs::misc::Tween* t = tw->create_(get, set, std::nullopt, to, std::nullopt, durationS * 1000);
    t->onUpdate = [self] { self->updateSizes(); };
}

void Viewport::stretchFocus() {
    g2d::Tile* tile = bmpFocus->rawTile;
    if (!tile || tile->width <= 0 || tile->height <= 0) return;
    bmpFocus->set_scaleX(stageWidth() / tile->width);
    bmpFocus->set_scaleY(stageHeight() / tile->height);
}

void Viewport::showFocus(rt::Float px, rt::Float py, rt::Float alpha) {
    if (!bmpFocus) {
        bmpFocus = libs::gfx::slib::HSprite::create(Assets::gameElements, u"focus", 0);
        bmpFocus->pivot->setCenterRatio(0, 0);
        bmpFocus->setFrame(0);
    }
    stretchFocus();
    if (pr::Game::ME && pr::Game::ME->root) pr::Game::ME->root->addChildAt(bmpFocus, Const::ROOT_DP_CTX_UI);
    goTo(px, py);
    tw->create(static_cast<g2d::Object*>(bmpFocus), &g2d::Object::alpha, 0.0, alpha, std::nullopt, 200.0);
}

void Viewport::closeFocus() {
    if (!bmpFocus) return;
    tw->create(static_cast<g2d::Object*>(bmpFocus), &g2d::Object::alpha, std::nullopt, 0.0, std::nullopt, 200.0);
}

rt::String Viewport::toString() {
    return u"Viewport - coord : " + rt::String::ofFloat(x) + u"," + rt::String::ofFloat(y) + u" - real coord : " +
           rt::String::ofFloat(realX) + u"," + rt::String::ofFloat(realY) + u" - size : " + rt::String::ofInt(wid) +
           u" x " + rt::String::ofInt(hei);
}
