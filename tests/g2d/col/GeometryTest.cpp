#include <cmath>

#include <gtest/gtest.h>

#include "g2d/col/Bounds.h"
#include "g2d/col/Circle.h"
#include "g2d/col/Matrix.h"
#include "g2d/col/Point.h"
#include "g2d/col/Ray.h"
#include "g2d/col/Segment.h"

using namespace g2d::col;

TEST(g2d_col_Point, NormalizeAndText) {
    auto* p = (new Point(3, 4))->normalize();
    EXPECT_DOUBLE_EQ(p->x, 0.6);
    EXPECT_DOUBLE_EQ(p->y, 0.8);
    auto* tiny = (new Point(1e-6, 0))->normalize();
    EXPECT_EQ(tiny->x, 0);
    EXPECT_EQ(tiny->y, 0);
    EXPECT_EQ((new Point(1.5, -2))->toString(), rt::String(u"{1.5,-2}"));
    EXPECT_EQ((new Point(3.14159265, 0))->toString(), rt::String(u"{3.142,0}"));
}

TEST(g2d_col_Bounds, EmptyGrowMergeCut) {
    auto* b = new Bounds();
    EXPECT_TRUE(b->isEmpty());
    b->addPos(2, 3);
    EXPECT_TRUE(b->isEmpty());  // a single point has no area
    EXPECT_EQ(b->xMin, 2);
    EXPECT_EQ(b->yMax, 3);
    b->addPoint(new Point(6, 1));
    EXPECT_FALSE(b->isEmpty());
    auto* o = new Bounds();
    o->addPos(4, 0);
    o->addPos(10, 2);
    auto* u = new Bounds();
    u->load(b);
    u->add(o);
    EXPECT_EQ(u->xMin, 2);
    EXPECT_EQ(u->yMin, 0);
    EXPECT_EQ(u->xMax, 10);
    EXPECT_EQ(u->yMax, 3);
    b->doIntersect(o);
    EXPECT_EQ(b->xMin, 4);
    EXPECT_EQ(b->yMin, 1);
    EXPECT_EQ(b->xMax, 6);
    EXPECT_EQ(b->yMax, 2);
    b->offset(-4, 1);
    EXPECT_EQ(b->xMin, 0);
    EXPECT_EQ(b->yMax, 3);
    // Boxes that do not meet intersect to nothing.
    auto* far = new Bounds();
    far->addPos(100, 100);
    far->addPos(101, 101);
    b->doIntersect(far);
    EXPECT_TRUE(b->isEmpty());
    b->empty();
    EXPECT_EQ(b->xMin, 1e20);
    EXPECT_EQ(b->yMax, -1e20);
}

TEST(g2d_col_Circle, PointsOnTheCircleAreInside) {
    auto* c = new Circle(0, 0, 2);
    EXPECT_TRUE(c->contains(new Point(2, 0)));
    EXPECT_FALSE(c->contains(new Point(2, 0.001)));
    EXPECT_TRUE((new Circle(10, 10, 1))->contains(new Point(10.5, 9.5)));
}

TEST(g2d_col_Records, RaySegmentMatrix) {
    auto* r = new Ray(new Point(1, 2), new Point(4, 6));
    EXPECT_EQ(r->dx, 3);
    EXPECT_EQ(r->dy, 4);
    auto* s = new Segment(new Point(1, 2), new Point(4, 6));
    EXPECT_EQ(s->lenSq, 25);
    EXPECT_DOUBLE_EQ(s->invLenSq, 0.04);
    auto* z = new Segment(new Point(1, 2), new Point(1, 2));
    EXPECT_TRUE(std::isinf(z->invLenSq));
    auto* m = new Matrix();
    EXPECT_EQ(m->a, 1);
    EXPECT_EQ(m->d, 1);
    EXPECT_EQ(m->b + m->c + m->x + m->y, 0);
}
