// Voronoi diagrams: the small layouts whose answer is known, and properties every diagram must
// have (each site inside its own cell, shared edges on the bisector, cells tiling the box) over
// random and degenerate site sets.
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "g2d/col/Bounds.h"
#include "g2d/col/Cell.h"
#include "g2d/col/Diagram.h"
#include "g2d/col/Edge.h"
#include "g2d/col/Halfedge.h"
#include "g2d/col/Point.h"
#include "g2d/col/Voronoi.h"
#include "g2d/col/_Voronoi/RBTree.h"
#include "support/Errors.h"

using namespace g2d::col;

namespace {

Bounds* box(double x0, double y0, double x1, double y1) {
    auto* b = new Bounds();
    b->xMin = x0;
    b->yMin = y0;
    b->xMax = x1;
    b->yMax = y1;
    return b;
}

rt::Array<Point*>* sites(std::initializer_list<std::pair<double, double>> xy) {
    auto* a = new rt::Array<Point*>();
    for (auto [x, y] : xy) a->push(new Point(x, y));
    return a;
}

Cell* cellOf(Diagram* d, Point* site) {
    for (Cell* c : *d->deziz)
        if (c->point == site) return c;
    return nullptr;
}

bool near(const Point* p, double x, double y, double tol = 1e-7) {
    return std::abs(p->x - x) < tol && std::abs(p->y - y) < tol;
}

// Signed area of the cell's polygon (its half-edges' start points, in order).
double area(Cell* c) {
    double a = 0;
    rt::Int n = c->halfedges->length();
    for (rt::Int i = 0; i < n; i++) {
        Point* p = (*c->halfedges)[i]->getStartpoint();
        Point* q = (*c->halfedges)[(i + 1) % n]->getStartpoint();
        a += p->x * q->y - q->x * p->y;
    }
    return -a / 2;  // counter-clockwise on screen (y down) is positive
}

double dist2(const Point* a, double x, double y) { return (a->x - x) * (a->x - x) + (a->y - y) * (a->y - y); }

// Everything a diagram of distinct sites inside the box must satisfy. Returns the first
// broken property, empty when all hold.
std::string checkDiagram(Diagram* d, rt::Array<Point*>* pts, Bounds* b, double tol) {
    rt::Int n = pts->length();
    if (d->deziz->length() != n) return "one cell per distinct site";
    double total = 0;
    for (Cell* c : *d->deziz) {
        if ((*d->deziz)[c->id] != c) return "cell id is its index";
        rt::Int m = c->halfedges->length();
        if (n > 1 && m < 2) return "a cell of a multi-site diagram is closed";
        for (rt::Int i = 0; i < m; i++) {
            Halfedge* h = (*c->halfedges)[i];
            if (h->point != c->point) return "a half-edge belongs to its cell's site";
            Point* end = h->getEndpoint();
            Point* next = (*c->halfedges)[(i + 1) % m]->getStartpoint();
            if (!near(end, next->x, next->y, tol)) return "the boundary is a closed loop";
            Point* s = h->getStartpoint();
            if (s->x < b->xMin - tol || s->x > b->xMax + tol || s->y < b->yMin - tol || s->y > b->yMax + tol)
                return "corners lie in the box";
        }
        if (n > 1) {
            if (c->pointIntersection(c->point->x, c->point->y) != 1) return "a site is inside its own cell";
            double a = area(c);
            if (a <= 0) return "the boundary turns one way with positive area";
            total += a;
        }
    }
    double boxArea = (b->xMax - b->xMin) * (b->yMax - b->yMin);
    if (n > 1 && std::abs(total - boxArea) > tol * boxArea) return "the cells tile the box";
    for (rt::Int j = 0; j < d->edges->length(); j++) {
        Edge* e = (*d->edges)[j];
        if (e->id != j) return "edge id is its index";
        if (!e->va || !e->vb) return "every edge has both end points";
        if (e->lCell != cellOf(d, e->lPoint)) return "left cell is the left site's";
        if (!e->rPoint) {
            if (e->rCell) return "a border edge has no right cell";
            continue;
        }
        if (e->rCell != cellOf(d, e->rPoint)) return "right cell is the right site's";
        // Both neighbours list the edge, and it lies on their bisector with no site nearer.
        bool inL = false, inR = false;
        for (Halfedge* h : *e->lCell->halfedges) inL |= h->edge == e;
        for (Halfedge* h : *e->rCell->halfedges) inR |= h->edge == e;
        if (!inL || !inR) return "neighbouring cells share the edge";
        for (Point* v : {e->va, e->vb}) {
            double dl = std::sqrt(dist2(e->lPoint, v->x, v->y)), dr = std::sqrt(dist2(e->rPoint, v->x, v->y));
            if (std::abs(dl - dr) > tol * (1 + dl)) return "an edge lies on its sites' bisector";
        }
        double mx = (e->va->x + e->vb->x) / 2, my = (e->va->y + e->vb->y) / 2;
        double dm = dist2(e->lPoint, mx, my);
        for (Point* p : *pts)
            if (dist2(p, mx, my) < dm * (1 - 1e-9) - tol) return "no site is nearer to an edge than its own two";
    }
    return "";
}

// Random points: each belongs to the cell of its nearest site and to no other.
std::string checkMembership(Diagram* d, rt::Array<Point*>* pts, Bounds* b, std::mt19937& rng) {
    std::uniform_real_distribution<double> ux(b->xMin, b->xMax), uy(b->yMin, b->yMax);
    for (int k = 0; k < 200; k++) {
        double x = ux(rng), y = uy(rng);
        Point* best = nullptr;
        double bd = 1e300, second = 1e300;
        for (Point* p : *pts) {
            double dd = dist2(p, x, y);
            if (dd < bd) {
                second = bd;
                bd = dd;
                best = p;
            } else if (dd < second) {
                second = dd;
            }
        }
        if (second - bd < 1e-6) continue;  // too close to call
        for (Cell* c : *d->deziz) {
            rt::Int want = c->point == best ? 1 : -1;
            if (c->pointIntersection(x, y) != want) return "a point belongs to its nearest site's cell only";
        }
    }
    return "";
}

}  // namespace

