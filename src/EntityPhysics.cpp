// The entity's fixed step (30 a second): its order, the movement with its sub-steps, walls,
// ceilings, floors, one-way platforms and slopes, gravity and frictions, falls, the platform
// under the entity, rooms, leaving the map, and the weights used when entities push each other.
//
// Every test reads the level map's flat collision words directly: nothing here allocates.
#include <cmath>

#include "Entity.h"
#include "level/CollisionData.h"
#include "level/LevelMap.h"
#include "level/Platform.h"
#include "level/Room.h"
#include "level/SpotFlags.h"
#include "pr/Level.h"
#include "rt/Num.h"

namespace {

using C = level::CollisionData;

// Reads of the collision words. `inside` is the map rectangle; a word read of a cell outside it
// finds no word (0), and each test says how an outside cell counts.
struct Grid {
    const level::LevelMap* m;
    bool inside(rt::Int x, rt::Int y) const { return x >= 0 && x < m->wid && y >= 0 && y < m->hei; }
    rt::Int w(rt::Int x, rt::Int y) const { return inside(x, y) ? (*m->collisions)[x + y * m->wid] : 0; }
    bool wall(rt::Int x, rt::Int y) const { return (w(x, y) & C::COLL_SOLID) != 0; }
    bool slope(rt::Int x, rt::Int y) const { return (w(x, y) & C::COLL_SLOPE) != 0; }
    bool oneWay(rt::Int x, rt::Int y) const { return (w(x, y) & C::COLL_ONE_WAY) != 0; }
    bool wallOrOut(rt::Int x, rt::Int y) const { return !inside(x, y) || wall(x, y); }
};

bool landsInMode(CollisionMode m) {
    return m == CollisionMode::Normal || m == CollisionMode::All || m == CollisionMode::IgnoreOneWay ||
           m == CollisionMode::IgnoreWalls;
}

bool slopeCarries(CollisionMode m) { return m == CollisionMode::Normal || m == CollisionMode::IgnoreWalls; }

// Brings a ratio back into the cell, moving the cell: above 1 down to (0, 1], below 0 up to
// [0, 1); exactly 1 stays. One step for any distance, so a huge saved ratio cannot stall.
void normalise(double& r, rt::Int& c) {
    if (r > 1) {
        double k = std::ceil(r) - 1;
        r -= k;
        c += rt::toInt(k);
    } else if (r < 0) {
        double k = std::ceil(-r);
        r += k;
        c -= rt::toInt(k);
    }
}

// An infinite or NaN velocity moves nothing, and no step moves farther than across the whole
// map: a broken velocity (a damaged save, a division by nearly 0) must not stall the step in
// billions of sub-steps.
double boundedMove(double v, const level::LevelMap* m) {
    if (!std::isfinite(v)) return 0;
    double limit = m ? m->wid + m->hei + 2.0 : 1e6;
    return v > limit ? limit : (v < -limit ? -limit : v);
}

}  // namespace

// -- the fixed step --

void Entity::fixedUpdate() {
    updateLastSprPos();
    oldLife = life;

    level::LevelMap* map = _level ? _level->map : nullptr;
    if (map && isGroundedForPf()) {
        cdUnset(CD_PF_RESET);
        _pfCache = map->platformGrid ? map->platformGrid->get(cx + map->wid * (cy + 1)) : nullptr;
    }

    if (map && map->isValid(cx, cy)) {
        rt::Int idx = cx + map->wid * cy;
        rt::Int r = (map->cellToRoom && idx < map->cellToRoom->length()) ? (*map->cellToRoom)[idx] : 0;
        if (r >= 0 && r != lastRoomId) {
            if (lastRoomId != -1) onLeaveRoom(map->rooms->get(lastRoomId));
            onEnterRoom(map->rooms->get(r));
            lastRoomId = r;
        }
    }

    updatePositionXY();
    fixedUpdateStatusTicks();

    if (map && !map->isValid(cx, cy)) onLeaveMap();
}

bool Entity::isGroundedForPf() {
    if (!_level || !_level->map) return false;
    Grid g{_level->map};
    if (g.wallOrOut(cx, cy + 1) && yr >= _level->map->getGroundYr(cx, cy, xr, yr) && dy == 0) return true;
    return !ignoreSlopes && std::fabs(dy) < 0.1 && g.slope(cx, cy);
}

