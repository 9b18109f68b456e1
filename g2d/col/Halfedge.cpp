#include "g2d/col/Halfedge.h"

#include <cmath>

#include "g2d/col/Edge.h"
#include "g2d/col/Point.h"

namespace g2d::col {

Halfedge::Halfedge(Edge* edge, Point* site, Point* other) : point(site), edge(edge) {
    if (other) {
        angle = std::atan2(other->y - site->y, other->x - site->x);
    } else {
        Point* va = edge->va;
        Point* vb = edge->vb;
        angle = edge->lPoint == site ? std::atan2(vb->x - va->x, va->y - vb->y) : std::atan2(va->x - vb->x, vb->y - va->y);
    }
}

Point* Halfedge::getStartpoint() const { return edge->lPoint == point ? edge->va : edge->vb; }

Point* Halfedge::getEndpoint() const { return edge->lPoint == point ? edge->vb : edge->va; }

}  // namespace g2d::col
