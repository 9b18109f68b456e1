#include "tool/TargetHelper.h"

#include <cmath>

#include "Entity.h"
#include "binser/ClassInfo.h"
#include "binser/FieldAccess.h"
#include "tool/Cooldown.h"
#include "en/Mob.h"
#include "level/LevelMap.h"
#include "libs/misc/Bresenham.h"
#include "pr/Level.h"
#include "tool/Area.h"

namespace {

constexpr rt::Float PI = 3.141592653589793;

rt::Float footX(Entity* e) { return (e->cx + e->xr) * 24; }
rt::Float footY(Entity* e) { return (e->cy + e->yr) * 24; }
rt::Float centreXc(Entity* e) { return e->cx + e->xr; }
rt::Float centreYc(Entity* e) { return e->cy + e->yr - e->hei / 48; }

rt::Float wrapPi(rt::Float a) {
    while (a > PI) a -= 2 * PI;
    while (a < -PI) a += 2 * PI;
    return a;
}

rt::Int word(level::LevelMap* m, rt::Int cx, rt::Int cy) {
    if (!m->isValid(cx, cy)) return 0;
    rt::Int i = cx + cy * m->wid;
    return i < m->collisions->length() ? (*m->collisions)[i] : 0;
}

// A cell lets a sight ray through: not solid (or its collision removed), a one-way platform when
// asked, or a cell carrying the asked spot kind.
bool transparent(level::LevelMap* m, rt::Int x, rt::Int y, bool oneWay, std::optional<rt::Int> spot) {
    if (m->isValid(x, y)) {
        rt::Int i = x + y * m->wid;
        if (i >= m->collisions->length() || ((*m->collisions)[i] & 5) != 1) return true;
        rt::Int w = (*m->collisions)[i];
        if (oneWay && (w & 8)) {
            if (m->isValid(x, y + 1) && (word(m, x, y + 1) & 1) == 0) return true;
            if (y > 0 && (word(m, x, y - 1) & 512)) return true;
        }
    }
    return spot && m->isValid(x, y) && m->hasSpot(*spot, x, y);
}

// The integer line from (x0, y0) to (x1, y1), both ends included, must be transparent.
bool rayPasses(level::LevelMap* m, rt::Int x0, rt::Int y0, rt::Int x1, rt::Int y1, bool oneWay, std::optional<rt::Int> spot) {
    return libs::misc::Bresenham::checkThinLine(x0, y0, x1, y1,
                                                [&](rt::Int x, rt::Int y) { return transparent(m, x, y, oneWay, spot); });
}

rt::Int centreCellX(Entity* e) { return static_cast<rt::Int>(footX(e) / 24); }
rt::Int centreCellY(Entity* e) { return static_cast<rt::Int>((footY(e) - e->hei * 0.5) / 24); }

// Whether e is of the entity class with that dotted name or of one of its subclasses. The classes
// of breakables, doors and walls come with their own work; the test holds as soon as they exist.
bool isBreakableProp(Entity* e) {
    static const rt::Int id = binser::ClassInfo::nameId(u"en.inter.BreakableProp");
    return e && e->getEntityCLIDS()->contains(id);
}
bool isDoor(Entity* e) {
    static const rt::Int door = binser::ClassInfo::nameId(u"en.inter.Door");
    return e->getEntityCLIDS()->contains(door);
}
bool isDoorOrSocle(Entity* e) {
    static const rt::Int socle = binser::ClassInfo::nameId(u"en.active.EtheralDoorSocle");
    return isDoor(e) || e->getEntityCLIDS()->contains(socle);
}
bool isDoorOrHiddenBlock(Entity* e) {
    static const rt::Int block = binser::ClassInfo::nameId(u"en.inter.HiddenBlock");
    return isDoor(e) || e->getEntityCLIDS()->contains(block);
}
bool isBreakableWall(Entity* e) {
    static const rt::Int wall = binser::ClassInfo::nameId(u"en.inter.BreakableWall");
    return e->getEntityCLIDS()->contains(wall);
}

bool inSolid(level::LevelMap* m, Entity* e) { return !m->isValid(e->cx, e->cy) || (word(m, e->cx, e->cy) & 1); }

}  // namespace

