#include "libs/tilemap/PiercedPolygon.h"

#include "libs/tilemap/Parser.h"
#include "libs/tilemap/Polygon.h"
#include "libs/tilemap/Ray.h"
#include "libs/tilemap/RayIntersection.h"
#include "libs/tilemap/Rectangle.h"
#include "libs/tilemap/Segment.h"
#include "libs/tilemap/Selector.h"
#include "libs/tilemap/Vertex.h"
#include "libs/tilemap/_PiercedPolygon/PiercedPolygonIterator.h"
#include "rt/Error.h"

namespace {

using libs::tilemap::Segment;
using libs::tilemap::Vertex;

rt::Array<Vertex*>* withSample(rt::Array<Vertex*>* vertices, const bool (&table)[16]) {
    auto* out = new rt::Array<Vertex*>();
    for (Vertex* v : *vertices)
        if (v->sample >= 0 && v->sample < 16 && table[v->sample]) out->push(v);
    return out;
}

// The cut directions of a concave corner: along both, the two cells beside the grid line are
// selected. Index by sample; -1 for the others.
constexpr rt::Int H_CUT[16] = {-1, -1, -1, -1, -1, -1, -1, 1, -1, -1, -1, 3, -1, 3, 1, -1};
constexpr rt::Int V_CUT[16] = {-1, -1, -1, -1, -1, -1, -1, 0, -1, -1, -1, 0, -1, 2, 2, -1};

}  // namespace

libs::tilemap::PiercedPolygon::PiercedPolygon(Polygon* shape, rt::Array<Polygon*>* holes)
    : shape(shape), holes(holes ? holes : new rt::Array<Polygon*>()) {}

libs::tilemap::_PiercedPolygon::PiercedPolygonIterator* libs::tilemap::PiercedPolygon::iterator() {
    return new _PiercedPolygon::PiercedPolygonIterator(this);
}

rt::Array<libs::tilemap::Vertex*>* libs::tilemap::PiercedPolygon::getVertices() {
    auto* out = new rt::Array<Vertex*>();
    for (auto* it = iterator(); it->hasNext();)
        for (Vertex* v : *it->next()->vertices) out->push(v);
    return out;
}

rt::Array<libs::tilemap::Segment*>* libs::tilemap::PiercedPolygon::getEdges() {
    auto* out = new rt::Array<Segment*>();
    for (auto* it = iterator(); it->hasNext();)
        for (Segment* s : *it->next()->getEdges()) out->push(s);
    return out;
}

