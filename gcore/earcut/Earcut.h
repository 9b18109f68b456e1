#pragma once
// Cuts a simple polygon, optionally with holes, into triangles by ear clipping: the polygon is a
// ring of `EarNode`s, and convex corners with no other vertex inside (ears) are cut off one at a
// time. When no ear is left, three fallback passes follow: dropping duplicate and collinear
// points, curing small self-intersections, and splitting the polygon along a valid diagonal.
// Polygons of more than 80 points sort their nodes along a z-order curve so that the ear test
// only looks at nearby nodes. The vector graphics share one instance for every concave fill.
//
// Nodes come from a pool the instance owns: they are handed back after each call, so a warm
// instance makes no node at all. Calls are not re-entrant.
#include "gcore/earcut/EarNode.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace gcore::earcut {

class Earcut : public rt::Object {
public:
    // -- triangulation --
    // Indices into `points`, three per triangle. `points` holds objects with fields `x` and `y`.
    // `holes`, when given and not empty, lists the start index of each hole: the outer ring is
    // points 0 .. holes[0] - 1 and each hole runs up to the next start (the last one to the end).
    // Fewer than three outer points give no triangle. An empty hole is left out.
    template <class P>
    rt::Array<rt::Int>* triangulate(rt::Array<P*>* points, rt::Array<rt::Int>* holes = nullptr);

    // -- state --
    rt::Array<rt::Int>* triangles = nullptr;  // output of the call under way, 3 indices per triangle
    EarNode* cache = nullptr;       // free nodes, linked through `next`
    EarNode* allocated = nullptr;   // every node made so far, newest first, linked through `allocNext`
    rt::Float minX = 0;             // frame of the z-order index: the ring's smallest corner...
    rt::Float minY = 0;
    rt::Float size = 0;             // ...and the larger of its width and height
    bool hasSize = false;           // the z-order index is in use for this call

private:
    // Builds the ring of points start .. end - 1, turning the way `clockwise` asks whatever the
    // order of the points, and returns its last node; none for an empty range.
    template <class P>
    EarNode* linkedList(rt::Array<P*>* points, rt::Int start, rt::Int end, bool clockwise);
    EarNode* insertNode(rt::Int i, rt::Float x, rt::Float y, EarNode* last);
    EarNode* eliminateHoles(rt::Array<EarNode*>* leftmosts, EarNode* outer);
    // Joins a hole to the outline by a bridge from its leftmost point to a vertex it sees.
    void eliminateHole(EarNode* hole, EarNode* outer);
    rt::Array<rt::Int>* run(EarNode* ring, bool useIndex);

    EarNode* filterPoints(EarNode* start, EarNode* end = nullptr);
    void earcutLinked(EarNode* ear, rt::Int pass);
    bool isEar(EarNode* ear) const;
    bool isEarHashed(EarNode* ear) const;
    rt::Int zOrder(rt::Float x, rt::Float y) const;
    void indexCurve(EarNode* start);
    EarNode* cureLocalIntersections(EarNode* start);
    void splitEarcut(EarNode* start);
    EarNode* splitPolygon(EarNode* a, EarNode* b);
    void addTriangle(rt::Int a, rt::Int b, rt::Int c);

    EarNode* allocNode();
    void releaseNodes();
};

template <class P>
rt::Array<rt::Int>* Earcut::triangulate(rt::Array<P*>* points, rt::Array<rt::Int>* holes) {
    rt::Int count = points->length();
    bool hasHoles = holes != nullptr && !holes->isEmpty();
    rt::Int outerLen = hasHoles ? (*holes)[0] : count;
    if (outerLen < 3) return new rt::Array<rt::Int>();
    EarNode* outer = linkedList(points, 0, outerLen, true);
    if (hasHoles) {
        rt::Array<EarNode*>* leftmosts = new rt::Array<EarNode*>();
        rt::Int n = holes->length();
        for (rt::Int k = 0; k < n; k++) {
            rt::Int end = k + 1 < n ? (*holes)[k + 1] : count;
            EarNode* ring = linkedList(points, (*holes)[k], end, false);
            if (ring == nullptr) continue;
            if (ring == ring->next) ring->steiner = true;
            EarNode* leftmost = ring;
            EarNode* p = ring;
            do {
                if (p->x < leftmost->x) leftmost = p;
                p = p->next;
            } while (p != ring);
            leftmosts->push(leftmost);
        }
        outer = eliminateHoles(leftmosts, outer);
    }
    return run(outer, count > 80);
}

template <class P>
EarNode* Earcut::linkedList(rt::Array<P*>* points, rt::Int start, rt::Int end, bool clockwise) {
    // Two equal starts in the hole list would make a ring of nothing.
    if (start >= end) return nullptr;
    rt::Float sum = 0;
    for (rt::Int i = start, j = end - 1; i < end; j = i++) {
        const P* pi = (*points)[i];
        const P* pj = (*points)[j];
        sum += (pj->x - pi->x) * (pi->y + pj->y);
    }
    // The head only anchors the building; the ring closes over the appended nodes.
    EarNode* head = allocNode();
    EarNode* last = head;
    if ((sum > 0) == clockwise) {
        for (rt::Int i = start; i < end; i++) last = insertNode(i, (*points)[i]->x, (*points)[i]->y, last);
    } else {
        for (rt::Int i = end - 1; i >= start; i--) last = insertNode(i, (*points)[i]->x, (*points)[i]->y, last);
    }
    EarNode* first = head->next;
    last->next = first;
    first->prev = last;
    return last;
}

}  // namespace gcore::earcut