tool::TargetHelper::TargetHelper(rt::Array<Entity*>* list) {
    currents = new rt::Array<Candidate*>();
    currents->reserve(list->length());
    for (Entity* e : *list) {
        auto* c = new Candidate();
        c->e = e;
        currents->push(c);
    }
}

void tool::TargetHelper::add(Entity* e) {
    auto* next = new rt::Array<Candidate*>();
    next->reserve(currents->length() + 1);
    for (Candidate* c : *currents) next->push(c);
    auto* c = new Candidate();
    c->e = e;
    next->push(c);
    currents = next;
}

void tool::TargetHelper::remove(Entity* e) {
    rt::Int at = -1;
    for (rt::Int i = 0; i < currents->length() && at < 0; i++)
        if ((*currents)[i]->e == e) at = i;
    if (at < 0) return;
    auto* next = new rt::Array<Candidate*>();
    next->reserve(currents->length() - 1);
    for (rt::Int i = 0; i < currents->length(); i++)
        if (i != at) next->push((*currents)[i]);
    currents = next;
}

tool::TargetHelper* tool::TargetHelper::init(Entity* owner) {
    this->owner = owner;
    for (Candidate* c : *currents) {
        c->score = 0;
        c->out = c->e == owner;
    }
    return this;
}

bool tool::TargetHelper::hasRemaining() const {
    for (Candidate* c : *currents)
        if (!c->out) return true;
    return false;
}

Entity* tool::TargetHelper::getBest() const {
    Candidate* best = nullptr;
    for (Candidate* c : *currents)
        if (!c->out && (!best || c->score > best->score)) best = c;
    return best ? best->e : nullptr;
}

rt::Float tool::TargetHelper::dist2(Entity* a, Entity* b) {
    if (!a || !b) return 99999.0 * 99999.0;
    rt::Float dx = centreXc(a) - centreXc(b), dy = centreYc(a) - centreYc(b);
    return dx * dx + dy * dy;
}

tool::TargetHelper* tool::TargetHelper::distanceFilter(rt::Float range, rt::Float weight, Entity* origin, bool grenade) {
    for (Candidate* c : *currents) {
        if (c->out) continue;
        rt::Float r = grenade ? range + (c->e ? c->e->radius / 24 : 0) : range;
        rt::Float d2 = dist2(origin, c->e);
        if (d2 > r * r) {
            c->out = true;
            continue;
        }
        rt::Float k = d2 / (r * r);
        c->score += weight * (1 - (k < 1 ? k : 1));
    }
    return this;
}

tool::TargetHelper* tool::TargetHelper::filterByArea(Area* area) {
    for (Candidate* c : *currents)
        if (!c->out && (c->e->life <= 0 || c->e->destroyed || !area->touches(c->e))) c->out = true;
    return this;
}

tool::TargetHelper* tool::TargetHelper::filterByDistance(rt::Float range, rt::Float weight, Entity* origin) {
    return distanceFilter(range, weight, origin ? origin : owner, false);
}

tool::TargetHelper* tool::TargetHelper::filterByGrenadeDistance(rt::Float range, rt::Float weight) {
    return distanceFilter(range, weight, owner, true);
}

tool::TargetHelper* tool::TargetHelper::removeBreakables() {
    for (Candidate* c : *currents)
        if (!c->out && c->e && isBreakableProp(c->e)) c->out = true;
    return this;
}

tool::TargetHelper* tool::TargetHelper::keepIf(rt::Fn<bool(Entity*)> predicate) {
    for (Candidate* c : *currents)
        if (!c->out && !predicate(c->e)) c->out = true;
    return this;
}

tool::TargetHelper* tool::TargetHelper::removeIf(rt::Fn<bool(Entity*)> predicate) {
    for (Candidate* c : *currents)
        if (!c->out && predicate(c->e)) c->out = true;
    return this;
}

