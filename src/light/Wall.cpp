#include "light/Wall.h"

#include <cmath>
#include <numbers>

#include "light/_Visibility/Edge.h"

namespace light {

using _Visibility::Edge;

rt::Int Wall::ID = 0;


Wall::Wall(rt::Float x1, rt::Float y1, rt::Float x2, rt::Float y2, rt::Int mask)
    : g2d::col::Segment(new g2d::col::Point(x1, y1), new g2d::col::Point(x2, y2)), mask(mask), id(ID++) {
    e1 = new Edge(this);
    e2 = new Edge(this);
}

void Wall::setValues(rt::Float x1, rt::Float y1, rt::Float x2, rt::Float y2) {
    x = x1;
    y = y1;
    dx = x2 - x1;
    dy = y2 - y1;
    lenSq = dx * dx + dy * dy;
    invLenSq = 1 / lenSq;
    changed = true;
}

bool Wall::updateEdges(const g2d::col::Point* c, rt::Float r) {
    e1->x = x;
    e1->y = y;
    e2->x = x + dx;
    e2->y = y + dy;
    // The ends are placed afresh: only the clamp below may put them on the circle. A wall too
    // short to clamp would otherwise keep the flags of an earlier, longer placement.
    e1->onCircle = false;
    e2->onCircle = false;
    clampInCircle(c, e1, e2, r);
    e1->angle = std::atan2(e1->y - c->y, e1->x - c->x);
    e2->angle = std::atan2(e2->y - c->y, e2->x - c->x);
    rt::Float ax = e1->x - c->x, ay = e1->y - c->y;
    rt::Float bx = e2->x - c->x, by = e2->y - c->y;
    e1->distSq = ax * ax + ay * ay;
    e2->distSq = bx * bx + by * by;
    rt::Float d = e2->angle - e1->angle;
    if (d <= -std::numbers::pi) d += 2 * std::numbers::pi;
    if (d > std::numbers::pi) d -= 2 * std::numbers::pi;
    e1->begin = d > 0;
    e2->begin = !(d > 0);
    return e2->angle != e1->angle;
}

rt::Float Wall::distSqTo(rt::Float px, rt::Float py) const {
    rt::Float t = (px - x) * dx + (py - y) * dy;
    rt::Float nx, ny;
    if (t < 0) {
        nx = x;
        ny = y;
    } else if (t > lenSq) {
        nx = x + dx;
        ny = y + dy;
    } else {
        t *= invLenSq;
        nx = x + dx * t;
        ny = y + dy * t;
    }
    nx -= px;
    ny -= py;
    return nx * nx + ny * ny;
}

void Wall::clampInCircle(const g2d::col::Point* c, Edge* a, Edge* b, rt::Float r) {
    rt::Float dX = b->x - a->x, dY = b->y - a->y;
    rt::Float A = dX * dX + dY * dY;
    if (A < 1e-7) return;
    rt::Float fX = a->x - c->x, fY = a->y - c->y;
    rt::Float B = 2 * (dX * fX + dY * fY);
    rt::Float disc = B * B - 4 * A * (fX * fX + fY * fY - r * r);
    if (disc <= 0) return;
    rt::Float s = std::sqrt(disc);
    a->onCircle = false;
    b->onCircle = false;
    rt::Float ax0 = a->x, ay0 = a->y;
    rt::Float r2 = r * r;
    if (r2 < fX * fX + fY * fY) {
        rt::Float k = (-B - s) / (2 * A);
        a->x = ax0 + dX * k;
        a->y = ay0 + dY * k;
        a->onCircle = true;
    }
    rt::Float gX = b->x - c->x, gY = b->y - c->y;
    if (r2 < gX * gX + gY * gY) {
        rt::Float k = (s - B) / (2 * A);
        b->x = ax0 + dX * k;
        b->y = ay0 + dY * k;
        b->onCircle = true;
    }
}

bool Wall::isSameDir(rt::Int pair, rt::Int dir) {
    return dir != 0 && (dir == (pair & 0xFF) || dir == ((pair >> 8) & 0xFF));
}

rt::Int Wall::getEdgeDir(const Edge* edge) {
    rt::Int d = getDir(edge, edge->wall);
    if (edge->nextWall) d |= getDir(edge, edge->nextWall) << 8;
    return d;
}

rt::Int Wall::getDir(const g2d::col::Point* p, const Wall* w) {
    rt::Float ex = w->x + w->dx, ey = w->y + w->dy;
    if (w->dy == 0 && w->dx != 0) {
        if (p->y != w->y) return 0;
        bool startLow = w->dx > 0;
        if (p->x == w->x) return startLow ? 1 : 2;
        if (p->x == ex) return startLow ? 2 : 1;
        return 0;
    }
    if (w->dx == 0 && w->dy != 0) {
        if (p->x != w->x) return 0;
        bool startLow = w->dy > 0;
        if (p->y == w->y) return startLow ? 1 : 2;
        if (p->y == ey) return startLow ? 2 : 1;
        return 0;
    }
    return 0;
}

rt::Float Wall::getAngleBetween(rt::Float ax, rt::Float ay, rt::Float bx, rt::Float by) {
    rt::Float a = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
    if (a < 0) a += 2 * std::numbers::pi;
    return a;
}

rt::Int Wall::compareEdge(const Edge* a, const Edge* b) {
    if (b->angle < a->angle) return 1;
    if (a->angle < b->angle) return -1;
    if (a->distSq < b->distSq) return 1;
    if (a->distSq > b->distSq) return -1;
    return 0;
}

}  // namespace light
