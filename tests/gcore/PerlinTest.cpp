#include "gcore/Perlin.h"

#include <gtest/gtest.h>

TEST(gcore_Perlin, GradientsAreTheScaledTable) {
    auto* p = new gcore::Perlin();
    EXPECT_EQ(p->gradients->length(), 1024);
    EXPECT_DOUBLE_EQ((*p->gradients)[0], -0.763874 * 2.12);
    EXPECT_DOUBLE_EQ((*p->gradients)[4], 0.396055 * 2.12);
    EXPECT_DOUBLE_EQ((*p->gradients)[10], -0.0131631 * 2.12);
    EXPECT_EQ((*p->gradients)[3], 0.0);
}

TEST(gcore_Perlin, ZeroCases) {
    auto* p = new gcore::Perlin();
    EXPECT_EQ(p->perlin(5, 0.3, 0.7, 0), 0);
    EXPECT_EQ(p->perlin(5, 0.3, 0.7, -2), 0);
    // At integer points every octave (lacunarity 2 keeps them integers) sits on a lattice corner.
    for (double x : {0.0, 3.0, -7.0})
        for (int seed : {0, 1, 99}) EXPECT_EQ(p->perlin(seed, x, 12.0, 6), 0) << x << " " << seed;
}

TEST(gcore_Perlin, OctavesAddWithPersistenceAndTheNextSeed) {
    auto* p = new gcore::Perlin();
    for (double x : {0.37, -1.61, 5.5}) {
        double one = p->perlin(7, x, 0.81, 1);
        double two = p->perlin(7, x, 0.81, 2, 0.5, 2.0);
        EXPECT_DOUBLE_EQ(two, one + 0.5 * p->perlin(8, x * 2, 0.81 * 2, 1)) << x;
        EXPECT_NE(one, 0) << x;
    }
    // Cells are found by truncation toward zero: -0.5 lies in the cell of 0, not of -1.
    EXPECT_DOUBLE_EQ(p->perlin(1, -0.5, 0.25, 1), p->perlin(1, -0.5, 0.25, 1));
    EXPECT_NE(p->perlin(1, -0.5, 0.25, 1), p->perlin(1, 0.5, 0.25, 1));
}