tool::TargetHelper* tool::TargetHelper::filterByDeltaDeziz(rt::Map<rt::Int, bool>* keys) {
    for (Candidate* c : *currents) {
        if (c->out) continue;
        rt::Int k = (c->e->cx - owner->cx + 1024) + (c->e->cy - owner->cy + 1024) * 2048;
        if (!keys->exists(k)) c->out = true;
    }
    return this;
}

bool tool::TargetHelper::sees(Entity* viewer, Entity* target, bool oneWay, std::optional<rt::Int> spot) {
    level::LevelMap* m = viewer->_level->map;
    if (inSolid(m, target)) {
        if (isDoorOrSocle(target))
            return viewer->sightCheckCase(target->cx - 1, target->cy) || viewer->sightCheckCase(target->cx + 1, target->cy);
        return true;
    }
    return rayPasses(m, centreCellX(viewer), centreCellY(viewer), centreCellX(target), centreCellY(target), oneWay, spot);
}

tool::TargetHelper* tool::TargetHelper::filterBySight(Entity* viewer, bool oneWay, std::optional<rt::Int> spot) {
    level::LevelMap* m = owner->_level->map;
    Entity* v = viewer ? viewer : owner;
    for (Candidate* c : *currents) {
        if (c->out) continue;
        Entity* e = c->e;
        if (inSolid(m, e)) {
            // Things built into walls are seen from the open cells beside them.
            if (isBreakableWall(e)) {
                // Its size in cells is a saved field of the wall's own class.
                rt::Int hw = static_cast<rt::Int>(binser::FieldAccess::get(e, u"cwid").asInt() * 0.5);
                rt::Int hh = static_cast<rt::Int>(binser::FieldAccess::get(e, u"chei").asInt() * 0.5);
                c->out = !(v->sightCheckCase(e->cx - hw - 1, e->cy - hh, oneWay, spot) ||
                           v->sightCheckCase(e->cx + hw + 1, e->cy - hh, oneWay, spot));
            } else if (isDoorOrHiddenBlock(e)) {
                c->out = !(v->sightCheckCase(e->cx - 1, e->cy, oneWay, spot) || v->sightCheckCase(e->cx + 1, e->cy, oneWay, spot));
            }
            continue;
        }
        if (viewer && sees(viewer, e, oneWay, spot)) continue;
        if (!sees(owner, e, oneWay, spot)) c->out = true;
    }
    return this;
}

tool::TargetHelper* tool::TargetHelper::filterInCollisions() {
    level::LevelMap* m = owner->_level->map;
    for (Candidate* c : *currents)
        if (!c->out && inSolid(m, c->e)) c->out = true;
    return this;
}

tool::TargetHelper* tool::TargetHelper::filterUntargetables() {
    for (Candidate* c : *currents) {
        if (c->out) continue;
        Entity* e = c->e;
        if (e->hasAffect(Affect::Untargettable)) continue;
        if (e->life <= 0) c->out = true;
        else if (auto* mob = dynamic_cast<en::Mob*>(e); mob && mob->cd->has(tool::Cooldown::key(u"tempDeath"))) c->out = true;
        else c->out = !e->canBeHitBy(owner);
    }
    return this;
}

tool::TargetHelper* tool::TargetHelper::filterGlobalShieldeds() {
    for (Candidate* c : *currents)
        if (!c->out && c->e->hasAffect(Affect::GlobalShield)) c->out = true;
    return this;
}

tool::TargetHelper* tool::TargetHelper::filterAng(rt::Float ang, rt::Float scoreHalfWidth, rt::Float keepHalfWidth,
                                                  rt::Float weight) {
    rt::Float aim = wrapPi(ang);
    rt::Float ox = footX(owner), oy = footY(owner) - owner->hei * 0.5;
    for (Candidate* c : *currents) {
        rt::Float a = 0;
        if (c->e) a = wrapPi(std::atan2(footY(c->e) - c->e->hei * 0.5 - oy, footX(c->e) - ox));
        rt::Float g = std::fabs(wrapPi(a - aim));
        if (g > keepHalfWidth) c->out = true;
        else if (g <= scoreHalfWidth) c->score += weight * (1 - g / scoreHalfWidth);
    }
    return this;
}

