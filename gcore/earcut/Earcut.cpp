#include "gcore/earcut/Earcut.h"

#include <cmath>
#include <limits>

namespace gcore::earcut {

namespace {

// Twice the signed area of the corner p, q, r: negative for a left turn with y growing downward,
// which is how a convex corner of the outer ring turns.
rt::Float area(const EarNode* p, const EarNode* q, const EarNode* r) {
    return (q->y - p->y) * (r->x - q->x) - (q->x - p->x) * (r->y - q->y);
}

bool equals(const EarNode* a, const EarNode* b) { return a->x == b->x && a->y == b->y; }

// Points on an edge count as inside.
bool pointInTriangle(rt::Float ax, rt::Float ay, rt::Float bx, rt::Float by, rt::Float cx, rt::Float cy, rt::Float px,
                     rt::Float py) {
    return (cx - px) * (ay - py) - (ax - px) * (cy - py) >= 0 && (ax - px) * (by - py) - (bx - px) * (ay - py) >= 0 &&
           (bx - px) * (cy - py) - (cx - px) * (by - py) >= 0;
}

bool intersects(const EarNode* p1, const EarNode* q1, const EarNode* p2, const EarNode* q2) {
    return (area(p1, q1, p2) > 0) != (area(p1, q1, q2) > 0) && (area(p2, q2, p1) > 0) != (area(p2, q2, q1) > 0);
}

// Whether the diagonal a-b leaves a into the polygon's side of its corner.
bool locallyInside(const EarNode* a, const EarNode* b) {
    return area(a->prev, a, a->next) < 0 ? area(a, b, a->next) >= 0 && area(a, a->prev, b) >= 0
                                         : area(a, b, a->prev) < 0 || area(a, a->next, b) < 0;
}

// Whether the diagonal a-b crosses an edge of the ring that touches neither end.
bool intersectsPolygon(const EarNode* a, const EarNode* b) {
    const EarNode* p = a;
    do {
        if (p->i != a->i && p->next->i != a->i && p->i != b->i && p->next->i != b->i && intersects(p, p->next, a, b))
            return true;
        p = p->next;
    } while (p != a);
    return false;
}

// Whether the midpoint of a-b lies inside the ring: a horizontal ray crossing count.
bool middleInside(const EarNode* a, const EarNode* b) {
    const EarNode* p = a;
    bool inside = false;
    rt::Float mx = (a->x + b->x) / 2;
    rt::Float my = (a->y + b->y) / 2;
    do {
        if ((p->y > my) != (p->next->y > my) &&
            mx < p->x + (my - p->y) * (p->next->x - p->x) / (p->next->y - p->y))
            inside = !inside;
        p = p->next;
    } while (p != a);
    return inside;
}

bool isValidDiagonal(const EarNode* a, const EarNode* b) {
    if (equals(a, b)) return true;
    if (a->next->i == b->i || a->prev->i == b->i) return false;
    if (intersectsPolygon(a, b)) return false;
    return locallyInside(a, b) && locallyInside(b, a) && middleInside(a, b);
}

// Unlinks p from the ring and from the z-order list; p keeps its own links.
void removeNode(EarNode* p) {
    p->next->prev = p->prev;
    p->prev->next = p->next;
    if (p->prevZ != nullptr) p->prevZ->nextZ = p->nextZ;
    if (p->nextZ != nullptr) p->nextZ->prevZ = p->prevZ;
}

// A coordinate of the z-order frame, 0 .. 32767. A frame of no extent puts every node at 0.
rt::Int zCoordinate(rt::Float v) {
    if (!(v > 0)) return 0;
    if (v >= 32767) return 32767;
    return static_cast<rt::Int>(v);
}

rt::Int spreadBits(rt::Int v) {
    v = (v | (v << 8)) & 0x00FF00FF;
    v = (v | (v << 4)) & 0x0F0F0F0F;
    v = (v | (v << 2)) & 0x33333333;
    v = (v | (v << 1)) & 0x55555555;
    return v;
}

// Bottom-up merge sort of the z-order list by z; on equal z the node of the left run goes first.
EarNode* sortLinked(EarNode* list) {
    rt::Int inSize = 1;
    rt::Int numMerges;
    do {
        EarNode* p = list;
        list = nullptr;
        EarNode* tail = nullptr;
        numMerges = 0;
        while (p != nullptr) {
            numMerges++;
            EarNode* q = p;
            rt::Int pSize = 0;
            for (rt::Int i = 0; i < inSize; i++) {
                pSize++;
                q = q->nextZ;
                if (q == nullptr) break;
            }
            rt::Int qSize = inSize;
            while (pSize > 0 || (qSize > 0 && q != nullptr)) {
                EarNode* e;
                if (pSize != 0 && (qSize == 0 || q == nullptr || p->z <= q->z)) {
                    e = p;
                    p = p->nextZ;
                    pSize--;
                } else {
                    e = q;
                    q = q->nextZ;
                    qSize--;
                }
                if (tail != nullptr)
                    tail->nextZ = e;
                else
                    list = e;
                e->prevZ = tail;
                tail = e;
            }
            p = q;
        }
        tail->nextZ = nullptr;
        inSize *= 2;
    } while (numMerges > 1);
    return list;
}

}  // namespace

EarNode* Earcut::insertNode(rt::Int i, rt::Float x, rt::Float y, EarNode* last) {
    EarNode* p = allocNode();
    p->i = i;
    p->x = x;
    p->y = y;
    p->prev = last;
    last->next = p;
    return p;
}

EarNode* Earcut::eliminateHoles(rt::Array<EarNode*>* leftmosts, EarNode* outer) {
    // Left to right, so that each bridge sees the holes joined before it as part of the outline.
    leftmosts->sort([](EarNode* a, EarNode* b) { return a->x < b->x ? -1 : a->x > b->x ? 1 : 0; });
    for (EarNode* hole : *leftmosts) {
        // An outline with no area filters down to nothing: no hole can join it any more.
        if (outer == nullptr) break;
        eliminateHole(hole, outer);
        outer = filterPoints(outer, outer->next);
    }
    return outer;
}

void Earcut::eliminateHole(EarNode* hole, EarNode* outer) {
    // The nearest outer edge met by a ray from the hole's leftmost point toward -x.
    rt::Float hx = hole->x;
    rt::Float hy = hole->y;
    rt::Float qx = -std::numeric_limits<rt::Float>::infinity();
    EarNode* m = nullptr;
    EarNode* p = outer;
    do {
        if (hy <= p->y && hy >= p->next->y) {
            rt::Float x = p->x + (hy - p->y) * (p->next->x - p->x) / (p->next->y - p->y);
            if (x <= hx && x > qx) {
                qx = x;
                m = p->x < p->next->x ? p : p->next;
            }
        }
        p = p->next;
    } while (p != outer);
    if (m == nullptr) return;  // nothing to the left: the hole stays out of the result

    // A vertex inside the triangle between the hole point, the ray's hit and m may hide m from
    // the hole: take the visible one closest in angle to the ray.
    EarNode* stop = m;
    rt::Float best = std::numeric_limits<rt::Float>::infinity();
    p = m->next;
    while (p != stop) {
        if (hx >= p->x && p->x >= m->x &&
            pointInTriangle(hy < m->y ? hx : qx, hy, m->x, m->y, hy < m->y ? qx : hx, hy, p->x, p->y)) {
            rt::Float tan = std::fabs(hy - p->y) / (hx - p->x);
            if ((tan < best || (tan == best && p->x > m->x)) && locallyInside(p, hole)) {
                m = p;
                best = tan;
            }
        }
        p = p->next;
    }

    EarNode* c = splitPolygon(m, hole);
    filterPoints(c, c->next);
}

rt::Array<rt::Int>* Earcut::run(EarNode* ring, bool useIndex) {
    triangles = new rt::Array<rt::Int>();
    ring = filterPoints(ring);
    if (useIndex && ring != nullptr) {
        rt::Float maxX = ring->x;
        rt::Float maxY = ring->y;
        minX = ring->x;
        minY = ring->y;
        EarNode* p = ring->next;
        while (p != ring) {
            if (p->x < minX) minX = p->x;
            if (p->y < minY) minY = p->y;
            if (p->x > maxX) maxX = p->x;
            if (p->y > maxY) maxY = p->y;
            p = p->next;
        }
        size = maxX - minX > maxY - minY ? maxX - minX : maxY - minY;
        hasSize = true;
    } else {
        hasSize = false;
    }
    earcutLinked(ring, 0);
    rt::Array<rt::Int>* result = triangles;
    triangles = nullptr;
    releaseNodes();
    return result;
}

// Drops duplicate and collinear points from start up to end; none when nothing is left.
EarNode* Earcut::filterPoints(EarNode* start, EarNode* end) {
    if (start == nullptr) return nullptr;
    if (end == nullptr) end = start;
    EarNode* p = start;
    bool again;
    do {
        again = false;
        if (!p->steiner && (equals(p, p->next) || area(p->prev, p, p->next) == 0)) {
            EarNode* before = p->prev;
            EarNode* after = p->next;
            removeNode(p);
            if (before == after) return nullptr;
            p = end = before;
            again = true;
        } else {
            p = p->next;
        }
    } while (again || p != end);
    return end;
}

void Earcut::earcutLinked(EarNode* ear, rt::Int pass) {
    if (ear == nullptr) return;
    if (pass == 0 && hasSize) indexCurve(ear);
    EarNode* stop = ear;
    while (ear->prev != ear->next) {
        EarNode* prev = ear->prev;
        EarNode* next = ear->next;
        if (hasSize ? isEarHashed(ear) : isEar(ear)) {
            addTriangle(prev->i, ear->i, next->i);
            removeNode(ear);
            // Skipping the next corner leaves fewer slivers.
            ear = next->next;
            stop = next->next;
            continue;
        }
        ear = next;
        if (ear == stop) {
            if (pass == 0)
                earcutLinked(filterPoints(ear), 1);
            else if (pass == 1)
                earcutLinked(cureLocalIntersections(ear), 2);
            else if (pass == 2)
                splitEarcut(ear);
            break;
        }
    }
}

bool Earcut::isEar(EarNode* ear) const {
    const EarNode* a = ear->prev;
    const EarNode* b = ear;
    const EarNode* c = ear->next;
    if (area(a, b, c) >= 0) return false;  // reflex or flat
    for (const EarNode* p = c->next; p != a; p = p->next) {
        if (pointInTriangle(a->x, a->y, b->x, b->y, c->x, c->y, p->x, p->y) && area(p->prev, p, p->next) >= 0)
            return false;
    }
    return true;
}

bool Earcut::isEarHashed(EarNode* ear) const {
    const EarNode* a = ear->prev;
    const EarNode* b = ear;
    const EarNode* c = ear->next;
    if (area(a, b, c) >= 0) return false;
    rt::Float minTX = a->x < b->x ? (a->x < c->x ? a->x : c->x) : (b->x < c->x ? b->x : c->x);
    rt::Float minTY = a->y < b->y ? (a->y < c->y ? a->y : c->y) : (b->y < c->y ? b->y : c->y);
    rt::Float maxTX = a->x > b->x ? (a->x > c->x ? a->x : c->x) : (b->x > c->x ? b->x : c->x);
    rt::Float maxTY = a->y > b->y ? (a->y > c->y ? a->y : c->y) : (b->y > c->y ? b->y : c->y);
    // Every point of the triangle's box has a z-order between those of the box's corners.
    rt::Int minZ = zOrder(minTX, minTY);
    rt::Int maxZ = zOrder(maxTX, maxTY);
    for (const EarNode* p = ear->nextZ; p != nullptr && p->z <= maxZ; p = p->nextZ) {
        if (p != a && p != c && pointInTriangle(a->x, a->y, b->x, b->y, c->x, c->y, p->x, p->y) &&
            area(p->prev, p, p->next) >= 0)
            return false;
    }
    for (const EarNode* p = ear->prevZ; p != nullptr && p->z >= minZ; p = p->prevZ) {
        if (p != a && p != c && pointInTriangle(a->x, a->y, b->x, b->y, c->x, c->y, p->x, p->y) &&
            area(p->prev, p, p->next) >= 0)
            return false;
    }
    return true;
}

rt::Int Earcut::zOrder(rt::Float x, rt::Float y) const {
    rt::Int zx = zCoordinate((x - minX) * 32767 / size);
    rt::Int zy = zCoordinate((y - minY) * 32767 / size);
    return spreadBits(zx) | (spreadBits(zy) << 1);
}

void Earcut::indexCurve(EarNode* start) {
    EarNode* p = start;
    do {
        if (p->z < 0) p->z = zOrder(p->x, p->y);
        p->prevZ = p->prev;
        p->nextZ = p->next;
        p = p->next;
    } while (p != start);
    p->prevZ->nextZ = nullptr;
    p->prevZ = nullptr;
    sortLinked(p);
}

// Cuts off the small loops a self-intersecting outline makes where two edges cross right next
// to each other.
EarNode* Earcut::cureLocalIntersections(EarNode* start) {
    EarNode* p = start;
    for (;;) {
        EarNode* a = p->prev;
        EarNode* b = p->next->next;
        if (intersects(a, p, p->next, b) && locallyInside(a, b) && locallyInside(b, a)) {
            addTriangle(a->i, p->i, b->i);
            removeNode(p);
            removeNode(p->next);
            p = start = b;
            continue;
        }
        p = p->next;
        if (p == start) break;
    }
    return start;
}

// Splits the polygon in two along the first valid diagonal and triangulates each half.
void Earcut::splitEarcut(EarNode* start) {
    EarNode* a = start;
    do {
        for (EarNode* b = a->next->next; b != a->prev; b = b->next) {
            if (a->i != b->i && isValidDiagonal(a, b)) {
                EarNode* c = splitPolygon(a, b);
                a = filterPoints(a, a->next);
                c = filterPoints(c, c->next);
                earcutLinked(a, 0);
                earcutLinked(c, 0);
                return;
            }
        }
        a = a->next;
    } while (a != start);
}

// Links a to b and returns b's copy, which closes the other half: a -> b, a2 -> a's old next,
// b2 -> a2 and b's old previous -> b2.
EarNode* Earcut::splitPolygon(EarNode* a, EarNode* b) {
    EarNode* a2 = allocNode();
    a2->i = a->i;
    a2->x = a->x;
    a2->y = a->y;
    EarNode* b2 = allocNode();
    b2->i = b->i;
    b2->x = b->x;
    b2->y = b->y;
    EarNode* an = a->next;
    EarNode* bp = b->prev;
    a->next = b;
    b->prev = a;
    a2->next = an;
    an->prev = a2;
    b2->next = a2;
    a2->prev = b2;
    bp->next = b2;
    b2->prev = bp;
    return b2;
}

void Earcut::addTriangle(rt::Int a, rt::Int b, rt::Int c) {
    triangles->push(a);
    triangles->push(b);
    triangles->push(c);
}

EarNode* Earcut::allocNode() {
    EarNode* p = cache;
    if (p != nullptr) {
        cache = p->next;
    } else {
        p = new EarNode();
        p->allocNext = allocated;
        allocated = p;
    }
    p->i = -1;
    p->z = -1;
    p->steiner = false;
    p->next = p->prev = p->nextZ = p->prevZ = nullptr;
    p->x = 0;
    p->y = 0;
    return p;
}

// Hands every node used since the last return back to the free list. Free nodes always form the
// tail of the `allocated` list from `cache` on (a node is taken from the free list's head, and
// new nodes are made only once it is empty), so the used ones are the nodes before `cache`, and
// relinking them through `allocNext` joins them to the free list without visiting the rest.
void Earcut::releaseNodes() {
    for (EarNode* p = allocated; p != nullptr && p != cache; p = p->allocNext) p->next = p->allocNext;
    cache = allocated;
}

}  // namespace gcore::earcut
