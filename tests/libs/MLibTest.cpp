#include "libs/MLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rt/Random.h"

namespace {

constexpr rt::Float NaN = std::numeric_limits<rt::Float>::quiet_NaN();

}  // namespace

TEST(libs_MLib, RoundCeilFloor) {
    struct Case {
        rt::Float v;
        rt::Int round, ceil, floor;
    };
    for (Case c : {Case{2.5, 3, 3, 2}, Case{-2.5, -3, -2, -3}, Case{0, 0, 0, 0}, Case{2.3, 2, 3, 2},
                   Case{-2.7, -3, -2, -3}, Case{2.0, 2, 2, 2}, Case{-2.0, -2, -2, -2}, Case{0.49, 0, 1, 0},
                   Case{-0.2, 0, 0, -1}, Case{NaN, 0, 0, 0}}) {
        EXPECT_EQ(libs::MLib::round(c.v), c.round) << c.v;
        EXPECT_EQ(libs::MLib::ceil(c.v), c.ceil) << c.v;
        EXPECT_EQ(libs::MLib::floor(c.v), c.floor) << c.v;
    }
}

TEST(libs_MLib, FactorialWraps) {
    struct Case {
        rt::Int n, f;
    };
    for (Case c : {Case{-3, 1}, Case{0, 1}, Case{1, 1}, Case{5, 120}, Case{12, 479001600}, Case{13, 1932053504},
                   Case{34, 0}, Case{2147483647, 0}}) {
        EXPECT_EQ(libs::MLib::factorial(c.n), c.f) << c.n;
    }
}

TEST(libs_MLib, MinMaxAndNaN) {
    EXPECT_EQ(libs::MLib::min(-3, 2), -3);
    EXPECT_EQ(libs::MLib::max(-3, 2), 2);
    EXPECT_EQ(libs::MLib::fmin(1, 2), 1);
    EXPECT_EQ(libs::MLib::fmax(1, 2), 2);
    // Either side NaN answers the second argument.
    EXPECT_TRUE(std::isnan(libs::MLib::fmin(1, NaN)));
    EXPECT_EQ(libs::MLib::fmin(NaN, 1), 1);
    EXPECT_TRUE(std::isnan(libs::MLib::fmax(1, NaN)));
    EXPECT_EQ(libs::MLib::fmax(NaN, 1), 1);
    EXPECT_EQ(libs::MLib::sign(NaN), 0);
    EXPECT_EQ(libs::MLib::sign(-0.1), -1);
    EXPECT_EQ(libs::MLib::sign(3), 1);
    EXPECT_EQ(libs::MLib::fabs(-2.5), 2.5);
    EXPECT_EQ(libs::MLib::fclamp(5, 0, 3), 3);
    EXPECT_EQ(libs::MLib::fclamp(-1, 0, 3), 0);
    EXPECT_EQ(libs::MLib::fclamp(1.5, 0, 3), 1.5);
    EXPECT_TRUE(libs::MLib::isEven(-4));
    EXPECT_FALSE(libs::MLib::isEven(-3));
}

TEST(libs_MLib, Wrapping) {
    struct Case {
        rt::Float v, lo, hi, wrapped;
    };
    for (Case c : {Case{23, 0, 10, 3}, Case{-3, 0, 10, -3}, Case{7, 0, 10, 7}, Case{-13, 0, 10, -3},
                   Case{14, 2, 6, 2}}) {
        EXPECT_EQ(libs::MLib::fwrap(c.v, c.lo, c.hi), c.wrapped) << c.v;
    }
    struct ModCase {
        rt::Float v, m, s, h;
    };
    for (ModCase c : {ModCase{7, 3, 1, 1}, ModCase{-1, 3, 2, -1}, ModCase{-7, 3, 2, -1}, ModCase{3, 3, 0, 3},
                      ModCase{-3, 3, 0, -3}, ModCase{4, 3, 1, -2}, ModCase{5, 0, 5, 5}}) {
        EXPECT_EQ(libs::MLib::sMod(c.v, c.m), c.s) << c.v << " mod " << c.m;
        EXPECT_EQ(libs::MLib::hMod(c.v, c.m), c.h) << c.v << " hmod " << c.m;
    }
    // Angles wrapped into [-pi, pi].
    EXPECT_NEAR(libs::MLib::hMod(3 * M_PI / 2, M_PI), -M_PI / 2, 1e-12);
    EXPECT_TRUE(std::isinf(libs::MLib::sMod(INFINITY, 3)));
}

TEST(libs_MLib, AnglesAndInterpolation) {
    EXPECT_EQ(libs::MLib::toRad(180), 180 * 0.017453292519943295);
    EXPECT_EQ(libs::MLib::toDeg(1), 57.29577951308232);
    EXPECT_EQ(libs::MLib::lerp(2, 4, 0.25), 2.5);
    EXPECT_EQ(libs::MLib::lerp(4, 2, 1.5), 1);
    EXPECT_EQ(libs::MLib::dist2Sq(3, -4), 25);
}

TEST(libs_MLib, RandomFromAGivenSource) {
    rt::Fn<rt::Float()> threeQuarters = [] { return 0.75; };
    EXPECT_EQ(libs::MLib::rand(10, threeQuarters), 7);
    EXPECT_EQ(libs::MLib::rand(2147483647, [] { return 0.5; }), 1073741823);
    EXPECT_EQ(libs::MLib::frandRange(-2, 2, threeQuarters), 1);
    // Without a source: the general one, repeatable once seeded.
    rt::Random::seed(11);
    rt::Int a = libs::MLib::rand();
    rt::Float b = libs::MLib::frandRange(5, 6);
    rt::Random::seed(11);
    EXPECT_EQ(libs::MLib::rand(), a);
    EXPECT_EQ(libs::MLib::frandRange(5, 6), b);
    EXPECT_GE(a, 0);
    EXPECT_GE(b, 5);
    EXPECT_LT(b, 6);
}