tool::TargetHelper* tool::TargetHelper::filterOnlyInFront() {
    rt::Float ox = footX(owner);
    for (Candidate* c : *currents) {
        if (c->out) continue;
        rt::Float x = footX(c->e);
        if ((owner->dir == -1 && x > ox + 24) || (owner->dir == 1 && x < ox - 24)) c->out = true;
    }
    return this;
}

tool::TargetHelper* tool::TargetHelper::scoreDistance(rt::Float range, rt::Float weight) {
    for (Candidate* c : *currents) {
        if (c->out) continue;
        rt::Float d2 = dist2(owner, c->e);
        if (d2 <= range * range) c->score += weight * (1 - std::fmin(d2 / (range * range), 1));
    }
    return this;
}

tool::TargetHelper* tool::TargetHelper::closestTo(Entity* e, rt::Float range, rt::Float weight) {
    for (Candidate* c : *currents) {
        if (c->out) continue;
        rt::Float d2 = dist2(e, c->e);
        if (d2 <= range * range) c->score += weight * (1 - std::fmin(d2 / (range * range), 1));
        else c->score = 0;
    }
    return this;
}

tool::TargetHelper* tool::TargetHelper::scoreOne(Entity* e, rt::Float amount) {
    for (Candidate* c : *currents)
        if (!c->out && c->e == e) {
            c->score += amount;
            break;
        }
    return this;
}

tool::TargetHelper* tool::TargetHelper::same(Entity* e, rt::Float weight) {
    for (Candidate* c : *currents)
        if (!c->out && c->e == e) c->score += weight;
    return this;
}

tool::TargetHelper* tool::TargetHelper::breakables(rt::Float amount) {
    for (Candidate* c : *currents)
        if (!c->out && c->e && isBreakableProp(c->e)) c->score += amount;
    return this;
}

tool::TargetHelper* tool::TargetHelper::flyingMob(rt::Float amount) {
    for (Candidate* c : *currents)
        if (auto* m = dynamic_cast<en::Mob*>(c->e); !c->out && m && m->get_flying()) c->score += amount;
    return this;
}

tool::TargetHelper* tool::TargetHelper::importantMob(rt::Float amount) {
    for (Candidate* c : *currents)
        if (auto* m = dynamic_cast<en::Mob*>(c->e); !c->out && m && (m->elite || m->isBoss())) c->score += amount;
    return this;
}

tool::TargetHelper* tool::TargetHelper::canBeElite(rt::Float weight) {
    for (Candidate* c : *currents)
        if (auto* m = dynamic_cast<en::Mob*>(c->e); !c->out && m && m->get_infos() && m->get_infos()->get(u"canBeElite") == rt::Dyn(true)) c->score += weight;
    return this;
}

tool::TargetHelper* tool::TargetHelper::weaks(rt::Float weight) {
    for (Candidate* c : *currents)
        if (!c->out && c->e->maxLife <= 50) c->score += weight;
    return this;
}

tool::TargetHelper* tool::TargetHelper::wounded(rt::Float weight) {
    for (Candidate* c : *currents) {
        if (c->out) continue;
        rt::Float r = c->e->maxLife != 0 ? static_cast<rt::Float>(c->e->life) / c->e->maxLife : 0;
        c->score += weight * (1 - std::fmin(std::fmax(r, 0), 1));
    }
    return this;
}

tool::TargetHelper* tool::TargetHelper::front(rt::Float weight) {
    rt::Float ox = footX(owner);
    for (Candidate* c : *currents) {
        if (c->out) continue;
        rt::Float x = footX(c->e);
        if ((owner->dir == -1 && x < ox + 24) || (owner->dir == 1 && x > ox - 24)) c->score += weight;
    }
    return this;
}
