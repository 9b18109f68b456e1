#include "tool/VoronoiExt.h"

#include <gtest/gtest.h>

#include <cmath>

#include "g2d/col/Bounds.h"
#include "g2d/col/Cell.h"
#include "g2d/col/Diagram.h"
#include "g2d/col/Point.h"
#include "g2d/col/Voronoi.h"
#include "libs/Rand.h"
#include "rt/Error.h"

namespace {

using g2d::col::Point;

rt::Array<Point*>* points(std::initializer_list<std::pair<rt::Float, rt::Float>> xy) {
    auto* a = new rt::Array<Point*>();
    for (auto [x, y] : xy) a->push(new Point(x, y));
    return a;
}

g2d::col::Bounds* box(rt::Float w, rt::Float h) {
    auto* b = new g2d::col::Bounds();
    b->xMin = 0;
    b->yMin = 0;
    b->xMax = w;
    b->yMax = h;
    return b;
}

// The cell of the site nearest (x, y).
g2d::col::Cell* cellAt(g2d::col::Diagram* d, rt::Float x, rt::Float y) {
    g2d::col::Cell* best = nullptr;
    rt::Float bestD = 1e30;
    for (g2d::col::Cell* c : *d->deziz) {
        rt::Float dd = std::hypot(c->point->x - x, c->point->y - y);
        if (dd < bestD) {
            bestD = dd;
            best = c;
        }
    }
    return best;
}

}  // namespace

TEST(tool_VoronoiExt, MinimumDistanceIsStrict) {
    struct Case {
        rt::Array<Point*>* pts;
        bool ok;
    };
    const Case cases[] = {
        {points({{0, 0}, {3, 0}}), false},
        {points({{0, 0}, {3.0001, 0}}), true},
        {points({{0, 0}, {0, 10}, {10, 0}, {10, 10.5}, {7.5, 10}}), false},  // only the last pair is close
        {points({{0, 0}, {0, 10}, {10, 0}}), true},
        {points({{5, 5}}), true},
        {points({}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(tool::VoronoiExt::checkMinDist(c.pts, 3), c.ok) << c.pts->length();
}

TEST(tool_VoronoiExt, RandomPointsAreSpreadInsideTheBoxAndRepeatForASeed) {
    rt::Array<Point*>* a = tool::VoronoiExt::genPoints(new libs::Rand(0), 5, 10, 20, 110, 70, 12);
    rt::Array<Point*>* b = tool::VoronoiExt::genPoints(new libs::Rand(0), 5, 10, 20, 110, 70, 12);
    ASSERT_EQ(a->length(), 12);
    EXPECT_TRUE(tool::VoronoiExt::checkMinDist(a, 5));
    for (rt::Int i = 0; i < 12; i++) {
        Point* p = (*a)[i];
        EXPECT_GE(p->x, 10);
        EXPECT_LT(p->x, 110);
        EXPECT_GE(p->y, 20);
        EXPECT_LT(p->y, 70);
        EXPECT_EQ(p->x, (*b)[i]->x);
        EXPECT_EQ(p->y, (*b)[i]->y);
    }
    // A single point is the generator's first two draws, x then y.
    auto* r = new libs::Rand(0);
    rt::Float x = r->rand();
    rt::Float y = r->rand();
    auto* one = tool::VoronoiExt::genPoints(new libs::Rand(0), 5, 10, 20, 110, 70, 1);
    EXPECT_DOUBLE_EQ((*one)[0]->x, 10 + 100 * x);
    EXPECT_DOUBLE_EQ((*one)[0]->y, 20 + 50 * y);
}

TEST(tool_VoronoiExt, TooManyPointsForTheBoxFail) {
    try {
        tool::VoronoiExt::genPoints(new libs::Rand(3), 5, 0, 0, 10, 10, 20);
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message().toStdString(), "could not generate a valid set of points");
    }
}

// Two sites in a 10 x 10 box split it into two 5 x 10 halves: area 50, centroids at the
// halves' centres.
TEST(tool_VoronoiExt, CellAreaAndCentroid) {
    auto* v = new g2d::col::Voronoi(0.1);
    g2d::col::Diagram* d = v->compute(points({{2.5, 5}, {7.5, 5}}), box(10, 10));
    ASSERT_EQ(d->deziz->length(), 2);
    for (rt::Float cx : {2.5, 7.5}) {
        g2d::col::Cell* c = cellAt(d, cx, 5);
        EXPECT_NEAR(std::fabs(tool::VoronoiExt::cellArea(c)), 50, 1e-9) << cx;
        Point* p = tool::VoronoiExt::cellCentroid(c);
        EXPECT_NEAR(p->x, cx, 1e-9);
        EXPECT_NEAR(p->y, 5, 1e-9);
    }
    // A cell without area answers its own site.
    auto* site = new Point(4, 4);
    auto* empty = new g2d::col::Cell(0, site);
    EXPECT_EQ(tool::VoronoiExt::cellArea(empty), 0);
    EXPECT_EQ(tool::VoronoiExt::cellCentroid(empty), site);
}

// Sites more than 2 pixels from their centroids move halfway toward them; nearer sites jump onto
// them.
TEST(tool_VoronoiExt, RelaxationMovesSitesTowardTheirCentroids) {
    auto* v = new g2d::col::Voronoi(0.1);
    auto* wide = box(40, 10);
    // Halves 0..20 and 20..40: centroids 8 pixels away.
    g2d::col::Diagram* far = tool::VoronoiExt::relax(v, v->compute(points({{2, 5}, {38, 5}}), wide), wide);
    ASSERT_EQ(far->deziz->length(), 2);
    EXPECT_NEAR(cellAt(far, 6, 5)->point->x, 6, 1e-9);
    EXPECT_NEAR(cellAt(far, 34, 5)->point->x, 34, 1e-9);
    EXPECT_NEAR(cellAt(far, 6, 5)->point->y, 5, 1e-9);
    // Halves of a 10 x 10 box: centroids 1.5 pixels away.
    auto* b = box(10, 10);
    g2d::col::Diagram* near = tool::VoronoiExt::relax(v, v->compute(points({{1, 5}, {9, 5}}), b), b);
    EXPECT_NEAR(cellAt(near, 2.5, 5)->point->x, 2.5, 1e-9);
    EXPECT_NEAR(cellAt(near, 7.5, 5)->point->x, 7.5, 1e-9);
}
