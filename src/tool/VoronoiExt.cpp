#include "tool/VoronoiExt.h"

#include <cmath>

#include "g2d/col/Bounds.h"
#include "g2d/col/Cell.h"
#include "g2d/col/Diagram.h"
#include "g2d/col/Edge.h"
#include "g2d/col/Halfedge.h"
#include "g2d/col/Point.h"
#include "g2d/col/Voronoi.h"
#include "libs/Rand.h"
#include "rt/Error.h"
#include "tool/TraceUtils.h"

namespace tool {

namespace {

// A half-edge's ends as the cell sees them: the edge's own order when the cell's site is the
// edge's left site, else reversed.
void ends(g2d::col::Cell* cell, g2d::col::Halfedge* h, g2d::col::Point*& start, g2d::col::Point*& end) {
    g2d::col::Edge* e = h->edge;
    if (e->lPoint == cell->point) {
        start = e->va;
        end = e->vb;
    } else {
        start = e->vb;
        end = e->va;
    }
}

}  // namespace

rt::Array<g2d::col::Point*>* VoronoiExt::genPoints(libs::Rand* rnd, rt::Float minDist, rt::Float xMin,
                                                   rt::Float yMin, rt::Float xMax, rt::Float yMax, rt::Int count,
                                                   rt::Int maxTries) {
    auto* points = new rt::Array<g2d::col::Point*>();
    for (rt::Int i = 0; i < count; i++) points->push(new g2d::col::Point());
    for (rt::Int t = 0; t < maxTries; t++) {
        for (g2d::col::Point* p : *points) {
            p->x = xMin + (xMax - xMin) * rnd->rand();
            p->y = yMin + (yMax - yMin) * rnd->rand();
        }
        if (checkMinDist(points, minDist)) {
            auto* copy = new rt::Array<g2d::col::Point*>();
            for (g2d::col::Point* p : *points) copy->push(new g2d::col::Point(p->x, p->y));
            return copy;
        }
    }
    // The level map's width and height would head this trace; levels do not exist yet.
    TraceUtils::trace(u"xmin = " + rt::String::ofFloat(xMin));
    TraceUtils::trace(u"xmax = " + rt::String::ofFloat(xMax));
    TraceUtils::trace(u"ymin = " + rt::String::ofFloat(yMin));
    TraceUtils::trace(u"ymax = " + rt::String::ofFloat(yMax));
    TraceUtils::trace(u"n = " + rt::String::ofInt(count));
    throw rt::Error(u"could not generate a valid set of points");
}

bool VoronoiExt::checkMinDist(rt::Array<g2d::col::Point*>* points, rt::Float minDist) {
    rt::Float min2 = minDist * minDist;
    rt::Int n = points->length();
    for (rt::Int i = 0; i < n; i++)
        for (rt::Int j = i + 1; j < n; j++) {
            rt::Float dx = (*points)[i]->x - (*points)[j]->x;
            rt::Float dy = (*points)[i]->y - (*points)[j]->y;
            if (!(dx * dx + dy * dy > min2)) return false;
        }
    return true;
}

g2d::col::Diagram* VoronoiExt::relax(g2d::col::Voronoi* voronoi, g2d::col::Diagram* diagram,
                                     g2d::col::Bounds* bounds) {
    auto* sites = new rt::Array<g2d::col::Point*>();
    for (g2d::col::Cell* cell : *diagram->deziz) {
        g2d::col::Point* c = cellCentroid(cell);
        rt::Float dx = c->x - cell->point->x;
        rt::Float dy = c->y - cell->point->y;
        if (dx * dx + dy * dy > 4) {
            c = new g2d::col::Point((c->x + cell->point->x) * 0.5, (c->y + cell->point->y) * 0.5);
        }
        sites->push(c);
    }
    return voronoi->compute(sites, bounds);
}

g2d::col::Point* VoronoiExt::cellCentroid(g2d::col::Cell* cell) {
    rt::Float a = cellArea(cell);
    if (a == 0) return cell->point;
    rt::Float x = 0;
    rt::Float y = 0;
    for (g2d::col::Halfedge* h : *cell->halfedges) {
        g2d::col::Point* s = nullptr;
        g2d::col::Point* e = nullptr;
        ends(cell, h, s, e);
        rt::Float cross = s->x * e->y - e->x * s->y;
        x += (s->x + e->x) * cross;
        y += (s->y + e->y) * cross;
    }
    return new g2d::col::Point(x / (6 * a), y / (6 * a));
}

rt::Float VoronoiExt::cellArea(g2d::col::Cell* cell) {
    rt::Float sum = 0;
    for (g2d::col::Halfedge* h : *cell->halfedges) {
        g2d::col::Point* s = nullptr;
        g2d::col::Point* e = nullptr;
        ends(cell, h, s, e);
        sum += s->x * e->y - s->y * e->x;
    }
    return sum * 0.5;
}

}  // namespace tool