TEST(g2d_col_Voronoi, SmallLayoutsGiveTheirKnownDiagrams) {
    Bounds* b = box(0, 0, 100, 100);
    auto* v = new Voronoi();

    // One site: a cell with nothing to close.
    Diagram* one = v->compute(sites({{50, 50}}), b);
    ASSERT_EQ(one->deziz->length(), 1);
    EXPECT_EQ(one->deziz->get(0)->halfedges->length(), 0);
    EXPECT_EQ(one->edges->length(), 0);

    // Two sites side by side: one vertical edge from top to bottom at the middle.
    rt::Array<Point*>* two = sites({{25, 50}, {75, 50}});
    Diagram* d2 = v->compute(two, b);
    ASSERT_EQ(d2->deziz->length(), 2);
    rt::Int shared = 0;
    for (Edge* e : *d2->edges) {
        if (!e->rPoint) continue;
        shared++;
        EXPECT_TRUE(near(e->va, 50, 0) || near(e->va, 50, 100));
        EXPECT_TRUE(near(e->vb, 50, 0) || near(e->vb, 50, 100));
        EXPECT_NE(e->va->y, e->vb->y);
    }
    EXPECT_EQ(shared, 1);
    EXPECT_EQ(checkDiagram(d2, two, b, 1e-7), "");

    // Three on a horizontal line: two parallel vertical edges, no vertex inside the box.
    rt::Array<Point*>* row = sites({{20, 50}, {50, 50}, {80, 50}});
    Diagram* d3 = v->compute(row, b);
    rt::Int inner = 0;
    for (Edge* e : *d3->edges) {
        if (!e->rPoint) continue;
        inner++;
        EXPECT_DOUBLE_EQ(e->va->x, e->vb->x);
        EXPECT_TRUE(e->va->x == 35 || e->va->x == 65);
        EXPECT_EQ(std::abs(e->va->y - e->vb->y), 100);
    }
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(checkDiagram(d3, row, b, 1e-7), "");

    // Four corners of a centred square: four edges from the centre to the border, the
    // zero-length one between opposite corners dropped.
    rt::Array<Point*>* square = sites({{30, 30}, {70, 30}, {30, 70}, {70, 70}});
    Diagram* d4 = v->compute(square, b);
    ASSERT_EQ(d4->deziz->length(), 4);
    inner = 0;
    for (Edge* e : *d4->edges) {
        if (!e->rPoint) continue;
        inner++;
        EXPECT_TRUE(near(e->va, 50, 50) || near(e->vb, 50, 50));
        Point* out = near(e->va, 50, 50) ? e->vb : e->va;
        EXPECT_TRUE(near(out, 50, 0) || near(out, 50, 100) || near(out, 0, 50) || near(out, 100, 50));
    }
    EXPECT_EQ(inner, 4);
    EXPECT_EQ(checkDiagram(d4, square, b, 1e-7), "");
    for (Cell* c : *d4->deziz) {
        Cell::Bbox bb = c->getBbox();
        EXPECT_EQ(bb.width, 50);
        EXPECT_EQ(bb.height, 50);
        EXPECT_TRUE(bb.x == 0 || bb.x == 50);
    }
}

