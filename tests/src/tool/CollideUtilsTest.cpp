#include <gtest/gtest.h>

#include "g2d/col/Bounds.h"
#include "g2d/col/Circle.h"
#include "tool/CollideUtils.h"

namespace {

g2d::col::Bounds* box(double x0, double y0, double x1, double y1) {
    auto* b = new g2d::col::Bounds();
    b->xMin = x0, b->yMin = y0, b->xMax = x1, b->yMax = y1;
    return b;
}

}  // namespace

TEST(tool_CollideUtils, ShapesOverlapInBothOrders) {
    using g2d::col::Circle;
    struct Case {
        const char* what;
        rt::Object* a;
        rt::Object* b;
        bool hit;
    };
    for (Case c : {
             Case{"circles 10 apart", new Circle(0, 0, 5), new Circle(10, 0, 5), false},
             Case{"circles 9.99 apart", new Circle(0, 0, 5), new Circle(9.99, 0, 5), true},
             Case{"boxes sharing an edge", box(0, 0, 10, 10), box(10, 0, 20, 10), true},
             Case{"boxes apart", box(0, 0, 10, 10), box(10.5, 0, 20, 10), false},
             Case{"beyond the corner (32 > 25)", new Circle(-4, -4, 5), box(0, 0, 10, 10), false},
             Case{"near the corner (18)", new Circle(-3, -3, 5), box(0, 0, 10, 10), true},
             Case{"beside an edge", new Circle(-4.9, 5, 5), box(0, 0, 10, 10), true},
             Case{"too far left", new Circle(-5.1, 5, 5), box(0, 0, 10, 10), false},
             Case{"not a shape", new Circle(0, 0, 5), new rt::Object(), false},
         }) {
        EXPECT_EQ(tool::CollideUtils::collide(c.a, c.b), c.hit) << c.what;
        EXPECT_EQ(tool::CollideUtils::collide(c.b, c.a), c.hit) << c.what;
    }
}
