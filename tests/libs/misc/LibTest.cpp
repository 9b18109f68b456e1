#include "libs/misc/Lib.h"

#include <gtest/gtest.h>

#include "g2d/Console.h"
#include "rt/Random.h"
#include "rt/Trace.h"
#include "tool/TraceUtils.h"

TEST(libs_misc_Lib, IrndBounds) {
    rt::Random::seed(3);
    EXPECT_EQ(libs::misc::Lib::irnd(3, 1), 3);  // an empty range answers min
    EXPECT_EQ(libs::misc::Lib::irnd(5, 5), 5);
    bool seen[5] = {};
    for (int i = 0; i < 400; i++) {
        rt::Int v = libs::misc::Lib::irnd(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        seen[v + 2] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
    // The whole Int range wraps max - min negative: min comes back.
    EXPECT_EQ(libs::misc::Lib::irnd(-2000000000, 2000000000), -2000000000);
}

TEST(libs_misc_Lib, SignIsDrawnAfterTheValueFromTheLowestBit) {
    for (rt::UInt seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        rt::Random::seed(seed);
        rt::Int value = 3 + (rt::Random::int32() & 0x3FFFFFFF) % 8;
        bool odd = (rt::Random::int32() & 1) != 0;
        rt::Random::seed(seed);
        EXPECT_EQ(libs::misc::Lib::irnd(3, 10, true), odd ? value : -value) << seed;

        rt::Random::seed(seed);
        rt::Float x = (4 - 2) * rt::Random::float01() + 2;
        odd = (rt::Random::int32() & 1) != 0;
        rt::Random::seed(seed);
        EXPECT_EQ(libs::misc::Lib::rnd(2, 4, true), odd ? x : -x) << seed;
    }
    rt::Random::seed(8);
    for (int i = 0; i < 100; i++) {
        rt::Float v = libs::misc::Lib::rnd(2, 4);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 4);
    }
}

TEST(libs_misc_Lib, ShuffleArrayWalksDownFromTheEnd) {
    auto* a = rt::Array<rt::Int>::of({10, 20, 30, 40});
    auto* asked = new rt::Array<rt::Int>();
    // Always the first place: each element from the end is exchanged with element 0.
    libs::misc::Lib::shuffleArray<rt::Int>(a, [asked](rt::Int k) {
        asked->push(k);
        return 0;
    });
    // k = 4: 40 20 30 10; k = 3: 30 20 40 10; k = 2: 20 30 40 10; k = 1: unchanged.
    rt::Int expected[] = {20, 30, 40, 10};
    for (rt::Int i = 0; i < 4; i++) EXPECT_EQ((*a)[i], expected[i]) << i;
    rt::Int ks[] = {4, 3, 2, 1};
    ASSERT_EQ(asked->length(), 4);
    for (rt::Int i = 0; i < 4; i++) EXPECT_EQ((*asked)[i], ks[i]);

    auto* v = rt::Array<rt::Int>::of({1, 2, 3});
    libs::misc::Lib::shuffleVector<rt::Int>(v, [](rt::Int k) { return k - 1; });  // every swap in place
    EXPECT_EQ((*v)[0], 1);
    EXPECT_EQ((*v)[2], 3);
    auto* empty = new rt::Array<rt::Int>();
    libs::misc::Lib::shuffleArray<rt::Int>(empty, [](rt::Int) -> rt::Int { throw 1; });
    EXPECT_EQ(empty->length(), 0);
}

TEST(libs_misc_Lib, TracesGoToTheConsoleOnceRedirected) {
    rt::Fn<void(const rt::String&)> saved = rt::Trace::output;
    testing::internal::CaptureStdout();
    rt::Trace::write(u"plain <line>");
    libs::misc::Lib::redirectTracesToH2dConsole(new g2d::Console());
    rt::Trace::write(u"a<b & c>d");
    tool::TraceUtils::trace(u"x<y");
    std::string out = testing::internal::GetCapturedStdout();
    rt::Trace::output = saved;
    // Before: the line as it is; after: the console's escaped lines, the position-tagged trace too.
    EXPECT_EQ(out.substr(0, 33), "plain <line>\na&lt;b &amp; c&gt;d\n");
    EXPECT_EQ(out.substr(33, 28), "tests/libs/misc/LibTest.cpp:");
    EXPECT_EQ(out.substr(out.size() - 9), ": x&lt;y\n");
}
