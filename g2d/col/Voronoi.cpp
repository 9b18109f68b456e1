#include "g2d/col/Voronoi.h"

#include <cmath>
#include <limits>

#include "g2d/col/Bounds.h"
#include "g2d/col/Cell.h"
#include "g2d/col/Diagram.h"
#include "g2d/col/Edge.h"
#include "g2d/col/Halfedge.h"
#include "g2d/col/Point.h"
#include "rt/Clock.h"
#include "rt/Error.h"

namespace g2d::col {

using _Voronoi::Beachsection;
using _Voronoi::CircleEvent;

namespace {
constexpr rt::Float INF = std::numeric_limits<rt::Float>::infinity();
}

Voronoi::Voronoi(rt::Float epsilon) : epsilon(epsilon) {}

Diagram* Voronoi::compute(rt::Array<Point*>* points, Bounds* box) {
    rt::Float start = rt::Clock::stamp();
    reset();
    rt::Array<Point*>* siteEvents = points->copy();
    siteEvents->sort(sortByXY);
    Point* site = siteEvents->isEmpty() ? nullptr : siteEvents->pop();
    rt::Int siteId = 0;
    rt::Float xsitex = -INF, xsitey = -INF;  // the last site given a cell
    while (true) {
        CircleEvent* circle = firstCircleEvent;
        if (site && (!circle || site->y < circle->y || (site->y == circle->y && site->x < circle->x))) {
            // Exact duplicates are adjacent once sorted: only the first gets a cell.
            if (site->x != xsitex || site->y != xsitey) {
                Cell* cell = new Cell(siteId, site);
                deziz->push(cell);
                pointCell->set(site, cell);
                addBeachsection(site);
                xsitey = site->y;
                xsitex = site->x;
                siteId++;
            }
            site = siteEvents->isEmpty() ? nullptr : siteEvents->pop();
        } else if (circle) {
            removeBeachsection(circle->arc);
        } else {
            break;
        }
    }
    clipEdges(box);
    closeDeziz(box);
    for (rt::Int j = 0; j < edges->length(); j++) {
        Edge* e = (*edges)[j];
        e->id = j;
        e->lCell = pointCell->get(e->lPoint);
        e->rCell = e->rPoint ? pointCell->get(e->rPoint) : nullptr;
    }
    auto* d = new Diagram();
    d->deziz = deziz;
    d->edges = edges;
    d->points = vertices;
    d->execTime = rt::Clock::stamp() - start;
    reset();
    return d;
}

rt::Int Voronoi::sortByXY(Point* a, Point* b) {
    rt::Float r = b->y - a->y;
    if (r != 0) return r < 0 ? -1 : 1;
    r = b->x - a->x;
    if (r != 0) return r < 0 ? -1 : 1;
    return 0;
}

void Voronoi::reset() {
    if (!beachline) beachline = new _Voronoi::RBTree_g2d_col__Voronoi_Beachsection();
    if (beachline->root) {
        for (Beachsection* b = beachline->getFirst(beachline->root); b;) {
            Beachsection* next = b->rbNext;
            beachsectionJunkyard->push(b);
            b = next;
        }
    }
    beachline->root = nullptr;
    if (!circleEvents) circleEvents = new _Voronoi::RBTree_g2d_col__Voronoi_CircleEvent();
    circleEvents->root = nullptr;
    firstCircleEvent = nullptr;
    pointCell = new rt::Map<Point*, Cell*>();
    vertices = new rt::Array<Point*>();
    edges = new rt::Array<Edge*>();
    deziz = new rt::Array<Cell*>();
}

Point* Voronoi::createVertex(rt::Float x, rt::Float y) {
    auto* v = new Point(x, y);
    vertices->push(v);
    return v;
}

Edge* Voronoi::createEdge(Point* lSite, Point* rSite, Point* va, Point* vb) {
    auto* edge = new Edge(lSite, rSite);
    edges->push(edge);
    if (va) setEdgeStartpoint(edge, lSite, rSite, va);
    if (vb) setEdgeEndpoint(edge, lSite, rSite, vb);
    pointCell->get(lSite)->halfedges->push(new Halfedge(edge, lSite, rSite));
    pointCell->get(rSite)->halfedges->push(new Halfedge(edge, rSite, lSite));
    return edge;
}

Edge* Voronoi::createBorderEdge(Point* lSite, Point* va, Point* vb) {
    auto* edge = new Edge(lSite, nullptr);
    edge->va = va;
    edge->vb = vb;
    edges->push(edge);
    return edge;
}

void Voronoi::setEdgeStartpoint(Edge* edge, Point* lSite, Point* rSite, Point* vertex) {
    if (!edge->va && !edge->vb) {
        edge->va = vertex;
        edge->lPoint = lSite;
        edge->rPoint = rSite;
    } else if (edge->lPoint == rSite) {
        edge->vb = vertex;
    } else {
        edge->va = vertex;
    }
}

void Voronoi::setEdgeEndpoint(Edge* edge, Point* lSite, Point* rSite, Point* vertex) {
    setEdgeStartpoint(edge, rSite, lSite, vertex);
}

rt::Float Voronoi::leftBreakPoint(Beachsection* arc, rt::Float directrix) const {
    Point* site = arc->point;
    rt::Float rfocx = site->x, rfocy = site->y;
    rt::Float pby2 = rfocy - directrix;
    // A focus on the directrix is a degenerate parabola: a vertical ray at its x.
    if (pby2 == 0) return rfocx;
    Beachsection* lArc = arc->rbPrevious;
    if (!lArc) return -INF;
    site = lArc->point;
    rt::Float lfocx = site->x, lfocy = site->y;
    rt::Float plby2 = lfocy - directrix;
    if (plby2 == 0) return lfocx;
    rt::Float hl = lfocx - rfocx;
    rt::Float aby2 = 1 / pby2 - 1 / plby2;
    rt::Float b = hl / plby2;
    if (aby2 != 0)
        return (-b + std::sqrt(b * b - 2 * aby2 * (hl * hl / (-2 * plby2) - lfocy + plby2 / 2 + rfocy - pby2 / 2))) / aby2 +
               rfocx;
    // Both foci as far from the directrix: the break point is midway.
    return (rfocx + lfocx) / 2;
}

rt::Float Voronoi::rightBreakPoint(Beachsection* arc, rt::Float directrix) const {
    if (Beachsection* rArc = arc->rbNext) return leftBreakPoint(rArc, directrix);
    return arc->point->y == directrix ? arc->point->x : INF;
}

Beachsection* Voronoi::createBeachsection(Point* site) {
    Beachsection* b = beachsectionJunkyard->isEmpty() ? new Beachsection() : beachsectionJunkyard->pop();
    b->point = site;
    b->edge = nullptr;
    b->circleEvent = nullptr;
    return b;
}

void Voronoi::detachBeachsection(Beachsection* arc) {
    detachCircleEvent(arc);
    beachline->rbRemoveNode(arc);
    beachsectionJunkyard->push(arc);
}

void Voronoi::addBeachsection(Point* site) {
    rt::Float x = site->x, directrix = site->y;
    Beachsection* lArc = nullptr;
    Beachsection* rArc = nullptr;
    Beachsection* node = beachline->root;
    while (node) {
        rt::Float dxl = leftBreakPoint(node, directrix) - x;
        if (dxl > epsilon) {
            // Left of the arc's left end.
            node = node->rbLeft;
        } else {
            rt::Float dxr = x - rightBreakPoint(node, directrix);
            if (dxr > epsilon) {
                // Right of the arc's right end.
                if (!node->rbRight) {
                    lArc = node;
                    break;
                }
                node = node->rbRight;
            } else {
                if (dxl > -epsilon) {
                    lArc = node->rbPrevious;  // on the left break point
                    rArc = node;
                } else if (dxr > -epsilon) {
                    lArc = node;  // on the right break point
                    rArc = node->rbNext;
                } else {
                    lArc = rArc = node;  // inside the arc
                }
                break;
            }
        }
    }
    Beachsection* newArc = createBeachsection(site);
    beachline->rbInsertSuccessor(lArc, newArc);
    if (!lArc && !rArc) return;  // the first arc
    if (lArc == rArc) {
        // The new arc splits an arc in two: one new edge between their sites.
        detachCircleEvent(lArc);
        rArc = createBeachsection(lArc->point);
        beachline->rbInsertSuccessor(newArc, rArc);
        newArc->edge = rArc->edge = createEdge(lArc->point, newArc->point);
        attachCircleEvent(lArc);
        attachCircleEvent(rArc);
        return;
    }
    if (lArc && !rArc) {
        // Rightmost of a first row of sites on one horizontal line.
        newArc->edge = createEdge(lArc->point, newArc->point);
        return;
    }
    if (!lArc) {
        // On the left end of the leftmost arc, which only a site of the first row has: a site
        // within epsilon to the right of it on the same line. The new arc went first, so the
        // edge between them is the old first arc's left edge.
        rArc->edge = createEdge(newArc->point, rArc->point);
        return;
    }
    // Exactly between two arcs: their edge ends at the centre of the circle through the three
    // sites, and two edges start there.
    detachCircleEvent(lArc);
    detachCircleEvent(rArc);
    Point* lSite = lArc->point;
    rt::Float ax = lSite->x, ay = lSite->y;
    rt::Float bx = site->x - ax, by = site->y - ay;
    Point* rSite = rArc->point;
    rt::Float cx = rSite->x - ax, cy = rSite->y - ay;
    rt::Float d = 2 * (bx * cy - by * cx);
    rt::Float hb = bx * bx + by * by, hc = cx * cx + cy * cy;
    Point* vertex = createVertex((cy * hb - by * hc) / d + ax, (bx * hc - cx * hb) / d + ay);
    setEdgeStartpoint(rArc->edge, lSite, rSite, vertex);
    newArc->edge = createEdge(lSite, site, nullptr, vertex);
    rArc->edge = createEdge(site, rSite, nullptr, vertex);
    attachCircleEvent(lArc);
    attachCircleEvent(rArc);
}

void Voronoi::removeBeachsection(Beachsection* arc) {
    CircleEvent* circle = arc->circleEvent;
    rt::Float x = circle->x, y = circle->ycenter;
    Point* vertex = createVertex(x, y);
    Beachsection* previous = arc->rbPrevious;
    Beachsection* next = arc->rbNext;
    auto* disappearing = new rt::Array<Beachsection*>({arc});
    detachBeachsection(arc);
    // More than one arc may vanish at the vertex (more than three sites on one circle):
    // gather them on both sides. A collapsing arc always has neighbours, since the first and
    // last arcs are open on one side.
    Beachsection* lArc = previous;
    while (lArc->circleEvent && std::abs(x - lArc->circleEvent->x) < epsilon &&
           std::abs(y - lArc->circleEvent->ycenter) < epsilon) {
        previous = lArc->rbPrevious;
        disappearing->unshift(lArc);
        detachBeachsection(lArc);
        lArc = previous;
    }
    // The surviving neighbour on the left bounds the first vanishing edge.
    disappearing->unshift(lArc);
    detachCircleEvent(lArc);
    Beachsection* rArc = next;
    while (rArc->circleEvent && std::abs(x - rArc->circleEvent->x) < epsilon &&
           std::abs(y - rArc->circleEvent->ycenter) < epsilon) {
        next = rArc->rbNext;
        disappearing->push(rArc);
        detachBeachsection(rArc);
        rArc = next;
    }
    disappearing->push(rArc);
    detachCircleEvent(rArc);
    rt::Int nArcs = disappearing->length();
    for (rt::Int i = 1; i < nArcs; i++) {
        rArc = (*disappearing)[i];
        lArc = (*disappearing)[i - 1];
        setEdgeStartpoint(rArc->edge, lArc->point, rArc->point, vertex);
    }
    lArc = (*disappearing)[0];
    rArc = (*disappearing)[nArcs - 1];
    rArc->edge = createEdge(lArc->point, rArc->point, nullptr, vertex);
    attachCircleEvent(lArc);
    attachCircleEvent(rArc);
}

void Voronoi::attachCircleEvent(Beachsection* arc) {
    Beachsection* lArc = arc->rbPrevious;
    Beachsection* rArc = arc->rbNext;
    if (!lArc || !rArc) return;
    Point* lSite = lArc->point;
    Point* cSite = arc->point;
    Point* rSite = rArc->point;
    // The same site on both sides: the arc is not squeezed.
    if (lSite == rSite) return;
    rt::Float bx = cSite->x, by = cSite->y;
    rt::Float ax = lSite->x - bx, ay = lSite->y - by;
    rt::Float cx = rSite->x - bx, cy = rSite->y - by;
    // The three sites must turn so that the arc's break points converge.
    rt::Float d = 2 * (ax * cy - ay * cx);
    if (d >= -2e-12) return;
    rt::Float ha = ax * ax + ay * ay, hc = cx * cx + cy * cy;
    rt::Float x = (cy * ha - ay * hc) / d;
    rt::Float y = (ax * hc - cx * ha) / d;
    rt::Float ycenter = y + by;
    CircleEvent* event = circleEventJunkyard->isEmpty() ? new CircleEvent() : circleEventJunkyard->pop();
    event->arc = arc;
    event->point = cSite;
    event->x = x + bx;
    event->y = ycenter + std::sqrt(x * x + y * y);  // the bottom of the circle
    event->ycenter = ycenter;
    arc->circleEvent = event;
    // Events in ascending y, then x.
    CircleEvent* predecessor = nullptr;
    CircleEvent* node = circleEvents->root;
    while (node) {
        if (event->y < node->y || (event->y == node->y && event->x <= node->x)) {
            if (node->rbLeft) {
                node = node->rbLeft;
            } else {
                predecessor = node->rbPrevious;
                break;
            }
        } else {
            if (node->rbRight) {
                node = node->rbRight;
            } else {
                predecessor = node;
                break;
            }
        }
    }
    circleEvents->rbInsertSuccessor(predecessor, event);
    if (!predecessor) firstCircleEvent = event;
}

void Voronoi::detachCircleEvent(Beachsection* arc) {
    CircleEvent* event = arc->circleEvent;
    if (!event) return;
    if (!event->rbPrevious) firstCircleEvent = event->rbNext;
    circleEvents->rbRemoveNode(event);
    circleEventJunkyard->push(event);
    arc->circleEvent = nullptr;
}

bool Voronoi::connectEdge(Edge* edge, Bounds* box) {
    Point* vb = edge->vb;
    if (vb) return true;
    Point* va = edge->va;
    rt::Float xl = box->xMin, xr = box->xMax, yt = box->yMin, yb = box->yMax;
    Point* lSite = edge->lPoint;
    Point* rSite = edge->rPoint;
    rt::Float lx = lSite->x, ly = lSite->y, rx = rSite->x, ry = rSite->y;
    rt::Float fx = (lx + rx) / 2, fy = (ly + ry) / 2;
    // Whether the edge is connected to the box or dropped, its cells have a gap to close.
    pointCell->get(lSite)->closeMe = true;
    pointCell->get(rSite)->closeMe = true;
    if (ry == ly) {
        // A vertical bisector.
        if (fx < xl || fx >= xr) return false;
        if (lx > rx) {  // downward
            if (!va || va->y < yt)
                va = createVertex(fx, yt);
            else if (va->y >= yb)
                return false;
            vb = createVertex(fx, yb);
        } else {  // upward
            if (!va || va->y > yb)
                va = createVertex(fx, yb);
            else if (va->y < yt)
                return false;
            vb = createVertex(fx, yt);
        }
    } else {
        rt::Float fm = (lx - rx) / (ry - ly);
        rt::Float fb = fy - fm * fx;
        if (fm < -1 || fm > 1) {
            // Closer to vertical: from the top or the bottom side.
            if (lx > rx) {  // downward
                if (!va || va->y < yt)
                    va = createVertex((yt - fb) / fm, yt);
                else if (va->y >= yb)
                    return false;
                vb = createVertex((yb - fb) / fm, yb);
            } else {  // upward
                if (!va || va->y > yb)
                    va = createVertex((yb - fb) / fm, yb);
                else if (va->y < yt)
                    return false;
                vb = createVertex((yt - fb) / fm, yt);
            }
        } else {
            // Closer to horizontal: from the left or the right side.
            if (ly < ry) {  // rightward
                if (!va || va->x < xl)
                    va = createVertex(xl, fm * xl + fb);
                else if (va->x >= xr)
                    return false;
                vb = createVertex(xr, fm * xr + fb);
            } else {  // leftward
                if (!va || va->x > xr)
                    va = createVertex(xr, fm * xr + fb);
                else if (va->x < xl)
                    return false;
                vb = createVertex(xl, fm * xl + fb);
            }
        }
    }
    edge->va = va;
    edge->vb = vb;
    return true;
}

bool Voronoi::clipEdge(Edge* edge, Bounds* box) {
    rt::Float ax = edge->va->x, ay = edge->va->y;
    rt::Float dx = edge->vb->x - ax, dy = edge->vb->y - ay;
    rt::Float t0 = 0, t1 = 1;
    // One side at a time: the segment enters the box where p < 0 and leaves where p > 0.
    auto side = [&](rt::Float p, rt::Float q) {
        if (p == 0) return q >= 0;  // parallel: inside or out for good
        rt::Float r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            if (r > t0) t0 = r;
        } else {
            if (r < t0) return false;
            if (r < t1) t1 = r;
        }
        return true;
    };
    if (!side(-dx, ax - box->xMin) || !side(dx, box->xMax - ax) || !side(-dy, ay - box->yMin) ||
        !side(dy, box->yMax - ay))
        return false;
    // New vertices: the old ones are shared with the edges that met there.
    if (t0 > 0) edge->va = createVertex(ax + t0 * dx, ay + t0 * dy);
    if (t1 < 1) edge->vb = createVertex(ax + t1 * dx, ay + t1 * dy);
    if (t0 > 0 || t1 < 1) {
        pointCell->get(edge->lPoint)->closeMe = true;
        pointCell->get(edge->rPoint)->closeMe = true;
    }
    return true;
}

