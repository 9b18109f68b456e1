#include "light/Visibility.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "g2d/col/Ray.h"
#include "g3d/Vector.h"
#include "light/LightGraphics.h"
#include "light/Wall.h"
#include "light/_LightGraphics/LightGraphicsContent.h"
#include "light/_Visibility/Edge.h"
#include "light/_Visibility/IPoint.h"
#include "light/_Visibility/Proj.h"
#include "rt/Error.h"
#include "rt/Num.h"

namespace light {

using _Visibility::Edge;
using _Visibility::IPoint;

namespace {

// Triangles of the disc drawn when no wall is in range, and the angle its last one ends at.
constexpr rt::Int DISC_STEPS = 32;
constexpr rt::Float DISC_TURN = 6.283;
// Arc length, in scene units, per point of the circle's arcs.
constexpr rt::Float ARC_STEP = 24;

// The other end of the wall an edge belongs to.
Edge* otherEnd(Edge* e) { return e->wall->e1 == e ? e->wall->e2 : e->wall->e1; }

// Merges two sorted runs; ties take the left run, so the sort is stable. Returns the head and
// leaves `*tailOut` at the last edge.
Edge* merge(Edge* a, Edge* b, Edge** tailOut) {
    Edge* head = nullptr;
    Edge** link = &head;
    Edge* last = nullptr;
    while (a && b) {
        if (Wall::compareEdge(a, b) <= 0) {
            *link = a;
            a = a->next;
        } else {
            *link = b;
            b = b->next;
        }
        last = *link;
        link = &last->next;
    }
    *link = a ? a : b;
    while (*link) {
        last = *link;
        link = &last->next;
    }
    *tailOut = last;
    return head;
}

// Cuts the first `width` edges off the list; returns what follows them.
Edge* cut(Edge* list, rt::Int width) {
    for (rt::Int i = 1; i < width && list->next; i++) list = list->next;
    Edge* rest = list->next;
    list->next = nullptr;
    return rest;
}

// Bottom-up merge sort of the linked list: runs of 1, 2, 4... merged in place, no allocation.
Edge* sortList(Edge* list) {
    rt::Int count = 0;
    for (Edge* e = list; e; e = e->next) count++;
    for (rt::Int width = 1; width < count; width *= 2) {
        Edge* head = nullptr;
        Edge* tail = nullptr;
        Edge* rest = list;
        while (rest) {
            Edge* left = rest;
            Edge* right = cut(left, width);
            rest = right ? cut(right, width) : nullptr;
            Edge* runTail = nullptr;
            Edge* run = merge(left, right, &runTail);
            if (tail)
                tail->next = run;
            else
                head = run;
            tail = runTail;
        }
        list = head;
    }
    return list;
}

}  // namespace

Visibility::Visibility()
    : center(new IPoint()), tmpPoint(new IPoint()), tmpPoint2(new IPoint()) {
    g2d::col::Point o;
    tmpRay = new g2d::col::Ray(&o, &o);
}

Wall* Visibility::addStaticWall(rt::Float x1, rt::Float y1, rt::Float x2, rt::Float y2, rt::Int mask) {
    auto* w = new Wall(x1, y1, x2, y2, mask);
    walls->push(w);
    return w;
}

Wall* Visibility::createDynamicWall(rt::Int mask) {
    auto* w = new Wall(0, 0, 0, 0, mask);
    walls->push(w);
    dynamicWalls->push(w);
    return w;
}

void Visibility::releaseDynamicWall(Wall* wall) {
    if (!dynamicWalls->contains(wall)) throw rt::Error(u"this wall is not a a dynamic wall");
    walls->remove(wall);
    wall->changed = true;
    wall->deleted = true;
}

void Visibility::clear() {
    walls = new rt::Array<Wall*>();
    dynamicWalls = new rt::Array<Wall*>();
}

void Visibility::postUpdate() {
    // Lights have seen this frame's changes: released walls go, moved ones settle.
    rt::Int i = 0;
    while (i < dynamicWalls->length()) {
        Wall* w = (*dynamicWalls)[i];
        if (w->deleted) {
            dynamicWalls->removeAt(i);
        } else {
            w->changed = false;
            i++;
        }
    }
}

void Visibility::drawPolygon(LightGraphics* target, bool absolute, rt::Int mask, rt::Float x, rt::Float y,
                             rt::Float r) {
    center->x = x;
    center->y = y;
    center->index = -1;
    range = r;
    rt::Float rangeSq = r * r;

    Edge* edges = nullptr;
    Wall* list = nullptr;
    for (Wall* w : *walls) {
        if ((w->mask & mask) == 0) continue;
        rt::Float d = w->distSqTo(x, y);
        // A wall of no length measures NaN: it is let through here and refused by updateEdges.
        if (!(d < rangeSq) && !std::isnan(d)) continue;
        if (!w->updateEdges(center, r)) continue;
        w->e1->next = edges;
        edges = w->e1;
        w->e2->next = edges;
        edges = w->e2;
        w->next = list;
        list = w;
    }

    edges = sortAndRemoveDuplicateEdges(edges);
    edges = projectAndRemoveOccludedEdges(edges, list);

    _LightGraphics::LightGraphicsContent* content = target->content;
    content->reset();
    if (!edges) {
        drawDisc(target, absolute);
        return;
    }

    Edge* last = edges;
    while (last->next) last = last->next;
    Edge* prev = last;
    Edge* cur = edges;
    while (cur) {
        bool prevOpen = prev->hasProj ? (prev->begin || prev->proj->wall != nullptr) : !prev->onCircle;
        bool curOpen = cur->hasProj ? (cur->begin ? cur->proj->wall != nullptr : true) : !cur->onCircle;
        bool drawn = false;
        if (!prevOpen && !curOpen && !prev->begin) drawn = drawPie(target, prev, cur, absolute);
        if (!drawn) {
            bool curProjected = cur->hasProj && cur->begin;
            if (prev->hasProj && !prev->begin) {
                // Behind prev the region reaches out to prev's projection.
                triangle(target, center, prev, cur, absolute);
                if (curProjected) {
                    triangle(target, prev, prev->proj, cur->proj, absolute);
                    triangle(target, prev, cur->proj, cur, absolute);
                } else {
                    triangle(target, prev, prev->proj, cur, absolute);
                }
            } else {
                triangle(target, center, prev, cur, absolute);
                if (curProjected) triangle(target, prev, cur->proj, cur, absolute);
            }
        }
        prev = cur;
        cur = cur->next;
    }
}

bool Visibility::drawPie(LightGraphics* target, Edge* a, Edge* b, bool absolute) {
    rt::Float alpha = a->angle, beta = b->angle;
    if (alpha > beta) alpha -= 2 * std::numbers::pi;
    rt::Float steps = std::ceil(range * (beta - alpha) / ARC_STEP);
    // Compared before the conversion: a range that is not a number draws no arc.
    if (!(steps >= 3)) return false;
    rt::Int n = rt::toInt(steps);
    tmpPoint->x = a->x;
    tmpPoint->y = a->y;
    tmpPoint->index = a->index;
    for (rt::Int i = 1; i <= n - 2; i++) {
        rt::Float t = alpha + (beta - alpha) * i / (n - 1);
        tmpPoint2->x = center->x + range * std::cos(t);
        tmpPoint2->y = center->y + range * std::sin(t);
        tmpPoint2->index = -1;
        triangle(target, center, tmpPoint, tmpPoint2, absolute);
        // The copy wrote a's vertex: a shares it rather than writing the same point again.
        if (i == 1) a->index = tmpPoint->index;
        if (i == 1 && a->hasProj) triangle(target, a, a->proj, tmpPoint2, absolute);
        tmpPoint->x = tmpPoint2->x;
        tmpPoint->y = tmpPoint2->y;
        tmpPoint->index = tmpPoint2->index;
    }
    triangle(target, center, tmpPoint, b, absolute);
    if (b->hasProj) triangle(target, b, tmpPoint, b->proj, absolute);
    return true;
}

Edge* Visibility::sortAndRemoveDuplicateEdges(Edge* list) {
    list = sortList(list);
    for (Edge* q = list; q; q = q->next) {
        Edge* p = q->next;
        q->next = nullptr;
        q->nextWall = nullptr;
        q->hasProj = true;
        q->index = -1;
        q->proj->index = -1;
        rt::Float rx = q->x - center->x, ry = q->y - center->y;
        rt::Float min = std::numeric_limits<rt::Float>::infinity(), max = 0;
        bool merged = false;
        while (p && p->x == q->x && p->y == q->y) {
            Edge* t = otherEnd(p);
            rt::Float u = Wall::getAngleBetween(rx, ry, q->x - t->x, q->y - t->y);
            if (u < min) {
                q->nextWall = p->wall;
                min = u;
            }
            if (u > max) {
                q->nextWall = p->wall;
                max = u;
            }
            q->begin = q->begin || p->begin;
            merged = true;
            p = p->next;
        }
        if (q->onCircle) {
            q->hasProj = false;
        } else if (merged) {
            Edge* m = otherEnd(q);
            rt::Float u = Wall::getAngleBetween(rx, ry, q->x - m->x, q->y - m->y);
            if (u < min) min = u;
            if (u > max) max = u;
            // Walls on both sides of the ray close it: nothing goes on behind the point.
            if (min < std::numbers::pi && std::numbers::pi < max) q->hasProj = false;
        }
        q->next = p;
    }
    return list;
}

Edge* Visibility::projectAndRemoveOccludedEdges(Edge* edges, Wall* wallList) {
    rt::Float cx = center->x, cy = center->y;
    rt::Float rangeSq = range * range;
    Edge* head = nullptr;
    Edge* tail = nullptr;
    Edge* e = edges;
    while (e) {
        Edge* nextEdge = e->next;
        g2d::col::Ray* ray = tmpRay;
        ray->x = cx;
        ray->y = cy;
        ray->dx = e->x - cx;
        ray->dy = e->y - cy;
        rt::Float lx = ray->dx, ly = ray->dy;
        rt::Float best = std::numeric_limits<rt::Float>::infinity();
        bool found = false;
        bool hidden = false;
        for (Wall* w = wallList; w; w = w->next) {
            if (w == e->wall || w == e->nextWall) continue;
            rt::Float sx = w->x - cx, sy = w->y - cy;
            rt::Float ex = sx + w->dx, ey = sy + w->dy;
            rt::Float c1 = lx * sy - ly * sx;
            rt::Float c2 = lx * ey - ly * ex;
            if (c1 * c2 > 0) continue;
            rt::Float k = c1 / (ly * w->dx - lx * w->dy);
            if (!(k >= 0 && k <= 1)) continue;
            IPoint* p = tmpPoint;
            p->x = w->x + k * w->dx;
            p->y = w->y + k * w->dy;
            rt::Float px = p->x - cx, py = p->y - cy;
            if ((lx > 0 && px < 0) || (lx < 0 && px > 0) || (ly > 0 && py < 0) || (ly < 0 && py > 0)) continue;
            rt::Float d = px * px + py * py;
            if (d < e->distSq) {
                hidden = true;
                break;
            }
            if (!e->hasProj) continue;
            // The ray grazes an end of w. The projection bounds the region on one side of the
            // ray only (before a wall that starts at e, after one that ends there): w stops
            // it only when it reaches into that side.
            if (c1 == 0 || c2 == 0) {
                rt::Float side = c1 == 0 ? c2 : c1;  // where w's other end lies
                if (e->begin ? side > 0 : side < 0) continue;
            }
            rt::Float g = d;
            bool onCircle = false;
            // A wall met exactly at the range counts as the circle: the region ends there
            // with an arc, not a chord to the next point.
            if (rangeSq <= d) {
                g2d::col::Point n(px, py);
                n.normalize();
                p->x = cx + n.x * range;
                p->y = cy + n.y * range;
                g = rangeSq;
                onCircle = true;
            }
            if (g < best) {
                e->proj->x = p->x;
                e->proj->y = p->y;
                e->proj->wall = onCircle ? nullptr : w;
                found = true;
                best = g;
            }
        }
        if (!hidden) {
            if (e->hasProj && !found) {
                g2d::col::Point n(e->x - cx, e->y - cy);
                n.normalize();
                e->proj->x = cx + n.x * range;
                e->proj->y = cy + n.y * range;
                e->proj->wall = nullptr;
            }
            e->next = nullptr;
            if (tail)
                tail->next = e;
            else
                head = e;
            tail = e;
        }
        e = nextEdge;
    }
    return head;
}

rt::Int Visibility::vertex(LightGraphics* target, IPoint* p, bool absolute) {
    if (p->index != -1) return p->index;
    g3d::Vector* c = target->col;
    rt::Float x = absolute ? p->x : p->x - center->x;
    rt::Float y = absolute ? p->y : p->y - center->y;
    p->index = target->content->addVertex(x, y, 1, 1, c->x, c->y, c->z, c->w);
    return p->index;
}

void Visibility::triangle(LightGraphics* target, IPoint* a, IPoint* b, IPoint* c, bool absolute) {
    rt::Int ia = vertex(target, a, absolute);
    rt::Int ib = vertex(target, b, absolute);
    rt::Int ic = vertex(target, c, absolute);
    target->content->addIndex(ia);
    target->content->addIndex(ib);
    target->content->addIndex(ic);
}

void Visibility::drawDisc(LightGraphics* target, bool absolute) {
    _LightGraphics::LightGraphicsContent* content = target->content;
    g3d::Vector* c = target->col;
    rt::Float ox = absolute ? center->x : 0, oy = absolute ? center->y : 0;
    content->addVertex(ox, oy, 1, 1, c->x, c->y, c->z, c->w);
    content->addVertex(ox + range, oy, 1, 1, c->x, c->y, c->z, c->w);
    for (rt::Int i = 1; i <= DISC_STEPS; i++) {
        rt::Float t = i * DISC_TURN / DISC_STEPS;
        rt::Int v = content->addVertex(ox + range * std::cos(t), oy + range * std::sin(t), 1, 1, c->x, c->y, c->z,
                                       c->w);
        content->addIndex(0);
        content->addIndex(v - 1);
        content->addIndex(v);
    }
}

}  // namespace light