TEST(g2d_col_Voronoi, RepeatedSitesGetOneCellAndTheInputStaysAsItWas) {
    Bounds* b = box(0, 0, 100, 100);
    auto* a = new Point(40, 40);
    auto* twin = new Point(40, 40);
    auto* c = new Point(60, 70);
    auto* input = rt::Array<Point*>::of({c, a, twin, a});
    Diagram* d = (new Voronoi())->compute(input, b);
    ASSERT_EQ(d->deziz->length(), 2);
    EXPECT_EQ(input->length(), 4);
    EXPECT_EQ((*input)[0], c);
    EXPECT_EQ((*input)[2], twin);
    // The first of the equal sites in sweep order owns the cell; its twin owns none.
    EXPECT_EQ(cellOf(d, twin), nullptr);
    EXPECT_NE(cellOf(d, c), nullptr);
    EXPECT_EQ(checkDiagram(d, rt::Array<Point*>::of({a, c}), b, 1e-7), "");
}

TEST(g2d_col_Voronoi, PointIntersectionTellsInsideBoundaryAndOutside) {
    Bounds* b = box(0, 0, 100, 100);
    rt::Array<Point*>* pts = sites({{25, 25}, {75, 25}, {25, 75}, {75, 75}});
    Diagram* d = (new Voronoi())->compute(pts, b);
    Cell* tl = cellOf(d, (*pts)[0]);  // the square (0, 0) - (50, 50)
    ASSERT_NE(tl, nullptr);
    struct Case {
        double x, y;
        int want;
    };
    for (Case k : {Case{25, 25, 1}, Case{75, 25, -1}, Case{75, 75, -1}, Case{50, 25, 0}, Case{0, 0, 0},
                   Case{49.9, 49.9, 1},
                   // On the line of the top side, far beyond its end: outside, not on the boundary.
                   Case{80, 0, -1}, Case{-30, 0, -1}, Case{50, 90, -1}}) {
        EXPECT_EQ(tl->pointIntersection(k.x, k.y), k.want) << k.x << "," << k.y;
    }
}

TEST(g2d_col_Voronoi, RandomSitesKeepEveryProperty) {
    std::mt19937 rng(1234);
    auto* v = new Voronoi();  // reused: recycled arcs and events must not leak into later runs
    struct Case {
        int n;
        double x0, y0, x1, y1;
        bool grid;  // integer coordinates on a coarse grid: many cocircular sites and ties
    };
    for (Case k : {Case{2, 0, 0, 10, 10, false}, Case{5, 0, 0, 100, 100, false}, Case{50, -20, 10, 300, 90, false},
                   Case{400, 0, 0, 1000, 1000, false}, Case{60, 0, 0, 10, 10, true}, Case{200, 0, 0, 30, 20, true}}) {
        for (int round = 0; round < 5; round++) {
            std::uniform_real_distribution<double> ux(k.x0, k.x1), uy(k.y0, k.y1);
            Bounds* b = box(k.x0, k.y0, k.x1, k.y1);
            auto* pts = new rt::Array<Point*>();
            for (int i = 0; i < k.n; i++) {
                double x = ux(rng), y = uy(rng);
                if (k.grid) {
                    // Strictly inside the box, so that no site sits on the border.
                    x = 1 + std::floor(x - k.x0) * (k.x1 - k.x0 - 2) / (k.x1 - k.x0) + k.x0;
                    y = 1 + std::floor(y - k.y0) * (k.y1 - k.y0 - 2) / (k.y1 - k.y0) + k.y0;
                }
                bool dup = false;
                for (Point* p : *pts) dup |= p->x == x && p->y == y;
                if (!dup) pts->push(new Point(x, y));
            }
            Diagram* d = v->compute(pts, b);
            std::string why = checkDiagram(d, pts, b, 1e-6);
            EXPECT_EQ(why, "") << k.n << " sites, round " << round;
            EXPECT_EQ(checkMembership(d, pts, b, rng), "") << k.n << " sites, round " << round;
            // The same sites again on the same (recycled) state give the same diagram.
            Diagram* again = v->compute(pts, b);
            ASSERT_EQ(again->edges->length(), d->edges->length());
            for (rt::Int j = 0; j < d->edges->length(); j++) {
                Edge* e1 = (*d->edges)[j];
                Edge* e2 = (*again->edges)[j];
                EXPECT_TRUE(e1->lPoint == e2->lPoint && e1->rPoint == e2->rPoint && e1->va->x == e2->va->x &&
                            e1->va->y == e2->va->y && e1->vb->x == e2->vb->x && e1->vb->y == e2->vb->y);
            }
        }
    }
}