void Voronoi::clipEdges(Bounds* box) {
    for (rt::Int i = edges->length() - 1; i >= 0; i--) {
        Edge* edge = (*edges)[i];
        if (!connectEdge(edge, box) || !clipEdge(edge, box) ||
            (std::abs(edge->va->x - edge->vb->x) < epsilon && std::abs(edge->va->y - edge->vb->y) < epsilon)) {
            edge->va = edge->vb = nullptr;
            edges->removeAt(i);
        }
    }
}

void Voronoi::closeDeziz(Bounds* box) {
    rt::Float xl = box->xMin, xr = box->xMax, yt = box->yMin, yb = box->yMax;
    enum Side { LEFT, BOTTOM, RIGHT, TOP };
    for (rt::Int iCell = deziz->length() - 1; iCell >= 0; iCell--) {
        Cell* cell = (*deziz)[iCell];
        if (!cell->prepare()) continue;
        if (!cell->closeMe) continue;
        rt::Array<Halfedge*>* halfedges = cell->halfedges;
        rt::Int nHalfedges = halfedges->length();
        rt::Int iLeft = 0;
        while (iLeft < nHalfedges) {
            Point* va = (*halfedges)[iLeft]->getEndpoint();
            Point* vz = (*halfedges)[(iLeft + 1) % nHalfedges]->getStartpoint();
            if (std::abs(va->x - vz->x) >= epsilon || std::abs(va->y - vz->y) >= epsilon) {
                // Walk counter-clockwise along the box from the end of this side to the start
                // of the next: down the left side, right along the bottom, up the right side,
                // left along the top, at most once around.
                Side side;
                if (equalWithEpsilon(va->x, xl) && lessThanWithEpsilon(va->y, yb))
                    side = LEFT;
                else if (equalWithEpsilon(va->y, yb) && lessThanWithEpsilon(va->x, xr))
                    side = BOTTOM;
                else if (equalWithEpsilon(va->x, xr) && greaterThanWithEpsilon(va->y, yt))
                    side = RIGHT;
                else if (equalWithEpsilon(va->y, yt) && greaterThanWithEpsilon(va->x, xl))
                    side = TOP;
                else
                    throw rt::Error(u"Voronoi.closeDeziz() > this makes no sense!");
                bool passedTop = false;
                while (true) {
                    bool last = false;
                    Point* vb = nullptr;
                    switch (side) {
                        case LEFT:
                            last = equalWithEpsilon(vz->x, xl);
                            vb = createVertex(xl, last ? vz->y : yb);
                            break;
                        case BOTTOM:
                            last = equalWithEpsilon(vz->y, yb);
                            vb = createVertex(last ? vz->x : xr, yb);
                            break;
                        case RIGHT:
                            last = equalWithEpsilon(vz->x, xr);
                            vb = createVertex(xr, last ? vz->y : yt);
                            break;
                        case TOP:
                            last = equalWithEpsilon(vz->y, yt);
                            vb = createVertex(last ? vz->x : xl, yt);
                            passedTop = true;
                            break;
                    }
                    Edge* edge = createBorderEdge(cell->point, va, vb);
                    iLeft++;
                    halfedges->insert(iLeft, new Halfedge(edge, cell->point, nullptr));
                    nHalfedges++;
                    if (last) break;
                    // Back at the top-right corner after a whole turn: the gap has no end.
                    if (side == RIGHT && passedTop) throw rt::Error(u"Voronoi.closeDeziz() > this makes no sense!");
                    va = vb;
                    side = static_cast<Side>((side + 1) % 4);
                }
            }
            iLeft++;
        }
        cell->closeMe = false;
    }
}

}  // namespace g2d::col
