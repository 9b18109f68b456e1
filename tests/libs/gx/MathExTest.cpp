#include "libs/gx/MathEx.h"

#include <gtest/gtest.h>

#include "libs/misc/Lib.h"

TEST(libs_gx_MathEx, DistanceMatchesTheMiscHelper) {
    struct Case {
        rt::Float ax, ay, bx, by, d;
    };
    for (Case c : {Case{0, 0, 3, 4, 5}, Case{1, 1, 1, 1, 0}, Case{-2, 5, 3, -7, 13}}) {
        EXPECT_EQ(libs::gx::MathEx::dist(c.ax, c.ay, c.bx, c.by), c.d);
        EXPECT_EQ(libs::misc::Lib::distance(c.ax, c.ay, c.bx, c.by), c.d);
    }
}