void Entity::updatePositionXY() {
    level::LevelMap* map = _level ? _level->map : nullptr;
    Grid g{map};
    double stepLen = maxStep > 0 ? maxStep : 0.5;

    // The slope-foot test: standing exactly on the foot of a slope, facing a solid step.
    auto slopeFoot = [&]() {
        rt::Int n = cx + dir;
        bool nIn = n >= 0 && n < map->wid;
        bool nWord = nIn && cy >= 0 && cy < map->hei;
        if (nWord) {
            rt::Int w = g.w(n, cy);
            if ((w & 0xE1) == 1) {
                if (!(w & C::COLL_ONE_WAY)) return true;
                bool underSolid = cy + 1 >= map->hei || g.wall(n, cy + 1);
                if (underSolid && (cy == 0 || !g.slope(n, cy - 1))) return true;
            }
            if (w & C::COLL_INVISIBLE) return true;
        }
        return (g.w(cx, cy + 1) & C::COLL_SLOPE_SUPPORT) != 0;
    };
    auto onCarryingSlope = [&]() {
        return map && !ignoreSlopes && g.slope(cx, cy) && (yr != 1 || slopeFoot());
    };

    // Horizontal phase.
    double total = boundedMove(dx + bdx, map);
    rt::Int dirX = total > 0 ? 1 : -1;
    double remaining = total * dirX;
    if (onCarryingSlope() && slopeCarries(collisionMode) && !ignoreGround) remaining *= 0.8;

    while (remaining > 0) {
        double step = remaining >= stepLen ? stepLen : remaining;
        xr += step * dirX;
        remaining -= step;

        if (map && collisionMode != CollisionMode::None && collisionMode != CollisionMode::IgnoreWalls) {
            auto blocked = [&](rt::Int nx) {
                bool blocks;
                if (!g.inside(nx, cy)) {
                    blocks = true;
                } else if (g.oneWay(nx, cy)) {
                    bool passed = (g.inside(nx, cy + 1) && !g.wall(nx, cy + 1)) || g.slope(nx, cy - 1);
                    blocks = !passed;
                } else {
                    blocks = g.wall(nx, cy);
                }
                if (blocks && canCrawlThrought(nx, cy)) blocks = false;
                if (blocks && onCarryingSlope() && g.inside(nx, cy - 1) && !g.wall(nx, cy - 1)) blocks = false;
                return blocks;
            };
            if (xr < 0.45 && blocked(cx - 1)) {
                onTouchWall(-1);
                xr = 0.45;
                remaining = 0;
            }
            if (xr > 0.55 && blocked(cx + 1)) {
                onTouchWall(1);
                xr = 0.55;
                remaining = 0;
            }
        }
        if (onCarryingSlope() && slopeCarries(collisionMode) && !ignoreGround) slopeCollisionHandling(dirX, step);
        normalise(xr, cx);
        onStep();
    }

    double f = tempFrict >= 0 ? tempFrict : frict;
    dx = std::fabs(dx * f) <= 0.01 ? 0 : dx * f;
    double fb = tempBumpFrict >= 0 ? tempBumpFrict : bumpFrict;
    bdx = std::fabs(bdx * fb) <= 0.01 ? 0 : bdx * fb;

    if (!map) {
        // Without a map nothing collides: the entity only falls and slows.
        bool gravityOn = hasGravity && !hasAffect(Affect::IgnoreGravity) && !hasAffect(Affect::WingFlight);
        if (gravityOn) dy += gravity;
        yr += boundedMove(dy + bdy, map);
        normalise(yr, cy);
    } else {
        // Vertical phase.
        double gr = map->getGroundYr(cx, cy, xr, yr);
        bool gravityOn = hasGravity && !hasAffect(Affect::IgnoreGravity) && !hasAffect(Affect::WingFlight);
        bool supported = g.wallOrOut(cx, cy + 1) || g.slope(cx, cy);
        if (dy + bdy == 0 && gravityOn && yr < gr && gr - yr <= 0.3 && collisionMode != CollisionMode::None &&
            supported && !(ignoreGround && cy < ignoreGround->untilY))
            yr = gr;
        bool resting = yr == gr && supported && collisionMode != CollisionMode::None;
        if (gravityOn && !resting)
            dy += gravity * (hasAffect(Affect::DiveAttack) ? 1.5 : 1) * (hasAffect(Affect::Petrifaction) ? 1.5 : 1);

        bool groundedForFall =
            (g.wallOrOut(cx, cy + 1) && yr >= map->getGroundYr(cx, cy, xr, yr) && dy == 0) ||
            (!ignoreSlopes && std::fabs(dy) < 0.1 && g.slope(cx, cy)) || collisionMode == CollisionMode::Ladder ||
            collisionMode == CollisionMode::WallGrab;
        double footY = (cy + yr) * GRID;
        if (groundedForFall || dy <= 0)
            fallStartY = footY;
        else
            fallStartY = std::min(fallStartY, footY);

        double totalY = boundedMove(dy + bdy, map);
        rt::Int dirY = totalY > 0 ? 1 : -1;
        double remainingY = std::fabs(totalY);

        if (ignoreGround) {
            bool clear;
            if (cx < 0 || cx >= map->wid || cy < -1)
                clear = true;
            else if (cy + 1 >= map->hei - 1)
                clear = true;
            else if (cy + 1 < 0 || !g.wall(cx, cy + 1))
                clear = false;
            else if (!g.oneWay(cx, cy + 1))
                clear = true;
            else
                clear = (cy + 2 >= map->hei || g.wall(cx, cy + 2)) && !g.slope(cx, cy);
            if (clear) ignoreGround = nullptr;
        }

        // A one-way platform below that this mode falls through.
        auto passesOneWayBelow = [&]() {
            if (!g.oneWay(cx, cy + 1)) return false;
            bool wallUnder = g.wallOrOut(cx, cy + 2);
            return !wallUnder || g.slope(cx, cy);
        };
        auto land = [&]() {
            ignoreGround = nullptr;
            yr = map->getGroundYr(cx, cy, xr, yr);
            onTouchGround();
            onLand(getCurFallHeight());
            fallStartY = (cy + yr) * GRID;
        };
        // The ceiling cell (cx, row) over `own`, with `above` the cell over the ceiling.
        auto ceilingStops = [&](rt::Int row) {
            if (!g.inside(cx, row)) return true;
            rt::Int w = g.w(cx, row);
            if (!(w & C::COLL_SOLID)) return false;
            if (!(w & C::COLL_ONE_WAY)) return true;
            if (collisionMode == CollisionMode::All) return true;
            return g.wall(cx, row + 1) && !g.slope(cx, row - 1);
        };

        while (remainingY > 0) {
            double step = std::min(remainingY, stepLen);
            yr += step * dirY;
            remainingY -= step;
            gr = map->getGroundYr(cx, cy, xr, yr);

            if (landsInMode(collisionMode)) {
                bool stop = false;
                if (yr < gr) stop = ceilingStops(cy - 1);
                if (!stop && hei >= 38.4 && yr < 1) stop = ceilingStops(cy - 2);
                if (stop && cy <= ignoreCeilingUntil) {
                    onTouchCeil();
                    if (!ignoreOnTouchCeilYr) yr = gr;
                }
                if (yr >= gr) {
                    rt::Int own = g.w(cx, cy);
                    bool belowExists = cy + 1 >= 0 && cy + 1 < map->hei;
                    bool lands = (g.wall(cx, cy + 1) || g.slope(cx, cy)) &&
                                 (!(own & C::COLL_SOLID) || (own & C::COLL_ROLL_ZONE) || g.slope(cx, cy - 1)) &&
                                 cx >= 0 && cx < map->wid && cy >= -1 && belowExists &&
                                 (g.w(cx, cy + 1) & C::COLL_FLOOR) &&
                                 (collisionMode != CollisionMode::IgnoreOneWay || !passesOneWayBelow()) &&
                                 (!g.slope(cx, cy) || dy + bdy >= 0) && (!ignoreGround || cy >= ignoreGround->untilY);
                    if (lands) land();
                }
            } else if (collisionMode != CollisionMode::None) {
                // Ladder, pulley, wall grab: a plain floor test, no landing.
                if (yr > gr && g.wallOrOut(cx, cy + 1)) {
                    level::SpotFlags* sf = map->getSpotFlags(cx, cy + 1);
                    if (!(sf && sf->has(level::LevelMap::SPOT_LADDER))) {
                        yr = gr;
                        onTouchGround();
                    }
                }
            }
            if (yr > 1 && g.slope(cx, cy + 1)) yr = std::min(yr, 1 + map->getGroundYr(cx, cy + 1, xr, 0));
            normalise(yr, cy);
            onStep();
        }

        if (landsInMode(collisionMode) && !(collisionMode == CollisionMode::IgnoreOneWay && passesOneWayBelow())) {
            gr = map->getGroundYr(cx, cy, xr, yr);
            rt::Int below = g.w(cx, cy + 1);
            bool belowExists = cy + 1 >= 0 && cy + 1 < map->hei;
            if (gr < yr && cx >= 0 && cx < map->wid && cy >= -1 && belowExists && (below & C::COLL_SOLID) &&
                (below & C::COLL_FLOOR) && !(g.w(cx, cy) & (C::COLL_SOLID | C::COLL_SLOPE)) &&
                (!ignoreGround || cy >= ignoreGround->untilY))
                land();
        }
    }

    double fy = hasGravity ? gravityFrict : (collisionMode == CollisionMode::Ladder ? 0.5 : frict);
    dy = std::fabs(dy * fy) <= 0.01 ? 0 : dy * fy;
    bdy = std::fabs(bdy * 0.94) <= 0.01 ? 0 : bdy * 0.94;
}

