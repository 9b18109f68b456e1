#include "tool/mv/MvWalk.h"

#include <cmath>

#include "Entity.h"
#include "binser/SavedClass.h"
#include "level/LevelMap.h"
#include "level/Platform.h"
#include "pr/Level.h"
#include "rt/Random.h"
#include "tool/Cooldown.h"

template <class V>
void tool::mv::MvWalk::visitFields(V& v) {
    v(u"path", path);
    v(u"pathFinderWeights", pathFinderWeights);
    v(u"canFall", canFall);
    v(u"curJump", curJump);
}
VV_CLASS(tool::mv::MvWalk, tool::AutoMove);

tool::Path* tool::mv::MvWalk::tmpPath = nullptr;

namespace {

rt::Int sign(rt::Float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The platform whose walking row holds the entity's cell.
level::Platform* platformOf(Entity* e) { return e->_level->map->getPlatformAt(e->cx, e->cy); }

bool cellInvalidOrSolid(Entity* e) {
    level::LevelMap* m = e->_level->map;
    return !m->isValid(e->cx, e->cy) || m->isSolid(e->cx, e->cy);
}

}  // namespace

tool::mv::MvWalk* tool::mv::MvWalk::construct(Entity* parent) {
    onEndJump = [] {};
    AutoMove::construct(parent);
    pathFinderWeights = new rt::Map<LinkType, rt::Float>();
    set_canFall(false);
    path = tool::Path::create();
    return this;
}

void tool::mv::MvWalk::init() {
    if (!tmpPath) tmpPath = tool::Path::create();
}

void tool::mv::MvWalk::set_canFall(bool v) {
    pathFinderWeights->set(LinkType::Fall, v ? 0.3 : -1);
    pathFinderWeights->set(LinkType::HighFall, -1);
    canFall = v;
}

bool tool::mv::MvWalk::basicCanGoto(rt::Int cx, rt::Int cy) {
    level::Platform* pf = platformOf(parent);
    if (!pf) return true;
    if (std::abs(pf->walkY - cy) > 2) return false;
    return cx >= pf->left && cx < pf->left + pf->wid;
}

bool tool::mv::MvWalk::goto_(rt::Int cx, rt::Int cy) {
    if (cellInvalidOrSolid(parent) || !basicCanGoto(cx, cy) || curJump) return false;
    if (!canFall) {
        // One waypoint, written in place in the ring.
        path->clear();
        path->addFirst(cx, cy);
        return true;
    }
    tool::CPoint* last = path->last();
    return last && last->cx == cx && last->cy == cy;
}

bool tool::mv::MvWalk::gotoPixel(rt::Float x, rt::Float y) {
    return goto_(static_cast<rt::Int>(x / 24), static_cast<rt::Int>(y / 24));
}

bool tool::mv::MvWalk::canGoto(rt::Int cx, rt::Int cy) {
    if (cellInvalidOrSolid(parent)) return false;
    if (!canFall) return basicCanGoto(cx, cy);
    if (curJump) return false;
    tool::CPoint* last = tmpPath->last();
    return last && last->cx == cx && last->cy == cy;
}

tool::CPoint* tool::mv::MvWalk::getNextPoint() {
    if (path->length == 0) return nullptr;
    tool::CPoint* wp = path->at(0);
    if (wp->cy == parent->cy) return new tool::CPoint(parent->cx + sign(wp->cx - parent->cx), parent->cy);
    return new tool::CPoint(parent->cx, parent->cy + sign(wp->cy - parent->cy));
}

void tool::mv::MvWalk::stop() { path->clear(); }

bool tool::mv::MvWalk::hasTarget() { return path->length > 0; }

void tool::mv::MvWalk::cancelJump() {
    curJump = nullptr;
    onEndJump();
    onEndJump = [] {};
}

rt::Float tool::mv::MvWalk::getJumpSpeed() { return curJump ? curJump->spd : 0; }

rt::Float tool::mv::MvWalk::getWalkSpeed() { return speed; }

bool tool::mv::MvWalk::standsOnGround(Entity* e) {
    level::LevelMap* m = e->_level->map;
    bool floorBelow = !m->isValid(e->cx, e->cy + 1) || m->isSolid(e->cx, e->cy + 1);
    if (floorBelow && e->yr >= m->getGroundYr(e->cx, e->cy, e->xr, e->yr) && e->dy == 0) return true;
    return !e->ignoreSlopes && std::fabs(e->dy) < 0.1 && m->isSlope(e->cx, e->cy);
}

bool tool::mv::MvWalk::canWalk() {
    return t && standsOnGround(parent) && std::abs(t->cy - parent->cy) <= 1;
}

void tool::mv::MvWalk::update() {
    if (curJump) {
        if (parent->isUnconscious()) cancelJump();
        if (curJump) {
            curJump->ratio += getJumpSpeed();
            if (curJump->ratio > 1) {
                cancelJump();
            } else {
                // Onto the arc this step: highest at half progress, back at take-off height.
                rt::Float r = curJump->ratio;
                rt::Float x = curJump->fx + r * (curJump->tx - curJump->fx);
                rt::Float y = curJump->y - (1 - std::pow(std::fabs(2 * r - 1), 3)) * curJump->hei;
                parent->dx = (x - (parent->cx + parent->xr) * 24) / 24;
                parent->dy = (y - (parent->cy + parent->yr) * 24) / 24;
            }
        }
    }
    // Waypoints up to the one the parent stands on are done.
    for (rt::Int k = 0; k < path->length; k++) {
        tool::CPoint* p = path->at(k);
        if (p->cx == parent->cx && p->cy == parent->cy) {
            rt::Int drop = k + 1;
            path->offset = (path->offset + drop) % path->capacity();
            path->length -= drop;
            break;
        }
    }
    if (path->length == 0) return;
    t = path->at(0);
    next = (*path->data)[(path->offset + 1) % path->capacity()];
    if (canWalk()) updateWalk();
}

void tool::mv::MvWalk::updateWalk() {
    tool::Cooldown* cd = parent->cd;
    if (!cd->has(tool::Cooldown::key(u"stepIdle")) && !cd->has(tool::Cooldown::key(u"stepMoving"))) {
        cd->setF(tool::Cooldown::key(u"stepMoving"), 15 + rt::Random::intBelow(3));
        onStep();
    }
    if (cd->has(tool::Cooldown::key(u"stepMoving")) && t->cx != parent->cx) parent->dx += getWalkSpeed() * parent->dir;
}

bool tool::mv::MvWalk::standsOnPlatform() { return standsOnGround(parent) && platformOf(parent) != nullptr; }

void tool::mv::MvWalk::startJump(rt::Float tx, rt::Float height, rt::Float spd) {
    curJump = new Jump();
    curJump->fx = (parent->cx + parent->xr) * 24;
    curJump->y = (parent->cy + parent->yr) * 24;
    curJump->ratio = 0;
    curJump->hei = height * 24;
    curJump->tx = tx;
    curJump->spd = spd;
}

void tool::mv::MvWalk::turnTo(rt::Int side) {
    if (parent->dir == side) return;
    parent->dir = side;
    if (parent->onDirChange) parent->onDirChange(side);
}

bool tool::mv::MvWalk::hJump(bool useGap, rt::Float dist, rt::Float height, rt::Float speed) {
    if (!standsOnPlatform()) return false;
    level::Platform* pf = platformOf(parent);
    if (useGap) {
        dist = getGapJumpDist(dist);
    } else if (parent->cx + dist > pf->left + pf->wid - 1) {
        dist = pf->left + pf->wid - parent->cx - 1.5;  // land one cell inside the far end
    } else if (parent->cx + dist < pf->left) {
        dist = pf->left - parent->cx + 0.5;
    }
    if (dist == 0) return false;
    path->clear();
    startJump((parent->cx + 0.5 + dist) * 24, height, speed * 0.3 / std::fabs(dist));
    return true;
}

bool tool::mv::MvWalk::hJumpWithoutChecks(rt::Int dist, rt::Float height, rt::Float speed) {
    if (!standsOnPlatform() || dist == 0) return false;
    turnTo(dist < 1 ? -1 : 1);
    path->clear();
    startJump((parent->cx + 0.5 + dist) * 24, height, speed * 0.3 / std::abs(dist));
    return true;
}

bool tool::mv::MvWalk::hJumpTo(rt::Float x, rt::Float height, rt::Float speed) {
    if (!standsOnPlatform()) return false;
    rt::Float px = (parent->cx + parent->xr) * 24;
    if (px == x) return false;
    turnTo(x < px ? -1 : 1);
    startJump(x, height, speed * 0.3 / (std::fabs(px - x) / 24));
    return true;
}

rt::Int tool::mv::MvWalk::getGapJumpDist(rt::Float dist) {
    rt::Int side = sign(dist);
    if (std::fabs(dist) <= 1) return 0;
    level::LevelMap* m = parent->_level->map;
    rt::Int y = parent->cy;
    if (y == 0) return 0;
    rt::Int result = 0;
    bool gap = false;
    for (rt::Int off = side; std::abs(off) < std::fabs(dist); off += side) {
        rt::Int x = parent->cx + off;
        if (!m->isValid(x, y) || m->isSolid(x, y) || m->isSolid(x, y - 1)) break;
        bool ground = y == m->hei - 1 || m->isSolid(x, y + 1);
        if (!ground) {
            gap = true;
            continue;
        }
        if (gap) return off;  // the first ground beyond the gap
        result = off;
    }
    return result;
}
