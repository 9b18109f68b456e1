// The small services that place an entity, push it, turn it and answer questions about its
// surroundings (sight over the grid, distances to ground and ceiling, sanctuary rooms), and the
// on-screen and out-of-game state that decides whether the level updates it.
#include <cmath>
#include <cstdlib>

#include "Entity.h"
#include "Viewport.h"
#include "en/Mob.h"
#include "level/CollisionData.h"
#include "level/LevelMap.h"
#include "level/Room.h"
#include "level/SpotFlags.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/misc/Bresenham.h"
#include "ui/Text.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "rt/Error.h"
#include "rt/Num.h"
#include "rt/Random.h"

namespace {

using C = level::CollisionData;

level::LevelMap* mapOf(pr::Level* l) {
    if (!l || !l->map) rt::throwNull(u"Entity without level map");
    return l->map;
}

}  // namespace

// -- placement and velocity --

void Entity::setPosCase(rt::Int cx, rt::Int cy, std::optional<double> xr, std::optional<double> yr) {
    this->cx = cx;
    this->cy = cy;
    this->xr = xr ? *xr : 0.3 + 0.4 * rt::Random::float01();
    this->yr = yr ? *yr : 1;
    updateLastSprPos();
    if (easeSpritePos && spr) spr->setPosition(lastSprX, lastSprY);
}

void Entity::setPosPixel(double x, double y) {
    // A NaN or out-of-range pixel position lands in a cell the guarded conversion gives (NaN
    // gives 0) instead of an undefined one.
    cx = rt::toInt(x / GRID);
    cy = rt::toInt(y / GRID);
    xr = (x - cx * static_cast<double>(GRID)) / GRID;
    yr = (y - cy * static_cast<double>(GRID)) / GRID;
    if (!std::isfinite(xr)) xr = 0.5;
    if (!std::isfinite(yr)) yr = 1;
    updateLastSprPos();
    if (easeSpritePos && spr) spr->setPosition(lastSprX, lastSprY);
}

bool Entity::set_easeSpritePos(bool b) {
    easeSpritePos = b;
    if (b && spr) spr->setPosition(get_targetSprPosX(), get_targetSprPosY());
    return b;
}

void Entity::cancelVelocities() { dx = dy = bdx = bdy = 0; }

void Entity::recoil(double v) { recoilX = v; }

void Entity::disableAllPhysics() {
    hasGravity = false;
    baseWeight = 0;
    collisionMode = CollisionMode::None;
}

void Entity::enableAllPhysics() {
    hasGravity = true;
    baseWeight = 1;
    collisionMode = CollisionMode::Normal;
}

// -- knock-back --

void Entity::bump(double x, double y, bool ignoreResist) {
    if (life < 1 || destroyed || hasAffect(Affect::IgnoreBumps)) return;
    if (hasAffect(Affect::Root)) {
        x *= 0.1;
        y *= 0.1;
    }
    double r = ignoreResist ? 0 : getBumpResistanceFactor();
    removeAffect(Affect::ReduceBumpResistanceOnce);
    double k = r < 0 ? 1 : 1 - std::min(r, 1.0);
    bdx += x * k;
    bdy += y * k;
}

double Entity::getBumpResistanceFactor() {
    return hasAffect(Affect::ReduceBumpResistanceOnce) ? bumpResistance * 0.25 : bumpResistance;
}

void Entity::bumpAwayFrom(Entity* e, double power, bool ignoreResist) {
    if (!e) rt::throwNull();
    double h = 0.3 + 0.1 * rt::Random::float01();
    double v = -(0.2 + 0.1 * rt::Random::float01());
    double x = (cx + xr) < (e->cx + e->xr) ? power * -h : power * h;
    bump(x, power * v, ignoreResist);
}

// -- teleport --

bool Entity::safeTpTo(rt::Int tx, rt::Int ty, double xr, double yr, bool skipWalls) {
    level::LevelMap* map = mapOf(_level);
    rt::Int lastX = cx, lastY = cy;
    bool ok = true;
    for (const libs::misc::Bresenham::Cell& c : *libs::misc::Bresenham::getFatLine(cx, cy, tx, ty, true)) {
        if (!map->isValid(c.x, c.y) || map->isSolid(c.x, c.y)) {
            if (!skipWalls) {
                ok = false;
                break;
            }
            continue;
        }
        // While a boss fight runs, unused hidden triggers stop the walk; both come with the
        // level's boss and the interactive objects.
        lastX = c.x;
        lastY = c.y;
    }
    setPosCase(lastX, lastY, xr, yr);
    return ok;
}

