#include "libs/tilemap/Segment.h"

#include "libs/graph/BipartiteGraph.h"
#include "libs/tilemap/Rectangle.h"
#include "libs/tilemap/Vertex.h"
#include "libs/tilemap/_Segment/IntersectionGroup.h"
#include "libs/tilemap/_Segment/Neighbors.h"
#include "rt/Error.h"
#include "rt/Map.h"

namespace {

using libs::tilemap::Segment;
using libs::tilemap::_Segment::IntersectionGroup;
using libs::tilemap::_Segment::Neighbors;

// Lines of a planar graph only run right and down from a node, so a walk along one direction
// ends; the cap only guards against a cycle of zero-length lines between vertices at one point.
constexpr rt::Int MAX_WALK = 1 << 24;

template <class Next>
Neighbors* walkUntil(Neighbors* start, Next next) {
    Neighbors* c = start;
    for (rt::Int steps = 0; c; steps++) {
        if (steps >= MAX_WALK) return nullptr;
        Neighbors* n = next(c);
        if (n == c) return c;  // found
        c = n;
    }
    return nullptr;
}

Neighbors* nodeOf(rt::Map<libs::tilemap::Vertex*, Neighbors*>* nodes, libs::tilemap::Vertex* v) {
    Neighbors* n = nodes->get(v);
    if (!n) {
        n = new Neighbors(v);
        nodes->set(v, n);
    }
    return n;
}

bool inSomeGroup(rt::Array<IntersectionGroup*>* groups, Segment* s) {
    for (IntersectionGroup* g : *groups)
        if (g->hSegToIndex->exists(s) || g->vSegToIndex->exists(s)) return true;
    return false;
}

}  // namespace

libs::tilemap::Segment::Segment(Vertex* a, Vertex* b) : a(a), b(b) {
    if (a->y == b->y) {
        if (a->x < b->x) {
            normal = 0;
        } else {
            normal = 2;
            swapVertices();
        }
    } else if (a->x == b->x) {
        if (a->y < b->y) {
            normal = 1;
        } else {
            normal = 3;
            swapVertices();
        }
    } else {
        throw rt::Error(u"A tilemat segment must be either horizontal or vertical");
    }
}

rt::Int libs::tilemap::Segment::xMinSort(const Segment* s, const Segment* t) { return s->a->x - t->a->x; }

rt::Int libs::tilemap::Segment::yMinSort(const Segment* s, const Segment* t) { return s->a->y - t->a->y; }

bool libs::tilemap::Segment::isHorizontal() const { return a->y == b->y; }

void libs::tilemap::Segment::swapVertices() {
    Vertex* t = a;
    a = b;
    b = t;
}

bool libs::tilemap::Segment::intersects(const Segment* other) const {
    bool h = isHorizontal();
    bool oh = other->isHorizontal();
    if (h && oh) return a->y == other->a->y && other->b->x >= a->x && b->x >= other->a->x;
    if (!h && !oh) return a->x == other->a->x && other->b->y >= a->y && b->y >= other->a->y;
    const Segment* hs = h ? this : other;
    const Segment* vs = h ? other : this;
    return hs->a->x <= vs->a->x && vs->a->x <= hs->b->x && vs->a->y <= hs->a->y && hs->a->y <= vs->b->y;
}

void libs::tilemap::Segment::hvSplit(rt::Array<Segment*>* segments, rt::Array<Segment*>* horizontals,
                                     rt::Array<Segment*>* verticals) {
    for (Segment* s : *segments) (s->isHorizontal() ? horizontals : verticals)->push(s);
}

