#include "gcore/earcut/Earcut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>

using gcore::earcut::EarNode;
using gcore::earcut::Earcut;

namespace {

class Pt : public rt::Object {
public:
    Pt(double x, double y) : x(x), y(y) {}
    double x = 0;
    double y = 0;
};

using Points = rt::Array<Pt*>;
using Ints = rt::Array<rt::Int>;

struct XY {
    double x, y;
};

Points* pts(std::initializer_list<XY> xy) {
    Points* p = new Points();
    for (XY v : xy) p->push(new Pt(v.x, v.y));
    return p;
}

// A polygon and its holes as separate rings, flattened the way the triangulator takes them.
struct Shape {
    Points* points = new Points();
    Ints* holes = new Ints();
    rt::Array<rt::Int>* ringStarts = new rt::Array<rt::Int>();  // outer first, then each hole

    void ring(Points* r) {
        if (points->length() > 0) holes->push(points->length());
        ringStarts->push(points->length());
        for (Pt* p : *r) points->push(p);
    }
    rt::Int ringEnd(rt::Int k) const {
        return k + 1 < ringStarts->length() ? (*ringStarts)[k + 1] : points->length();
    }
};

double signedArea(const Points* p, rt::Int start, rt::Int end) {
    double s = 0;
    for (rt::Int i = start, j = end - 1; i < end; j = i++) s += ((*p)[j]->x - (*p)[i]->x) * ((*p)[i]->y + (*p)[j]->y);
    return s / 2;
}

double shapeArea(const Shape& s) {
    double a = std::fabs(signedArea(s.points, 0, s.ringEnd(0)));
    for (rt::Int k = 1; k < s.ringStarts->length(); k++)
        a -= std::fabs(signedArea(s.points, (*s.ringStarts)[k], s.ringEnd(k)));
    return a;
}

double cross(const Pt* a, const Pt* b, double px, double py) {
    return (b->x - a->x) * (py - a->y) - (b->y - a->y) * (px - a->x);
}

double triangleArea(const Points* p, const Ints* t, rt::Int k) {
    const Pt* a = (*p)[(*t)[k]];
    return cross(a, (*p)[(*t)[k + 1]], (*p)[(*t)[k + 2]]->x, (*p)[(*t)[k + 2]]->y) / 2;
}

// Even-odd rule over every ring; -1 when the point is too close to an edge to tell.
rt::Int insideShape(const Shape& s, double px, double py) {
    bool inside = false;
    for (rt::Int k = 0; k < s.ringStarts->length(); k++) {
        rt::Int start = (*s.ringStarts)[k], end = s.ringEnd(k);
        for (rt::Int i = start, j = end - 1; i < end; j = i++) {
            const Pt* a = (*s.points)[j];
            const Pt* b = (*s.points)[i];
            double len = std::hypot(b->x - a->x, b->y - a->y);
            double t = len == 0 ? 0 : ((px - a->x) * (b->x - a->x) + (py - a->y) * (b->y - a->y)) / (len * len);
            t = t < 0 ? 0 : t > 1 ? 1 : t;
            if (std::hypot(a->x + t * (b->x - a->x) - px, a->y + t * (b->y - a->y) - py) < 1e-7) return -1;
            if ((a->y > py) != (b->y > py) && px < a->x + (py - a->y) * (b->x - a->x) / (b->y - a->y)) inside = !inside;
        }
    }
    return inside ? 1 : 0;
}

// How many triangles hold the point strictly inside; -1 when it lies on a triangle's edge.
rt::Int coverCount(const Points* p, const Ints* t, double px, double py) {
    rt::Int count = 0;
    for (rt::Int k = 0; k < t->length(); k += 3) {
        const Pt* a = (*p)[(*t)[k]];
        const Pt* b = (*p)[(*t)[k + 1]];
        const Pt* c = (*p)[(*t)[k + 2]];
        double d1 = cross(a, b, px, py), d2 = cross(b, c, px, py), d3 = cross(c, a, px, py);
        if (std::fabs(d1) < 1e-9 || std::fabs(d2) < 1e-9 || std::fabs(d3) < 1e-9) {
            if ((d1 >= -1e-9 && d2 >= -1e-9 && d3 >= -1e-9) || (d1 <= 1e-9 && d2 <= 1e-9 && d3 <= 1e-9)) return -1;
            continue;
        }
        if ((d1 > 0) == (d2 > 0) && (d2 > 0) == (d3 > 0)) count++;
    }
    return count;
}

struct Check {
    bool nonDegenerate = true;  // no triangle of zero area may come out
    bool coverage = true;       // every inside sample covered once, every outside sample not at all
};

// The properties every triangulation of a simple polygon must have: valid indices, triangles that
// add up to the polygon's area, and (sampled on a grid) cover its inside exactly once.
void expectSoundTriangulation(const Shape& s, const Ints* t, const char* name, Check check = {}) {
    ASSERT_EQ(t->length() % 3, 0) << name;
    rt::Int n = s.points->length();
    for (rt::Int v : *t) ASSERT_TRUE(v >= 0 && v < n) << name << ": index " << v;
    double sum = 0;
    for (rt::Int k = 0; k < t->length(); k += 3) {
        double a = triangleArea(s.points, t, k);
        sum += std::fabs(a);
        if (check.nonDegenerate) {
            EXPECT_NE(a, 0) << name << ": triangle " << k / 3 << " is flat";
        }
    }
    double expected = shapeArea(s);
    EXPECT_NEAR(sum, expected, 1e-9 * (1 + expected)) << name;
    if (!check.coverage) return;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const Pt* p : *s.points) {
        x0 = std::fmin(x0, p->x), y0 = std::fmin(y0, p->y), x1 = std::fmax(x1, p->x), y1 = std::fmax(y1, p->y);
    }
    constexpr int GRID = 37;
    for (int gy = 0; gy < GRID; gy++) {
        for (int gx = 0; gx < GRID; gx++) {
            double px = x0 + (x1 - x0) * (gx + 0.5123) / GRID;
            double py = y0 + (y1 - y0) * (gy + 0.4871) / GRID;
            rt::Int in = insideShape(s, px, py);
            rt::Int covered = coverCount(s.points, t, px, py);
            if (in < 0 || covered < 0) continue;
            ASSERT_EQ(covered, in) << name << ": sample (" << px << ", " << py << ")";
        }
    }
}

