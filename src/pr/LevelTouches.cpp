// Touches and pushes between the level's entities, once at the start of every fixed step: the
// candidates are gathered in a buffer the level keeps, every pair that overlaps is told of the
// touch, and the later one of a pair of circles is pushed sideways out of the earlier one.
#include <cmath>

#include "CollisionLayersData.h"
#include "Entity.h"
#include "pr/Level.h"
#include "tool/Cooldown.h"
#include "tool/LogUtils.h"

namespace pr {

namespace {

constexpr double CELL = 24;

double centreX(const Entity* e) { return (e->cx + e->xr) * CELL; }
double middleY(const Entity* e) { return (e->cy + e->yr) * CELL - e->hei / 2; }

// Whether `b`'s reference point lies in `a`'s rectangle (its width twice its radius, its height
// `hei`, the bottom edge open).
bool inRect(const Entity* a, const Entity* b) {
    double ax = centreX(a), am = middleY(a), bx = centreX(b), bm = middleY(b);
    return ax - a->radius <= bx && bx <= ax + a->radius && am - a->hei / 2 <= bm && bm < am + a->hei / 2;
}

}  // namespace

void Level::fillCircularCollisionEntitiesBuffer(rt::Array<Entity*>* list) {
    if (!cirColEntitiesBuffer) cirColEntitiesBuffer = new rt::Array<Entity*>(cirColBufferMaxCount);
    for (rt::Int i = 0; i < list->length(); i++) {
        Entity* e = (*list)[i];
        if (e->destroyed || !e->hasEntityTouchChecks || !e->canUpdate()) continue;
        if (currentCirColEntitiesCount >= cirColBufferMaxCount) {
            tool::LogUtils::log(u"Exceed circular collision entities buffer size. Will only compute the " +
                                    rt::String::ofInt(cirColBufferMaxCount) + u" first collisions.",
                                tool::Severity::WARNING);
            currentCirColEntitiesCount = cirColBufferMaxCount;
            return;
        }
        (*cirColEntitiesBuffer)[currentCirColEntitiesCount++] = e;
    }
}

void Level::resolveCircularCollisions() {
    currentCirColEntitiesCount = 0;
    fillCircularCollisionEntitiesBuffer(entities);
    fillCircularCollisionEntitiesBuffer(listCurrentQuadElements);
    rt::Array<Entity*>& buf = *cirColEntitiesBuffer;
    const rt::Int n = currentCirColEntitiesCount;
    for (rt::Int i = 0; i < n; i++) {
        Entity* p = buf[i];
        for (rt::Int j = i + 1; j < n; j++) {
            Entity* s = buf[j];
            // Only the later entity's mask is consulted, so the order of the buffer matters.
            if ((p->colLayer & CollisionLayersData::maskOf(s->colLayer)) == 0) continue;
            CollisionData& c = currentCollisionData;
            if ((p->useRectHitbox && inRect(p, s)) || (s->useRectHitbox && inRect(s, p))) {
                c.distX = 0;
                c.distY = 0;
                c.combinedSquareDistance = 0;
                c.combinedRadius = 1;
            } else {
                c.distX = centreX(s) - centreX(p);
                c.distY = middleY(s) - middleY(p);
                c.combinedSquareDistance = c.distX * c.distX + c.distY * c.distY;
                c.combinedRadius = p->radius + s->radius;
            }
            c.hasCollision = c.combinedSquareDistance <= c.combinedRadius * c.combinedRadius;
            if (!c.hasCollision) continue;
            p->onTouch(s);
            s->onTouch(p);
            if (!p->hasCircularCollEnabled() || p->useRectHitbox || !s->hasCircularCollEnabled() || s->useRectHitbox ||
                !p->canHaveReppelingWith(s))
                continue;
            // A touch reaction may have moved either entity: the push uses the recorded overlap.
            double base = p->circularRepel * (c.combinedRadius - std::sqrt(c.combinedSquareDistance)) / CELL *
                          std::cos(std::atan2(c.distY, c.distX));
            double w = (p->get_weight() * p->getAdjustedWeightFactor(s)) / (s->get_weight() * s->getAdjustedWeightFactor(p));
            if (std::isnan(w) || w <= 0.2)
                w = 0;
            else if (w >= 0.8)
                w = 1;
            s->dx += base * w;
            s->cd->setS(pushedByKey(p), 0.1);
        }
    }
}

rt::Int Level::pushedByKey(const Entity* pusher) {
    return tool::Cooldown::withSubIndex(tool::Cooldown::key(u"repeled"), pusher->__uid);
}

}  // namespace pr
