#include "g3d/Vector.h"

#include <gtest/gtest.h>

TEST(g3d_Vector, NormalizeScalesXyzAndKeepsW) {
    struct Case {
        double x, y, z, w, ex, ey, ez;
    };
    for (Case c : {Case{0, 0, 1e-6, 1, 0, 0, 0}, Case{3, 4, 0, 7, 0.6, 0.8, 0}, Case{0, 0, -2, 0, 0, 0, -1},
                   Case{0, 0, 0, 5, 0, 0, 0}}) {
        g3d::Vector v(c.x, c.y, c.z, c.w);
        EXPECT_EQ(v.normalize(), &v);
        EXPECT_DOUBLE_EQ(v.x, c.ex) << c.x << " " << c.y << " " << c.z;
        EXPECT_DOUBLE_EQ(v.y, c.ey);
        EXPECT_DOUBLE_EQ(v.z, c.ez);
        EXPECT_EQ(v.w, c.w);
    }
    g3d::Vector d;
    EXPECT_EQ(d.w, 1);  // a new vector is (0, 0, 0, 1)
}