rt::Array<libs::tilemap::Segment*>* libs::tilemap::PiercedPolygon::getDiagonals() {
    initDiagMatrices();
    rt::Array<Vertex*>* vertices = getVertices();
    rt::Array<Segment*>* edges = getEdges();
    auto* chords = new rt::Array<Segment*>();

    // Horizontal chords: from a corner open to the right to the nearest corner open to the left
    // on the same row, unless a vertical edge stands between them.
    auto* vEdges = new rt::Array<Segment*>();
    for (Segment* e : *edges)
        if (e->a->x == e->b->x) vEdges->push(e);
    vEdges->sort(&Segment::xMinSort);
    auto* starts = withSample(vertices, HDIAG_START_MATRIX);
    starts->sort(&Vertex::xSort);
    auto* ends = withSample(vertices, HDIAG_END_MATRIX);
    ends->sort(&Vertex::xSort);
    rt::Int endCur = 0, edgeCur = 0;
    for (Vertex* p : *starts) {
        while (endCur < ends->length() && (*ends)[endCur]->x <= p->x) endCur++;
        while (edgeCur < vEdges->length() && (*vEdges)[edgeCur]->a->x <= p->x) edgeCur++;
        Vertex* q = nullptr;
        for (rt::Int i = endCur; i < ends->length() && !q; i++)
            if ((*ends)[i]->y == p->y) q = (*ends)[i];
        if (!q) continue;
        bool blocked = false;
        for (rt::Int i = edgeCur; i < vEdges->length() && !blocked; i++) {
            Segment* e = (*vEdges)[i];
            if (e->a->x >= q->x) break;
            blocked = e->a->y < p->y && p->y < e->b->y;
        }
        if (!blocked) chords->push(new Segment(p, q));
    }

    // Vertical chords: the same with the axes exchanged.
    auto* hEdges = new rt::Array<Segment*>();
    for (Segment* e : *edges)
        if (e->a->y == e->b->y) hEdges->push(e);
    hEdges->sort(&Segment::yMinSort);
    starts = withSample(vertices, VDIAG_START_MATRIX);
    starts->sort(&Vertex::ySort);
    ends = withSample(vertices, VDIAG_END_MATRIX);
    ends->sort(&Vertex::ySort);
    endCur = 0;
    edgeCur = 0;
    for (Vertex* p : *starts) {
        while (endCur < ends->length() && (*ends)[endCur]->y <= p->y) endCur++;
        while (edgeCur < hEdges->length() && (*hEdges)[edgeCur]->a->y <= p->y) edgeCur++;
        Vertex* q = nullptr;
        for (rt::Int i = endCur; i < ends->length() && !q; i++)
            if ((*ends)[i]->x == p->x) q = (*ends)[i];
        if (!q) continue;
        bool blocked = false;
        for (rt::Int i = edgeCur; i < hEdges->length() && !blocked; i++) {
            Segment* e = (*hEdges)[i];
            if (e->a->y >= q->y) break;
            blocked = e->a->x < p->x && p->x < e->b->x;
        }
        if (!blocked) chords->push(new Segment(p, q));
    }
    return chords;
}

rt::Array<libs::tilemap::Rectangle*>* libs::tilemap::PiercedPolygon::getCoveringRectangles(Parser* parser,
                                                                                          Selector* selector,
                                                                                          SplitMode mode) {
    rt::Array<Segment*>* lines = getEdges();
    rt::Array<Vertex*>* concave = withSample(getVertices(), Vertex::CONCAVE_MATRIX);
    if (mode == SplitMode::MinRects) {
        rt::Array<Segment*>* chords = Segment::getMaximumIndependentSet(getDiagonals());
        lines = lines->concat(chords);
        for (Segment* c : *chords) {
            concave->remove(c->a);
            concave->remove(c->b);
        }
    }
    if (concave->isEmpty()) return Segment::toRectangles(lines);
    for (Vertex* h : *concave) {
        rt::Int s = h->sample;
        if (s < 0 || s >= 16 || !Vertex::CONCAVE_MATRIX[s]) throw rt::Error(u"non concave vertex");
        Ray hRay(h->x, h->y, H_CUT[s]);
        Ray vRay(h->x, h->y, V_CUT[s]);
        RayIntersection* hit = nullptr;
        if (mode == SplitMode::Horizontal) {
            hit = hRay.rayCast(lines);
        } else if (mode == SplitMode::Vertical) {
            hit = vRay.rayCast(lines);
        } else {
            RayIntersection* hh = hRay.rayCast(lines);
            RayIntersection* vh = vRay.rayCast(lines);
            if (hh && vh) hit = hh->dist < vh->dist ? hh : vh;  // ties cut vertically
        }
        if (!hit) throw rt::Error(u"a cut from a concave corner met no line");
        Segment* seg = hit->seg;
        Vertex* u = nullptr;
        if (hit->x == seg->a->x && hit->y == seg->a->y) {
            u = seg->a;
        } else if (hit->x == seg->b->x && hit->y == seg->b->y) {
            u = seg->b;
        } else {
            u = new Vertex(hit->x, hit->y, parser->getSample(hit->x, hit->y, selector));
            lines->remove(seg);
            lines->push(new Segment(seg->a, u));
            lines->push(new Segment(u, seg->b));
        }
        lines->push(new Segment(h, u));
    }
    return Segment::toRectangles(lines);
}
