#include "libs/Rand.h"

#include <gtest/gtest.h>

#include "rt/Array.h"
#include "rt/String.h"

namespace {

struct SeedCase {
    rt::Int seed;
    rt::Float state;
};

}  // namespace

TEST(libs_Rand, ConstructorTakesWrappedAbsoluteValuePlus131) {
    for (SeedCase c : {SeedCase{0, 131}, SeedCase{12345, 12476}, SeedCase{-5, 136},
                       SeedCase{2147483647, -2147483518.0}, SeedCase{-2147483647 - 1, -2147483517.0}}) {
        EXPECT_EQ(libs::Rand(c.seed).seed, c.state) << c.seed;
    }
}

TEST(libs_Rand, StepsFollowTheMinimalStandardSequence) {
    libs::Rand r(0);
    r.random(1);
    EXPECT_EQ(r.seed, 2201717);
    r.random(1);
    EXPECT_EQ(r.seed, 497035620);
    r.random(1);
    EXPECT_EQ(r.seed, 2113762157);
}

TEST(libs_Rand, RandIsLowBitsModulo10007) {
    libs::Rand r(0);
    EXPECT_EQ(r.rand(), 177 / 10007.0);
}

TEST(libs_Rand, InitSeedMixesThroughRounds) {
    struct Case {
        rt::Int seed;
        rt::Int rounds;
        rt::Float state;
    };
    for (Case c : {Case{0, 5, 478422302}, Case{1, 5, 482243996}, Case{12345, 5, 480084814},
                   Case{12345, 1, 477385065}, Case{12345, 0, 12476}, Case{12345, -3, 12476}}) {
        libs::Rand r(99);
        r.initSeed(c.seed, c.rounds);
        EXPECT_EQ(r.seed, c.state) << c.seed << " rounds " << c.rounds;
    }
}

TEST(libs_Rand, InitSeedStaysInItsRangeForAnySeed) {
    for (rt::Int s : {-1, -2147483647 - 1, 2147483647, 0x1FFFFFFF, 0x20000000, -12345}) {
        libs::Rand r(0);
        r.initSeed(s);
        EXPECT_GE(r.seed, 131) << s;
        EXPECT_LE(r.seed, 536871042) << s;
    }
}

TEST(libs_Rand, RandomSequenceAfterInitSeed) {
    libs::Rand r(0);
    r.initSeed(12345);
    rt::Int expected[] = {19, 44, 18, 51, 0};
    for (rt::Int e : expected) EXPECT_EQ(r.random(100), e);
}

TEST(libs_Rand, RangeAndSignedRange) {
    libs::Rand r(0);
    r.initSeed(12345);
    EXPECT_EQ(r.range(0, 10), 4.871589887079045);
    EXPECT_EQ(r.range(-1, 1, true), -0.8998700909363446);
    // The signed draw takes two steps: a twin that draws once more lands on the same state.
    libs::Rand twin(0);
    twin.initSeed(12345);
    twin.rand();
    twin.rand();
    twin.rand();
    EXPECT_EQ(r.seed, twin.seed);
}

TEST(libs_Rand, RandomOfZeroStillSteps) {
    libs::Rand r(7);
    libs::Rand twin(7);
    EXPECT_EQ(r.random(0), 0);
    twin.random(5);
    EXPECT_EQ(r.seed, twin.seed);
}

TEST(libs_Rand, RandomWithNegativeBoundStaysNonNegative) {
    libs::Rand r(0);
    r.initSeed(4242);
    bool seen[10] = {};
    for (int i = 0; i < 500; i++) {
        rt::Int v = r.random(-10);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        seen[v] = true;
    }
    for (int v = 0; v < 10; v++) EXPECT_TRUE(seen[v]) << v;
}

TEST(libs_Rand, NegativeStateStillDrawsInRange) {
    libs::Rand r(-2147483647 - 1);
    for (int i = 0; i < 100; i++) {
        rt::Float f = r.rand();
        ASSERT_GE(f, 0);
        ASSERT_LT(f, 1);
    }
    // Its sequence is not that of the positive twin.
    libs::Rand neg(2147483647);
    libs::Rand pos(0);
    pos.seed = 2147483518;
    EXPECT_NE(neg.random(1000000), pos.random(1000000));
}

TEST(libs_Rand, PicksFromEmptyArraysLeaveTheStateAlone) {
    libs::Rand r(0);
    r.initSeed(12345);
    auto* empty = new rt::Array<rt::String>();
    EXPECT_TRUE(r.arrayPick(empty).isNull());
    EXPECT_TRUE(r.arraySplice(empty).isNull());
    EXPECT_TRUE(r.vectorPick(empty).isNull());
    EXPECT_EQ(r.random(100), 19);  // the first draw of the seed, unchanged
}

TEST(libs_Rand, PicksUseOneStepModuloLength) {
    // After initSeed(12345) the first draws modulo 100 are 19, 44, 18.
    auto* a = new rt::Array<rt::Int>(100);
    for (rt::Int i = 0; i < 100; i++) (*a)[i] = i * 10;
    libs::Rand r(0);
    r.initSeed(12345);
    EXPECT_EQ(r.arrayPick(a), 190);
    EXPECT_EQ(r.vectorPick(a), 440);
    EXPECT_EQ(r.arraySplice(a), 180);
    EXPECT_EQ(a->length(), 99);
    EXPECT_EQ((*a)[18], 190);  // later elements moved down
    EXPECT_EQ((*a)[17], 170);
}