rt::Array<IntersectionGroup*>* libs::tilemap::Segment::getIntersectionGroups(rt::Array<Segment*>* segments) {
    auto* hs = new rt::Array<Segment*>();
    auto* vs = new rt::Array<Segment*>();
    hvSplit(segments, hs, vs);
    auto* groups = new rt::Array<IntersectionGroup*>();
    while (!hs->isEmpty()) {
        auto* queue = new rt::Array<Segment*>();
        queue->push((*hs)[0]);
        auto* group = new IntersectionGroup();
        // A segment stays in its list until it is taken from the queue itself, so it can be
        // queued, and paired, more than once.
        for (rt::Int head = 0; head < queue->length(); head++) {
            Segment* s = (*queue)[head];
            bool horizontal = s->isHorizontal();
            (horizontal ? hs : vs)->remove(s);
            rt::Array<Segment*>* other = horizontal ? vs : hs;
            for (rt::Int i = 0; i < other->length(); i++) {
                Segment* t = (*other)[i];
                if (s->intersects(t)) {
                    group->addIntersection(s, t);
                    queue->push(t);
                }
            }
        }
        if (!group->intersections->isEmpty()) groups->push(group);
    }
    return groups;
}

rt::Array<Segment*>* libs::tilemap::Segment::getMaximumIndependentSet(rt::Array<Segment*>* segments) {
    auto* groups = getIntersectionGroups(segments);
    if (groups->isEmpty()) return segments;
    auto* out = new rt::Array<Segment*>();
    for (Segment* s : *segments)
        if (!inSomeGroup(groups, s)) out->push(s);
    for (IntersectionGroup* g : *groups) {
        bool hLeft = g->hSegs->length() <= g->vSegs->length();
        rt::Array<Segment*>* u = hLeft ? g->hSegs : g->vSegs;
        rt::Array<Segment*>* w = hLeft ? g->vSegs : g->hSegs;
        auto* graph = new libs::graph::BipartiteGraph(u->length(), w->length());
        for (const _Segment::Intersection& i : *g->intersections) {
            if (hLeft) graph->addEdge(i.h, i.v);
            else graph->addEdge(i.v, i.h);
        }
        auto* set = graph->maximumIndependentSet();
        for (rt::Int i : *(*set)[0]) out->push((*u)[i]);
        for (rt::Int j : *(*set)[1]) out->push((*w)[j]);
    }
    return out;
}

rt::Array<libs::tilemap::Rectangle*>* libs::tilemap::Segment::toRectangles(rt::Array<Segment*>* segments) {
    auto* nodes = new rt::Map<Vertex*, Neighbors*>();
    for (Segment* s : *segments) {
        Neighbors* na = nodeOf(nodes, s->a);
        Neighbors* nb = nodeOf(nodes, s->b);
        if (s->isHorizontal()) {
            na->right = nb;
            nb->left = na;
        } else {
            na->down = nb;
            nb->up = na;
        }
    }
    auto* out = new rt::Array<Rectangle*>();
    for (const auto& e : *nodes) {
        Neighbors* n = e.value;
        if ((n->vert->sample & 4) == 0 || !n->right || !n->down) continue;
        if (Rectangle* r = getRectangle(n)) out->push(r);
    }
    out->sort([](const Rectangle* p, const Rectangle* q) { return p->y != q->y ? p->y - q->y : p->x - q->x; });
    return out;
}

libs::tilemap::Rectangle* libs::tilemap::Segment::getRectangle(Neighbors* n) {
    Neighbors* c = walkUntil(n->right, [](Neighbors* x) { return x->down ? x : x->right; });
    if (!c) return nullptr;
    Neighbors* d = walkUntil(c->down, [](Neighbors* x) { return x->left ? x : x->down; });
    if (!d) return nullptr;
    Neighbors* l = walkUntil(d->left, [](Neighbors* x) { return x->up ? x : x->left; });
    if (!l) return nullptr;
    Neighbors* u = walkUntil(l->up, [](Neighbors* x) { return x->right ? x : x->up; });
    if (u != n) return nullptr;
    return new Rectangle(n->vert->x, n->vert->y, c->vert->x - n->vert->x, d->vert->y - n->vert->y);
}
