#include "g2d/col/Cell.h"

#include <limits>

#include "g2d/col/Edge.h"
#include "g2d/col/Halfedge.h"
#include "g2d/col/Point.h"

namespace g2d::col {

rt::Int Cell::prepare() {
    for (rt::Int i = halfedges->length() - 1; i >= 0; i--) {
        Edge* e = (*halfedges)[i]->edge;
        if (!e->vb || !e->va) halfedges->removeAt(i);
    }
    halfedges->sort(sortByAngle);
    return halfedges->length();
}

Cell::Bbox Cell::getBbox() const {
    constexpr rt::Float INF = std::numeric_limits<rt::Float>::infinity();
    rt::Float xmin = INF, ymin = INF, xmax = -INF, ymax = -INF;
    for (rt::Int i = halfedges->length() - 1; i >= 0; i--) {
        Point* v = (*halfedges)[i]->getStartpoint();
        if (v->x < xmin) xmin = v->x;
        if (v->y < ymin) ymin = v->y;
        if (v->x > xmax) xmax = v->x;
        if (v->y > ymax) ymax = v->y;
    }
    return Bbox{xmin, ymin, xmax - xmin, ymax - ymin};
}

rt::Int Cell::pointIntersection(rt::Float x, rt::Float y) const {
    // The cell is convex: a point inside is on the same side of every side's line. A point on
    // one side's line may still lie outside, beyond that side's end, so "on the boundary" is
    // only the answer once no side puts the point outside.
    bool onLine = false;
    for (rt::Int i = halfedges->length() - 1; i >= 0; i--) {
        Halfedge* h = (*halfedges)[i];
        Point* p0 = h->getStartpoint();
        Point* p1 = h->getEndpoint();
        rt::Float r = (y - p0->y) * (p1->x - p0->x) - (x - p0->x) * (p1->y - p0->y);
        if (r > 0) return -1;
        if (r == 0) onLine = true;
    }
    return onLine ? 0 : 1;
}

rt::Int Cell::sortByAngle(Halfedge* a, Halfedge* b) {
    if (b->angle > a->angle) return 1;
    if (b->angle < a->angle) return -1;
    return 0;
}

}  // namespace g2d::col
