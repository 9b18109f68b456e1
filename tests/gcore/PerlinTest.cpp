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
    EXPECT_NE(p->perlin(1, -0.5, 0.25, 1), p->perlin(1, 0.5, 0.25, 1));
}

TEST(gcore_Perlin, CellsAreFoundByTruncationTowardZero) {
    // With a lattice period of 1 every corner of a row has one gradient g, and on the row y = 0
    // the noise of the cell starting at corner c is g.x * ((x - c) - s(x - c)), s the quintic
    // fade. Truncation puts -0.5 in the cell of 0, where it follows the same polynomial as 0.25:
    // (-0.5 - s(-0.5)) / (0.25 - s(0.25)) = 1.875 / 0.146484375 = 12.8. Flooring would put it in
    // the cell of -1, where the noise is g.x * (0.5 - s(0.5)) = 0.
    auto* p = new gcore::Perlin();
    p->repeat = 1;
    for (int seed : {1, 2, 5}) {
        double quarter = p->perlin(seed, 0.25, 0, 1);
        ASSERT_NE(quarter, 0) << seed;
        EXPECT_NEAR(p->perlin(seed, -0.5, 0, 1), 12.8 * quarter, 1e-9) << seed;
    }
}