Points* regular(double cx, double cy, double r, rt::Int n, bool clockwise = true) {
    Points* p = new Points();
    for (rt::Int k = 0; k < n; k++) {
        double a = 2 * M_PI * k / n * (clockwise ? 1 : -1);
        p->push(new Pt(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
    return p;
}

Points* star(double cx, double cy, double r0, double r1, rt::Int n) {
    Points* p = new Points();
    for (rt::Int k = 0; k < n; k++) {
        double a = 2 * M_PI * k / n;
        double r = k % 2 == 0 ? r0 : r1;
        p->push(new Pt(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
    return p;
}

// A comb: a bar along the bottom with `teeth` narrow teeth rising from it, every corner reflex or
// convex in turn, which keeps the ear search busy.
Points* comb(rt::Int teeth) {
    Points* p = new Points();
    p->push(new Pt(0, 0));
    for (rt::Int k = 0; k < teeth; k++) {
        p->push(new Pt(k * 4 + 1, 0));
        p->push(new Pt(k * 4 + 1, -40 - (k % 5)));
        p->push(new Pt(k * 4 + 3, -40 - (k % 7)));
        p->push(new Pt(k * 4 + 3, 0));
    }
    p->push(new Pt(teeth * 4 + 4, 0));
    p->push(new Pt(teeth * 4 + 4, 10));
    p->push(new Pt(0, 10));
    return p;
}

Shape single(Points* outer) {
    Shape s;
    s.ring(outer);
    return s;
}

Shape withHoles(Points* outer, std::initializer_list<Points*> holes) {
    Shape s;
    s.ring(outer);
    for (Points* h : holes) s.ring(h);
    return s;
}

Points* reversed(Points* p) {
    Points* r = p->copy();
    r->reverse();
    return r;
}

bool onSegment(const Pt* a, const Pt* b, const Pt* p) {
    return std::fmin(a->x, b->x) <= p->x && p->x <= std::fmax(a->x, b->x) && std::fmin(a->y, b->y) <= p->y &&
           p->y <= std::fmax(a->y, b->y);
}

// Whether two segments cross or touch.
bool segmentsMeet(const Pt* a, const Pt* b, const Pt* c, const Pt* d) {
    double d1 = cross(a, b, c->x, c->y), d2 = cross(a, b, d->x, d->y);
    double d3 = cross(c, d, a->x, a->y), d4 = cross(c, d, b->x, b->y);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && onSegment(a, b, c)) || (d2 == 0 && onSegment(a, b, d)) || (d3 == 0 && onSegment(c, d, a)) ||
           (d4 == 0 && onSegment(c, d, b));
}

// Whether two edges of the ring that are not neighbours meet.
bool selfIntersects(const Points* r) {
    rt::Int n = r->length();
    for (rt::Int i = 0; i < n; i++)
        for (rt::Int j = i + 2; j < n; j++) {
            if (i == 0 && j == n - 1) continue;
            if (segmentsMeet((*r)[i], (*r)[(i + 1) % n], (*r)[j], (*r)[(j + 1) % n])) return true;
        }
    return false;
}

// A small generator of its own, so that the cases do not depend on other tests' draws.
class Lcg {
public:
    explicit Lcg(std::uint64_t seed) : state(seed) {}
    double rand() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    }
    rt::Int random(rt::Int n) { return static_cast<rt::Int>(rand() * n); }

private:
    std::uint64_t state;
};

// The triangles as a sorted list of (smallest index first) triples: the same cut of a polygon
// started from another corner compares equal.
Ints* canonical(const Ints* t) {
    rt::Array<std::int64_t>* keys = new rt::Array<std::int64_t>();
    for (rt::Int k = 0; k < t->length(); k += 3) {
        rt::Int a = (*t)[k], b = (*t)[k + 1], c = (*t)[k + 2];
        while (a > b || a > c) {
            rt::Int x = a;
            a = b, b = c, c = x;
        }
        keys->push((static_cast<std::int64_t>(a) << 40) | (static_cast<std::int64_t>(b) << 20) | c);
    }
    keys->sort([](std::int64_t x, std::int64_t y) { return x < y ? -1 : x > y ? 1 : 0; });
    Ints* out = new Ints();
    for (std::int64_t key : *keys) {
        out->push(static_cast<rt::Int>(key >> 40));
        out->push(static_cast<rt::Int>((key >> 20) & 0xFFFFF));
        out->push(static_cast<rt::Int>(key & 0xFFFFF));
    }
    return out;
}

void expectSameTriangles(const Ints* got, const Ints* want, const char* name) {
    Ints* a = canonical(got);
    Ints* b = canonical(want);
    ASSERT_EQ(a->length(), b->length()) << name;
    for (rt::Int k = 0; k < a->length(); k++) ASSERT_EQ((*a)[k], (*b)[k]) << name << ": value " << k;
}

rt::Int poolSize(const Earcut* e) {
    rt::Int n = 0;
    for (const EarNode* p = e->allocated; p != nullptr; p = p->allocNext) n++;
    return n;
}

}  // namespace

TEST(gcore_earcut_Earcut, SquaresAndTheLShapeGiveNMinusTwoTrianglesInTheirOwnIndices) {
    struct Case {
        const char* name;
        Points* points;
    };
    Points* square = pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Points* lShape = pts({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
    for (Case c : {Case{"square", square}, Case{"square the other way", reversed(square)}, Case{"L", lShape},
                   Case{"L the other way", reversed(lShape)}, Case{"triangle", pts({{0, 0}, {5, 8}, {9, 1}})}}) {
        Earcut e;
        Ints* t = e.triangulate(c.points);
        rt::Int n = c.points->length();
        EXPECT_EQ(t->length(), 3 * (n - 2)) << c.name;
        for (rt::Int v = 0; v < n; v++) EXPECT_TRUE(t->contains(v)) << c.name << ": vertex " << v << " unused";
        expectSoundTriangulation(single(c.points), t, c.name);
    }
}

TEST(gcore_earcut_Earcut, DuplicateAndCollinearPointsGiveNoFlatTriangle) {
    struct Case {
        const char* name;
        Points* points;
    };
    for (Case c : {
             Case{"repeated corner", pts({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}})},
             Case{"repeated first point at the end", pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})},
             Case{"collinear on an edge", pts({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}})},
             Case{"collinear everywhere", pts({{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}})},
             Case{"L with midpoints", pts({{0, 0}, {10, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}, {0, 10}})},
             Case{"spike back over an edge", pts({{0, 0}, {10, 0}, {10, 10}, {10, 5}, {10, 10}, {0, 10}})},
         }) {
        Earcut e;
        Ints* t = e.triangulate(c.points);
        EXPECT_LE(t->length(), 3 * (c.points->length() - 2)) << c.name;
        EXPECT_GT(t->length(), 0) << c.name;
        expectSoundTriangulation(single(c.points), t, c.name);
    }
}

TEST(gcore_earcut_Earcut, NothingToCutGivesNoTriangle) {
    Earcut e;
    EXPECT_EQ(e.triangulate(new Points())->length(), 0);
    EXPECT_EQ(e.triangulate(pts({{1, 1}}))->length(), 0);
    EXPECT_EQ(e.triangulate(pts({{1, 1}, {4, 2}}))->length(), 0);
    // Fewer than three points before the first hole.
    EXPECT_EQ(e.triangulate(pts({{0, 0}, {10, 0}, {1, 1}, {2, 1}, {2, 2}}), Ints::of({2}))->length(), 0);
    // No area at all: every point is dropped as collinear or repeated.
    EXPECT_EQ(e.triangulate(pts({{0, 0}, {5, 5}, {10, 10}, {2, 2}}))->length(), 0);
    EXPECT_EQ(e.triangulate(pts({{3, 3}, {3, 3}, {3, 3}}))->length(), 0);
    EXPECT_EQ(e.triangles, nullptr);  // set only during a call
}

TEST(gcore_earcut_Earcut, ConcaveShapesAreCoveredOnce) {
    struct Case {
        const char* name;
        Points* points;
        rt::Int triangles;
    };
    Points* arrow = pts({{0, 0}, {10, 5}, {0, 10}, {4, 5}});
    Points* zigzag = pts({{0, 0}, {10, 0}, {10, 10}, {8, 3}, {6, 10}, {4, 3}, {2, 10}, {0, 3}});
    for (Case c : {Case{"arrow", arrow, 2}, Case{"arrow the other way", reversed(arrow), 2},
                   Case{"zigzag", zigzag, 6}, Case{"star of 10", star(0, 0, 10, 4, 10), 8},
                   Case{"comb of 12 teeth", comb(12), 50}, Case{"small circle", regular(5, 5, 3, 40), 38}}) {
        Earcut e;
        Ints* t = e.triangulate(c.points);
        EXPECT_EQ(t->length() / 3, c.triangles) << c.name;
        expectSoundTriangulation(single(c.points), t, c.name);
    }
}

TEST(gcore_earcut_Earcut, LargePolygonsTakeTheZOrderPathAndStaySound) {
    struct Case {
        const char* name;
        Points* points;
        rt::Int triangles;
    };
    for (Case c : {Case{"star of 100", star(0, 0, 100, 40, 100), 98}, Case{"circle of 81", regular(0, 0, 50, 81), 79},
                   Case{"comb of 400 teeth", comb(400), 1602}, Case{"star of 3000", star(0, 0, 1000, 900, 3000), 2998}}) {
        Earcut e;
        Ints* t = e.triangulate(c.points);
        EXPECT_TRUE(e.hasSize) << c.name;
        EXPECT_EQ(t->length() / 3, c.triangles) << c.name;
        expectSoundTriangulation(single(c.points), t, c.name);
    }
    // A polygon of 80 points is below the index's threshold.
    Earcut e;
    e.triangulate(regular(0, 0, 50, 80));
    EXPECT_FALSE(e.hasSize);
}

TEST(gcore_earcut_Earcut, TheZOrderIndexGivesTheSameTrianglesAsTheFullSearch) {
    // The same star below and above the threshold: below it as 80 points, above it with a hole
    // far away that no bridge reaches, which only adds points to the total.
    Points* s = star(0, 0, 100, 40, 80);
    Earcut plain;
    Ints* without = plain.triangulate(s);
    EXPECT_FALSE(plain.hasSize);
    Shape padded = withHoles(s, {regular(5000, 5000, 1, 3)});
    Earcut indexed;
    Ints* with = indexed.triangulate(padded.points, padded.holes);
    EXPECT_TRUE(indexed.hasSize);
    ASSERT_EQ(without->length(), 78 * 3);
    expectSameTriangles(with, without, "star of 80");
}

TEST(gcore_earcut_Earcut, HolesAreLeftUncovered) {
    struct Case {
        const char* name;
        Shape shape;
        Check check;
    };
    Points* box = pts({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    Case cases[] = {
        {"square hole", withHoles(box, {pts({{20, 20}, {80, 20}, {80, 80}, {20, 80}})}), {}},
        {"square hole wound the other way", withHoles(box, {pts({{20, 20}, {20, 80}, {80, 80}, {80, 20}})}), {}},
        {"hole level with outer corners", withHoles(box, {pts({{10, 0.5}, {30, 0.5}, {30, 99.5}, {10, 99.5}})}), {}},
        {"two holes side by side",
         withHoles(box, {pts({{10, 10}, {40, 10}, {40, 90}, {10, 90}}), pts({{60, 10}, {90, 10}, {90, 90}, {60, 90}})}),
         {}},
        {"holes on one row", withHoles(box, {regular(20, 50, 8, 6), regular(50, 50, 8, 7), regular(80, 50, 8, 5)}), {}},
        {"holes on one column", withHoles(box, {regular(50, 20, 8, 6), regular(50, 50, 8, 6), regular(50, 80, 8, 6)}), {}},
        {"hole in a concave outline", withHoles(comb(10), {pts({{2, 2}, {30, 2}, {30, 8}, {2, 8}})}), {}},
        {"hole in an L", withHoles(pts({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}),
                                   {pts({{12, 3}, {17, 3}, {17, 7}, {12, 7}})}), {}},
        {"triangle hole with collinear points",
         withHoles(box, {pts({{30, 30}, {50, 30}, {70, 30}, {50, 60}})}), {}},
        // A lone point splits the polygon there but leaves no gap.
        {"one-point hole", withHoles(box, {pts({{50, 50}})}), {}},
        {"hole ring of two points", withHoles(box, {pts({{40, 50}, {60, 50}})}), {}},
        {"many small holes", withHoles(regular(0, 0, 500, 64),
                                       {regular(-200, -200, 30, 8), regular(0, -200, 30, 9), regular(200, -200, 30, 10),
                                        regular(-200, 0, 30, 11), regular(0, 0, 30, 12), regular(200, 0, 30, 13),
                                        regular(-200, 200, 30, 14), regular(0, 200, 30, 15), regular(200, 200, 30, 16)}),
         {}},
    };
    for (Case& c : cases) {
        Earcut e;
        Ints* t = e.triangulate(c.shape.points, c.shape.holes);
        expectSoundTriangulation(c.shape, t, c.name, c.check);
    }
}

TEST(gcore_earcut_Earcut, AHoleNoBridgeReachesStaysOutOfTheResult) {
    // Holes to the left of or below the whole outline: the ray from their leftmost point meets
    // no edge. The outline is cut as if they were not there.
    Points* box = pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Earcut e;
    Ints* plain = e.triangulate(box);
    ASSERT_EQ(plain->length(), 6);
    for (Points* hole : {pts({{-30, 2}, {-20, 2}, {-20, 5}}), pts({{3, 50}, {6, 50}, {6, 60}})}) {
        Shape s = withHoles(box, {hole});
        Ints* t = e.triangulate(s.points, s.holes);
        ASSERT_EQ(t->length(), 6);
        for (rt::Int v : *t) EXPECT_LT(v, 4);
        expectSoundTriangulation(single(box), t, "unreachable hole");
    }
}

TEST(gcore_earcut_Earcut, AnEmptyHoleIsLeftOut) {
    // Two equal starts, or a start at the end of the points, name a hole of no points.
    Points* box = pts({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {20, 20}, {80, 20}, {80, 80}, {20, 80}});
    Earcut e;
    Ints* expected = e.triangulate(box, Ints::of({4}));
    for (Ints* holes : {Ints::of({4, 4}), Ints::of({4, 8}), Ints::of({4, 8, 8})}) {
        Ints* t = e.triangulate(box, holes);
        ASSERT_EQ(t->length(), expected->length());
        for (rt::Int k = 0; k < t->length(); k++) EXPECT_EQ((*t)[k], (*expected)[k]);
    }
}

TEST(gcore_earcut_Earcut, SelfIntersectingOutlinesStillGiveValidIndices) {
    struct Case {
        const char* name;
        Points* points;
    };
    for (Case c : {Case{"bow tie", pts({{0, 0}, {10, 10}, {10, 0}, {0, 10}})},
                   Case{"figure of eight", pts({{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}, {0, 10}})},
                   Case{"crossing loop", pts({{0, 0}, {20, 0}, {20, 20}, {8, 20}, {12, -4}, {14, 16}, {0, 16}})},
                   Case{"pentagram", pts({{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}})}}) {
        Earcut e;
        Ints* t = e.triangulate(c.points);
        EXPECT_EQ(t->length() % 3, 0) << c.name;
        EXPECT_GT(t->length(), 0) << c.name;
        for (rt::Int v : *t) EXPECT_TRUE(v >= 0 && v < c.points->length()) << c.name;
    }
}

TEST(gcore_earcut_Earcut, NodesAreReusedFromOneCallToTheNext) {
    // A warm instance makes no node, and a pool left by a large polygon serves small ones (and
    // back) with the same triangles a fresh instance gives.
    Points* big = comb(60);
    Points* small = pts({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
    Shape holed = withHoles(regular(0, 0, 100, 30), {regular(0, 0, 20, 6), regular(50, 0, 10, 5)});
    Earcut fresh;
    Ints* bigAlone = fresh.triangulate(big);
    Earcut fresh2;
    Ints* smallAlone = fresh2.triangulate(small);
    Earcut fresh3;
    Ints* holedAlone = fresh3.triangulate(holed.points, holed.holes);

    Earcut shared;
    EXPECT_EQ(poolSize(&shared), 0);
    shared.triangulate(big);
    rt::Int warm = poolSize(&shared);
    EXPECT_GT(warm, big->length());
    for (int round = 0; round < 3; round++) {
        Ints* a = shared.triangulate(small);
        Ints* b = shared.triangulate(big);
        Ints* c = shared.triangulate(holed.points, holed.holes);
        for (auto [got, want] : {std::pair{a, smallAlone}, std::pair{b, bigAlone}, std::pair{c, holedAlone}}) {
            ASSERT_EQ(got->length(), want->length()) << round;
            for (rt::Int k = 0; k < got->length(); k++) ASSERT_EQ((*got)[k], (*want)[k]) << round;
        }
        EXPECT_EQ(poolSize(&shared), warm) << round;
    }
    // Every node made is free between calls.
    rt::Int free = 0;
    for (const EarNode* p = shared.cache; p != nullptr; p = p->next) free++;
    EXPECT_EQ(free, warm);
}

TEST(gcore_earcut_Earcut, RandomPolygonsWithHolesAreCoveredOnce) {
    // Star-shaped outlines around the origin with holes in separate cells of a grid inside their
    // kernel, on whole coordinates so that repeated and collinear points come up often.
    Lcg rnd(1234);
    for (int round = 0; round < 300; round++) {
        Shape s;
        rt::Int n = 16 + rnd.random(round % 3 == 0 ? 150 : 20);
        Points* outer = new Points();
        for (rt::Int k = 0; k < n; k++) {
            double a = 2 * M_PI * (k + rnd.rand() * 0.9) / n;
            double r = 60 + rnd.random(41);
            outer->push(new Pt(std::round(r * std::cos(a)), std::round(r * std::sin(a))));
        }
        if (selfIntersects(outer)) continue;  // rounding can fold two close corners over each other
        if (round % 2 == 1) outer->reverse();
        s.ring(outer);
        // Cells of 20 x 20 between -40 and 40, holes within 38 of both axes (under 54 from the
        // centre): at least 16 corners at 60 or more, never more than 43 degrees apart, keep the
        // outline over 55 from the centre.
        for (rt::Int cell = 0; cell < 16; cell++) {
            if (rnd.random(3) != 0) continue;
            double cx = -40 + (cell % 4) * 20, cy = -40 + (cell / 4) * 20;
            rt::Int kind = rnd.random(4);
            Points* h = new Points();
            if (kind == 0) {
                h->push(new Pt(cx + 10, cy + 10));
            } else if (kind == 1) {
                h->push(new Pt(cx + 2, cy + 2));
                h->push(new Pt(cx + 18, cy + 2));
                h->push(new Pt(cx + 18, cy + 18));
                h->push(new Pt(cx + 2, cy + 18));
            } else {
                rt::Int m = 3 + rnd.random(6);
                for (rt::Int k = 0; k < m; k++) {
                    double a = 2 * M_PI * k / m;
                    h->push(new Pt(std::round(cx + 10 + 8 * std::cos(a)), std::round(cy + 10 + 8 * std::sin(a))));
                }
                if (kind == 3) h->reverse();
            }
            s.ring(h);
        }
        Earcut e;
        Ints* t = e.triangulate(s.points, s.holes);
        SCOPED_TRACE(round);
        expectSoundTriangulation(s, t, "random polygon", Check{false, true});
        if (::testing::Test::HasFailure()) return;
    }
}


TEST(gcore_earcut_Earcut, AnOutlineWithNoAreaLeavesItsHolesOut) {
    // The outline filters down to nothing before the last hole is joined; the holes that follow
    // have nothing to join.
    Earcut e;
    Points* p = pts({{0, 0}, {10, 0}, {5, 0}, {1, 1}, {2, 1}, {2, 2}, {4, 1}, {5, 1}, {5, 2}});
    EXPECT_EQ(e.triangulate(p, Ints::of({3, 6}))->length(), 0);
    // A spike out and back, with holes of every size after it.
    p = pts({{0, 1}, {4, 1}, {0, 1}, {3, 4}, {2, 1}, {0, 1}, {0, 4}, {4, 3}, {3, 2}, {4, 2}, {4, 1}, {1, 2}, {1, 4}});
    EXPECT_EQ(e.triangulate(p, Ints::of({4, 7, 11}))->length(), 0);
    // The instance is still sound afterwards.
    Points* box = pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    expectSoundTriangulation(single(box), e.triangulate(box), "box after");
}

TEST(gcore_earcut_Earcut, ArbitraryPointSoupsGiveValidIndicesAndEnd) {
    // Anything at all, on a small grid so that points repeat and line up: self-crossing rings,
    // spikes, holes outside the outline or over it, holes of any size and the z-order path. The
    // triangles of such input mean little; what matters is that every call ends, with indices
    // into the points, and leaves the shared pool fit for the next call.
    Lcg rnd(5);
    Earcut shared;
    for (int round = 0; round < 20000; round++) {
        rt::Int n = rnd.random(round % 10 == 0 ? 200 : 20);
        rt::Int range = 2 + rnd.random(round % 3 == 0 ? 6 : 60);
        Points* p = new Points();
        for (rt::Int k = 0; k < n; k++) p->push(new Pt(rnd.random(range), rnd.random(range)));
        Ints* holes = new Ints();
        rt::Int at = 0;
        for (rt::Int k = rnd.random(4); k > 0; k--) {
            at += rnd.random(6);
            holes->push(at > n ? n : at);
        }
        Ints* t = shared.triangulate(p, holes);
        ASSERT_EQ(t->length() % 3, 0) << round;
        for (rt::Int v : *t) ASSERT_TRUE(v >= 0 && v < n) << round;
    }
    Points* box = pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    expectSoundTriangulation(single(box), shared.triangulate(box), "box after");
}

namespace {

// A rectangle's outline on whole coordinates with some of the points along its edges kept, which
// puts collinear points everywhere and bridges along the edges of the other rings.
Points* gridRect(Lcg& rnd, rt::Int x0, rt::Int y0, rt::Int x1, rt::Int y1, double keep) {
    Points* r = new Points();
    rt::Int corners[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    for (int e = 0; e < 4; e++) {
        rt::Int ax = corners[e][0], ay = corners[e][1], bx = corners[e + 1][0], by = corners[e + 1][1];
        rt::Int steps = std::abs(bx - ax) + std::abs(by - ay);
        rt::Int dx = (bx > ax) - (bx < ax), dy = (by > ay) - (by < ay);
        for (rt::Int k = 0; k < steps; k++)
            if (k == 0 || rnd.rand() < keep) r->push(new Pt(ax + dx * k, ay + dy * k));
    }
    if (rnd.random(2) == 0) r->reverse();
    Points* rotated = new Points();
    rt::Int start = rnd.random(r->length());
    for (rt::Int k = 0; k < r->length(); k++) rotated->push((*r)[(k + start) % r->length()]);
    return rotated;
}

}  // namespace

TEST(gcore_earcut_Earcut, RectangularHolesOnAGridAreCoveredOnce) {
    // Up to seven rectangles, a cell apart at least, inside a rectangle: their leftmost points
    // share rows with outline corners and with each other, and bridges run along edges.
    Lcg rnd(99);
    for (int round = 0; round < 1000; round++) {
        rt::Int w = 6 + rnd.random(20), h = 6 + rnd.random(20);
        Shape s;
        s.ring(gridRect(rnd, 0, 0, w, h, 0.3));
        bool used[32][32] = {};
        for (rt::Int k = rnd.random(8); k > 0; k--) {
            rt::Int hw = 1 + rnd.random(4), hh = 1 + rnd.random(4);
            rt::Int x = 1 + rnd.random(w - 1), y = 1 + rnd.random(h - 1);
            if (x + hw > w - 1 || y + hh > h - 1) continue;
            bool free = true;
            for (rt::Int i = x - 1; i <= x + hw; i++)
                for (rt::Int j = y - 1; j <= y + hh; j++) free = free && !used[i][j];
            if (!free) continue;
            for (rt::Int i = x; i <= x + hw; i++)
                for (rt::Int j = y; j <= y + hh; j++) used[i][j] = true;
            s.ring(gridRect(rnd, x, y, x + hw, y + hh, 0.4));
        }
        Earcut e;
        Ints* t = e.triangulate(s.points, s.holes);
        SCOPED_TRACE(round);
        expectSoundTriangulation(s, t, "grid", Check{false, true});
        if (::testing::Test::HasFailure()) return;
    }
}
