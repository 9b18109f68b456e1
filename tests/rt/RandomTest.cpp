#include "rt/Random.h"

#include <gtest/gtest.h>

TEST(rt_Random, SeedRepeatsTheSequence) {
    rt::Random::seed(1234);
    rt::Float f[8];
    rt::Int i[8];
    for (int k = 0; k < 8; k++) {
        f[k] = rt::Random::float01();
        i[k] = rt::Random::int32();
    }
    rt::Random::seed(1234);
    for (int k = 0; k < 8; k++) {
        EXPECT_EQ(rt::Random::float01(), f[k]);
        EXPECT_EQ(rt::Random::int32(), i[k]);
    }
    rt::Random::seed(1235);
    EXPECT_NE(rt::Random::float01(), f[0]);
}

TEST(rt_Random, FloatsStayInUnitIntervalAndIntsUseEveryBit) {
    rt::Random::seed(0);  // a zero seed must not stall the generator
    rt::UInt orBits = 0, andBits = 0xFFFFFFFFu;
    rt::Float lo = 1, hi = 0;
    for (int k = 0; k < 2000; k++) {
        rt::Float f = rt::Random::float01();
        ASSERT_GE(f, 0);
        ASSERT_LT(f, 1);
        lo = f < lo ? f : lo;
        hi = f > hi ? f : hi;
        rt::UInt u = static_cast<rt::UInt>(rt::Random::int32());
        orBits |= u;
        andBits &= u;
    }
    EXPECT_LT(lo, 0.01);
    EXPECT_GT(hi, 0.99);
    EXPECT_EQ(orBits, 0xFFFFFFFFu);
    EXPECT_EQ(andBits, 0u);
}

TEST(rt_Random, IntBelow) {
    rt::Random::seed(77);
    for (rt::Int n : {0, -1, -2147483647 - 1}) EXPECT_EQ(rt::Random::intBelow(n), 0) << n;
    EXPECT_EQ(rt::Random::intBelow(1), 0);
    int counts[6] = {};
    for (int k = 0; k < 6000; k++) {
        rt::Int v = rt::Random::intBelow(6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        counts[v]++;
    }
    for (int c : counts) EXPECT_GT(c, 800);
    // The low 30 bits of the next 32-bit draw, modulo n.
    rt::Random::seed(5);
    rt::Int raw = rt::Random::int32();
    rt::Random::seed(5);
    EXPECT_EQ(rt::Random::intBelow(1000), (raw & 0x3FFFFFFF) % 1000);
}