// -- facing --

void Entity::lookAt(Entity* e) {
    rt::Int n = e ? ((e->cx + e->xr) < (cx + xr) ? -1 : 1) : (dir < 0 ? -1 : 1);
    set_dir(n);
}

bool Entity::isFacing(Entity* e) {
    if (!e) return true;
    rt::Int side = (e->cx + e->xr) < (cx + xr) ? -1 : 1;
    return side == dir;
}

bool Entity::isBehind(Entity* e) {
    if (!e) rt::throwNull();
    rt::Int side = (e->cx + e->xr) < (cx + xr) ? -1 : 1;
    return side == e->dir;
}

// -- surroundings --

bool Entity::sightCheckCase(rt::Int tx, rt::Int ty, bool throughOneWay, std::optional<rt::Int> spotKind) {
    level::LevelMap* map = mapOf(_level);
    auto clear = [&](rt::Int x, rt::Int y) {
        if (map->isValid(x, y)) {
            rt::Int w = map->getColl(x, y);
            if (!(w & C::COLL_SOLID) || (w & C::COLL_SEE_THROUGH)) return true;
            if (throughOneWay && (w & C::COLL_ONE_WAY) &&
                (!map->isSolid(x, y + 1) || map->isSlope(x, y - 1)))
                return true;
        }
        if (spotKind) {
            level::SpotFlags* sf = map->getSpotFlags(x, y);
            if (sf && sf->has(*spotKind)) return true;
        }
        return false;
    };
    if (!clear(cx, cy) || !clear(tx, ty)) return false;
    return gridLineClear(cx, cy, tx, ty, clear);
}

double Entity::distToGroundCase() {
    level::LevelMap* map = mapOf(_level);
    rt::Int g = map->getGroundY(cx, cy);
    return (map->getGroundYr(cx, g, xr, yr) + g) - (yr + cy);
}

double Entity::distToCeilCase(bool flag) {
    level::LevelMap* map = mapOf(_level);
    return (yr + cy) - map->getCeilY(cx, cy, flag);
}

bool Entity::moveBlocked() {
    return hasAffect(Affect::Root) || hasAffect(Affect::CannotMove) || hasAffect(Affect::Frost) ||
           hasAffect(Affect::Petrifaction);
}

bool Entity::inSanctuaryRoom(en::Mob* attacker) {
    // Elites ignore sanctuaries (their side kicks too, once that class exists).
    if (attacker && attacker->elite) return false;
    if (!_level || !_level->map) return false;
    level::Room* room = _level->map->getRoomAt(cx, cy);
    if (!room || room->rType.isNull()) return false;
    return room->isSanctuary();
}

// -- on screen and out of the game --

void Entity::overrideOnScreenPadding(std::optional<rt::Int> v) { onScreenPadding = v ? *v : 100; }

bool Entity::_isOnScreen() {
    if (!_level || !pr::Game::ME || pr::Game::ME->curLevel != _level) return false;
    Viewport* cam = _level->viewport;
    double fx = (cx + xr) * GRID, fy = (cy + yr) * GRID;
    return std::fabs(fx - cam->x) <= onScreenPadding + cam->wid / 2 &&
           std::fabs(fy - hei * 0.5 - cam->y) <= onScreenPadding + cam->hei / 2;
}

bool Entity::_isOutOfGame() {
    if (!_level || !pr::Game::ME || pr::Game::ME->curLevel != _level) return true;
    if (isOnScreen) return false;
    if (!cd) return false;
    return onScreenRecent <= 0;
}

void Entity::updateCulling() {
    // A disposed entity (no cooldowns left) keeps its last state: the level may still hold it
    // for the rest of the frame, and its sprite is gone.
    if (destroyed && !cd) return;
    isOnScreen = _isOnScreen();
    if (isOnScreen)
        onScreenRecent = frameCountThresholdForOutOfGame;
    else
        onScreenRecent -= get_tmod();
    isOutOfGame = _isOutOfGame();
    if (isOutOfGame != lastOutOfGame) {
        lastOutOfGame = isOutOfGame;
        onOutOfGameChange();
    }
}

void Entity::onOutOfGameChange() {
    // Safe on a disposed entity: its sprite and label are released and nothing is shown.
    bool show = !isOutOfGame && visible && !(destroyed && !cd);
    if (spr && spr->visible != show) spr->set_visible(show);
    if (label && label->visible != show) label->set_visible(show);
    // The console's coloured "out" report of monsters waits for coloured lines in the console.
}

void Entity::onLeaveMap() { destroy(); }