void Entity::slopeCollisionHandling(rt::Int dir, double step) {
    Grid g{_level->map};
    rt::Int w = g.w(cx, cy);
    bool risesLeft = (w & C::COLL_SLOPE_LEFT) != 0;
    rt::Int s = risesLeft ? dir : -dir;
    if (s == 1) {
        if ((xr < 0 || xr > 1) && !g.slope(cx + dir, cy + 1)) return;
        if (dy < 0) return;
    }
    yr += s * step;
    normalise(yr, cy);
    double x = xr;
    rt::Int col = cx;
    while (x * dir > (dir + 1) * 0.5) {
        x -= dir;
        col += dir;
    }
    yr = _level->map->getGroundYr(col, cy, x, 0.5);
    rt::Int here = g.w(cx, cy);
    bool up = (here & C::COLL_SLOPE) && ((!(here & C::COLL_SLOPE_LEFT) && dir == 1) ||
                                         ((here & C::COLL_SLOPE_LEFT) && dir == -1));
    if ((up && std::fabs(dy) < std::fabs(dx)) || dy > 0) dy = 0;
}

// -- platforms and falls --

level::Platform* Entity::get_pf() {
    if (!initDone || destroyed || !cd || !_level || !_level->map) return nullptr;
    if (!isGroundedForPf() && !(distToGroundCase() <= 2)) return nullptr;
    if (cdHas(CD_PF_RESET)) return _pfCache;
    cdSetS(CD_PF_RESET, 0.5);
    level::LevelMap* map = _level->map;
    rt::Int gy = map->getGroundY(cx, cy);
    _pfCache = map->platformGrid ? map->platformGrid->get(cx + map->wid * gy) : nullptr;
    return _pfCache;
}

