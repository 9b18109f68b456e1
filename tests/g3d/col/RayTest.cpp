#include "g3d/col/Ray.h"

#include <gtest/gtest.h>

TEST(g3d_col_Ray, NormalizeMakesTheDirectionUnitOrZero) {
    struct Case {
        double lx, ly, lz, ex, ey, ez;
    };
    for (Case c : {Case{3, 4, 0, 0.6, 0.8, 0}, Case{0, 0, -0.5, 0, 0, -1}, Case{0, 0, 1e-6, 0, 0, 0},
                   Case{0, 0, 0, 0, 0, 0}, Case{0, 1, 0, 0, 1, 0}}) {
        g3d::col::Ray r;
        r.px = 7;
        r.py = -1;
        r.pz = 2;
        r.lx = c.lx;
        r.ly = c.ly;
        r.lz = c.lz;
        r.normalize();
        EXPECT_DOUBLE_EQ(r.lx, c.ex) << c.lx << " " << c.ly << " " << c.lz;
        EXPECT_DOUBLE_EQ(r.ly, c.ey);
        EXPECT_DOUBLE_EQ(r.lz, c.ez);
        EXPECT_EQ(r.px, 7);  // the origin stays
        EXPECT_EQ(r.py, -1);
        EXPECT_EQ(r.pz, 2);
    }
}