TEST(g2d_col_Voronoi, SitesOutsideTheBoxStillGetCells) {
    Bounds* b = box(0, 0, 100, 100);
    rt::Array<Point*>* pts = sites({{50, 50}, {60, 40}, {500, 500}});
    Diagram* d = (new Voronoi())->compute(pts, b);
    ASSERT_EQ(d->deziz->length(), 3);
    Cell* far = cellOf(d, (*pts)[2]);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->halfedges->length(), 0);  // every edge of it lies outside the box
    // The two inside still tile the box.
    double total = 0;
    for (Cell* c : *d->deziz) total += c->halfedges->isEmpty() ? 0 : area(c);
    EXPECT_NEAR(total, 10000, 1e-6);
}

TEST(g2d_col_Voronoi, NearlyEqualSitesOnTheFirstRowDoNotBreakTheSweep) {
    // The second site falls within epsilon of the first arc's left end, where no arc lies
    // before it: the sweep must still give both sites a cell.
    Bounds* b = box(0, 0, 100, 100);
    rt::Array<Point*>* pts = sites({{10, 50}, {10 + 1e-10, 50}, {60, 80}});
    Diagram* d = (new Voronoi())->compute(pts, b);
    EXPECT_EQ(d->deziz->length(), 3);
    for (Edge* e : *d->edges) {
        EXPECT_NE(e->va, nullptr);
        EXPECT_NE(e->vb, nullptr);
    }
}

TEST(g2d_col_Voronoi, SortByXYPutsTheFirstSiteOfTheSweepLast) {
    auto* pts = rt::Array<Point*>::of({new Point(5, 1), new Point(1, 9), new Point(2, 1), new Point(7, 9)});
    pts->sort(Voronoi::sortByXY);
    EXPECT_EQ(((*pts)[0]->x), 7);
    EXPECT_EQ(((*pts)[1]->x), 1);
    EXPECT_EQ(((*pts)[2]->x), 5);
    EXPECT_EQ(((*pts)[3]->x), 2);
    EXPECT_EQ(Voronoi::sortByXY((*pts)[0], (*pts)[0]), 0);
}

namespace {

using g2d::col::_Voronoi::CircleEvent;
using Tree = g2d::col::_Voronoi::RBTree_g2d_col__Voronoi_CircleEvent;

// Black height of the subtree, or -1 when a red-black rule or a parent link is broken.
int blackHeight(CircleEvent* n, CircleEvent* parent) {
    if (!n) return 1;
    if (n->rbParent != parent) return -1;
    if (n->rbRed && ((n->rbLeft && n->rbLeft->rbRed) || (n->rbRight && n->rbRight->rbRed))) return -1;
    int l = blackHeight(n->rbLeft, n), r = blackHeight(n->rbRight, n);
    if (l < 0 || r < 0 || l != r) return -1;
    return l + (n->rbRed ? 0 : 1);
}

void inOrder(CircleEvent* n, rt::Array<CircleEvent*>* out) {
    if (!n) return;
    inOrder(n->rbLeft, out);
    out->push(n);
    inOrder(n->rbRight, out);
}

}  // namespace

TEST(g2d_col_Voronoi, RedBlackTreeKeepsItsRulesAndItsThreadedOrder) {
    std::mt19937 rng(99);
    auto* tree = new Tree();
    auto* expected = new rt::Array<CircleEvent*>();  // the order the inserts asked for
    for (int step = 0; step < 3000; step++) {
        bool insert = expected->isEmpty() || rng() % 3 != 0;
        if (insert) {
            auto* n = new CircleEvent();
            rt::Int at = static_cast<rt::Int>(rng() % (expected->length() + 1));  // insert before index `at`
            tree->rbInsertSuccessor(at == 0 ? nullptr : (*expected)[at - 1], n);
            expected->insert(at, n);
        } else {
            rt::Int at = static_cast<rt::Int>(rng() % expected->length());
            tree->rbRemoveNode((*expected)[at]);
            expected->removeAt(at);
        }
        ASSERT_TRUE(!tree->root || !tree->root->rbRed) << step;
        ASSERT_GT(blackHeight(tree->root, nullptr), 0) << step;
        auto* seen = new rt::Array<CircleEvent*>();
        inOrder(tree->root, seen);
        ASSERT_EQ(seen->length(), expected->length()) << step;
        for (rt::Int i = 0; i < seen->length(); i++) {
            ASSERT_EQ((*seen)[i], (*expected)[i]) << step;
            ASSERT_EQ((*seen)[i]->rbPrevious, i > 0 ? (*seen)[i - 1] : nullptr) << step;
            ASSERT_EQ((*seen)[i]->rbNext, i + 1 < seen->length() ? (*seen)[i + 1] : nullptr) << step;
        }
    }
}