double Entity::getCurFallHeight() {
    double h = std::max(0.0, (cy + yr) * GRID - fallStartY) / GRID / 6;
    return cdHas(CD_IN_DEEP_WATER) ? h * 0.5 : h;
}

void Entity::updateLastSprPos() {
    lastSprX = get_targetSprPosX();
    lastSprY = get_targetSprPosY();
}

// -- contact hooks --

void Entity::onTouchWall(rt::Int) {
    if (!hasAffect(Affect::DodgeShield)) dx = 0;
}

void Entity::onTouchCeil() {
    bdy = 0;
    dy *= 0.8;
}

void Entity::onTouchGround() {
    if (cdHas(CD_LAND_BRAKING)) {
        dx *= 0.15;
        bdx *= 0.05;
        cdUnset(CD_LAND_BRAKING);
    }
    dy = 0;
    bdy = 0;
}

void Entity::onStep() {
    if (!_level || !_level->map) return;
    level::SpotFlags* sf = _level->map->getSpotFlags(cx, cy);
    if (sf && sf->has(level::LevelMap::SPOT_FATAL_FALL) && !cdHas(CD_FATAL_FALLING)) onFatalFallStart();
}

void Entity::onFatalFallStart(double seconds) {
    cdSetS(CD_FATAL_FALLING, 99999);
    cdSetS(CD_FATAL_FALL_DMG, seconds);
}

// -- pushing --

void Entity::disableCircCollS(double seconds, bool both) {
    auto apply = [&](rt::Int k) {
        if (seconds <= 0) {
            cdUnset(k);
            return;
        }
        if (cdGetS(k) < seconds) cdSetS(k, seconds);
    };
    apply(CD_CIRC_COLL_IGNORE);
    if (both) apply(CD_CONTACT_HIT);
}

void Entity::enableCircColl() {
    cdUnset(CD_CIRC_COLL_IGNORE);
    cdUnset(CD_CONTACT_HIT);
}

bool Entity::hasCircularCollEnabled() { return get_weight() > 0 && !cdHas(CD_CIRC_COLL_IGNORE); }

double Entity::get_weight() { return baseWeight; }

double Entity::getAdjustedWeightFactor(Entity* other) {
    level::Platform* p = other->get_pf();
    double ox = other->cx + other->xr;
    if (!p) return 0.2;
    double left = p->left;
    double right = p->left + p->wid;
    bool otherLeft = (other->cx + other->xr) < (cx + xr);
    double far = otherLeft ? left : right;
    double near = otherLeft ? right : left;
    if (std::fabs(ox - far) <= 3.5) return 0.2;
    if (std::fabs(ox - near) <= 3.5) return 50;
    return 1;
}
