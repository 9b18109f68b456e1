#include "libs/tilemap/Ray.h"

#include "libs/tilemap/RayIntersection.h"
#include "libs/tilemap/Segment.h"
#include "libs/tilemap/Vertex.h"
#include "rt/Error.h"

libs::tilemap::Ray::Ray(rt::Int x, rt::Int y, rt::Int dir) : x(x), y(y), dir(dir) {
    static constexpr rt::Int DX[4] = {0, 1, 0, -1};
    static constexpr rt::Int DY[4] = {-1, 0, 1, 0};
    if (dir < 0 || dir > 3) throw rt::Error(u"wrong direction");
    dx = DX[dir];
    dy = DY[dir];
}

libs::tilemap::RayIntersection* libs::tilemap::Ray::intersects(Segment* seg, RayIntersection* out) const {
    bool horizontalSeg = seg->a->y == seg->b->y;
    rt::Int dist = 0, hx = 0, hy = 0;
    if (dx != 0) {
        if (horizontalSeg) {
            if (seg->a->y != y) return nullptr;
            Vertex* end = dx >= 1 ? seg->a : seg->b;
            dist = (end->x - x) * dx;
            if (dist < 1) return nullptr;
            hx = x + dist * dx;
            hy = seg->a->y;
        } else {
            if (!(seg->a->y <= y && y <= seg->b->y)) return nullptr;
            dist = (seg->a->x - x) * dx;
            if (dist < 1) return nullptr;
            hx = seg->a->x;
            hy = y;
        }
    } else {
        if (!horizontalSeg) {
            if (seg->a->x != x) return nullptr;
            Vertex* end = dy >= 1 ? seg->a : seg->b;
            dist = (end->y - y) * dy;
            if (dist < 1) return nullptr;
            hx = seg->a->x;
            hy = y + dist * dy;
        } else {
            if (!(seg->a->x <= x && x <= seg->b->x)) return nullptr;
            dist = (seg->a->y - y) * dy;
            if (dist < 1) return nullptr;
            hx = x;
            hy = seg->a->y;
        }
    }
    RayIntersection* r = out ? out : new RayIntersection();
    r->seg = seg;
    r->x = hx;
    r->y = hy;
    r->dist = dist;
    return r;
}

libs::tilemap::RayIntersection* libs::tilemap::Ray::rayCast(rt::Array<Segment*>* segments) const {
    auto* scratch = new RayIntersection();
    RayIntersection* best = nullptr;
    for (Segment* s : *segments) {
        if (!intersects(s, scratch)) continue;
        if (!best) {
            best = new RayIntersection();
            best->load(scratch);
        } else if (scratch->dist < best->dist) {
            best->load(scratch);
        }
    }
    return best;
}
