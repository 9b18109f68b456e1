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
#include "rt/Map.h"

#include <cstdint>
#include <type_traits>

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

using libs::tilemap::Ray;
using libs::tilemap::RayIntersection;
using Bucket = rt::Array<Segment*>;

std::int64_t cellKey(rt::Int a, rt::Int b) {
    return (static_cast<std::int64_t>(a) << 32) | static_cast<std::uint32_t>(b);
}

// The lines of a region being cut, in list order, with the lookups a cut's ray needs: casting a
// ray walks outward one grid line at a time and only looks at the segments on that line, instead
// of testing every line. The answer is the one Ray::rayCast gives on the list: the nearest hit,
// and among equally near ones the segment earliest in the list (lines are only removed or
// appended, so list order is the order in which they were added).
class LineIndex {
public:
    explicit LineIndex(rt::Array<Segment*>* lines) {
        for (Segment* s : *lines) add(s);
    }

    void add(Segment* s) {
        order->set(s, all->length());
        all->push(s);
        if (s->a->y == s->b->y) {
            push(horizontalByA, cellKey(s->a->y, s->a->x), s);
            push(horizontalByB, cellKey(s->b->y, s->b->x), s);
            push(horizontalRows, s->a->y, s);
        } else {
            push(verticalByA, cellKey(s->a->x, s->a->y), s);
            push(verticalByB, cellKey(s->b->x, s->b->y), s);
            push(verticalColumns, s->a->x, s);
        }
        grow(s->a);
        grow(s->b);
    }

    void remove(Segment* s) {
        if (removed->exists(s) || !order->exists(s)) return;
        removed->set(s, true);
        if (s->a->y == s->b->y) {
            horizontalByA->get(cellKey(s->a->y, s->a->x))->remove(s);
            horizontalByB->get(cellKey(s->b->y, s->b->x))->remove(s);
            horizontalRows->get(s->a->y)->remove(s);
        } else {
            verticalByA->get(cellKey(s->a->x, s->a->y))->remove(s);
            verticalByB->get(cellKey(s->b->x, s->b->y))->remove(s);
            verticalColumns->get(s->a->x)->remove(s);
        }
    }

    // The lines still in the list, in list order.
    rt::Array<Segment*>* lines() const {
        auto* out = new rt::Array<Segment*>();
        for (Segment* s : *all)
            if (!removed->exists(s)) out->push(s);
        return out;
    }

    RayIntersection* cast(const Ray& ray) const {
        for (rt::Int d = 1;; d++) {
            rt::Int hx = ray.x + d * ray.dx;
            rt::Int hy = ray.y + d * ray.dy;
            if (hx < minX || hx > maxX || hy < minY || hy > maxY) return nullptr;
            Segment* best = nullptr;
            if (ray.dx != 0) {
                // Vertical lines crossing the ray's row at this column, and lines along the row
                // whose near end is here.
                consider(best, verticalColumns->get(hx), [&](Segment* s) { return s->a->y <= ray.y && ray.y <= s->b->y; });
                consider(best, (ray.dx >= 1 ? horizontalByA : horizontalByB)->get(cellKey(ray.y, hx)), nullptr);
            } else {
                consider(best, horizontalRows->get(hy), [&](Segment* s) { return s->a->x <= ray.x && ray.x <= s->b->x; });
                consider(best, (ray.dy >= 1 ? verticalByA : verticalByB)->get(cellKey(ray.x, hy)), nullptr);
            }
            if (best) {
                auto* hit = new RayIntersection();
                hit->seg = best;
                hit->x = hx;
                hit->y = hy;
                hit->dist = d;
                return hit;
            }
        }
    }

private:
    template <class Map, class K>
    static void push(Map* m, K key, Segment* s) {
        Bucket* b = m->get(key);
        if (!b) {
            b = new Bucket();
            m->set(key, b);
        }
        b->push(s);
    }
    void grow(libs::tilemap::Vertex* v) {
        if (v->x < minX) minX = v->x;
        if (v->x > maxX) maxX = v->x;
        if (v->y < minY) minY = v->y;
        if (v->y > maxY) maxY = v->y;
    }
    template <class Accept>
    void consider(Segment*& best, Bucket* bucket, Accept accept) const {
        if (!bucket) return;
        for (Segment* s : *bucket) {
            if constexpr (!std::is_same_v<Accept, std::nullptr_t>) {
                if (!accept(s)) continue;
            }
            if (!best || order->get(s) < order->get(best)) best = s;
        }
    }

    rt::Array<Segment*>* all = new rt::Array<Segment*>();  // every line ever added, in order
    rt::Map<Segment*, rt::Int>* order = new rt::Map<Segment*, rt::Int>();
    rt::Map<Segment*, bool>* removed = new rt::Map<Segment*, bool>();
    rt::Map<std::int64_t, Bucket*>* horizontalByA = new rt::Map<std::int64_t, Bucket*>();  // by (y, a.x)
    rt::Map<std::int64_t, Bucket*>* horizontalByB = new rt::Map<std::int64_t, Bucket*>();  // by (y, b.x)
    rt::Map<rt::Int, Bucket*>* horizontalRows = new rt::Map<rt::Int, Bucket*>();          // by y
    rt::Map<std::int64_t, Bucket*>* verticalByA = new rt::Map<std::int64_t, Bucket*>();    // by (x, a.y)
    rt::Map<std::int64_t, Bucket*>* verticalByB = new rt::Map<std::int64_t, Bucket*>();    // by (x, b.y)
    rt::Map<rt::Int, Bucket*>* verticalColumns = new rt::Map<rt::Int, Bucket*>();        // by x
    rt::Int minX = 0x7FFFFFFF, maxX = -0x7FFFFFFF, minY = 0x7FFFFFFF, maxY = -0x7FFFFFFF;
};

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
        // Each vertex object is listed once, so removing its first occurrence is leaving it out.
        auto* used = new rt::Map<Vertex*, bool>();
        for (Segment* c : *chords) {
            used->set(c->a, true);
            used->set(c->b, true);
        }
        auto* left = new rt::Array<Vertex*>();
        for (Vertex* v : *concave)
            if (!used->exists(v)) left->push(v);
        concave = left;
    }
    if (concave->isEmpty()) return Segment::toRectangles(lines);
    LineIndex index(lines);
    for (Vertex* h : *concave) {
        rt::Int s = h->sample;
        if (s < 0 || s >= 16 || !Vertex::CONCAVE_MATRIX[s]) throw rt::Error(u"non concave vertex");
        Ray hRay(h->x, h->y, H_CUT[s]);
        Ray vRay(h->x, h->y, V_CUT[s]);
        RayIntersection* hit = nullptr;
        if (mode == SplitMode::Horizontal) {
            hit = index.cast(hRay);
        } else if (mode == SplitMode::Vertical) {
            hit = index.cast(vRay);
        } else {
            RayIntersection* hh = index.cast(hRay);
            RayIntersection* vh = index.cast(vRay);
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
            index.remove(seg);
            index.add(new Segment(seg->a, u));
            index.add(new Segment(u, seg->b));
        }
        index.add(new Segment(h, u));
    }
    return Segment::toRectangles(index.lines());
}
