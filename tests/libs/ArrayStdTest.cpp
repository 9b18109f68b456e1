#include "libs/ArrayStd.h"

#include <gtest/gtest.h>

#include "rt/Random.h"
#include "rt/String.h"

TEST(libs_ArrayStd, ShuffleMakesTwiceLengthExchanges) {
    auto* a = rt::Array<rt::Int>::of({1, 2, 3});
    auto* asked = new rt::Array<rt::Int>();
    // Scripted picks: (0, 2), (1, 2), (0, 0), (2, 1), (1, 0), (0, 0).
    auto* picks = rt::Array<rt::Int>::of({0, 2, 1, 2, 0, 0, 2, 1, 1, 0, 0, 0});
    EXPECT_EQ(libs::ArrayStd::shuffle<rt::Int>(a,
                                               [asked, picks](rt::Int n) {
                                                   asked->push(n);
                                                   return (*picks)[asked->length() - 1];
                                               }),
              a);
    // 1 2 3 -> 3 2 1 -> 3 1 2 -> 3 1 2 -> 3 2 1 -> 2 3 1 -> 2 3 1
    rt::Int expected[] = {2, 3, 1};
    for (rt::Int i = 0; i < 3; i++) EXPECT_EQ((*a)[i], expected[i]) << i;
    ASSERT_EQ(asked->length(), 12);
    for (rt::Int n : *asked) EXPECT_EQ(n, 3);
}

TEST(libs_ArrayStd, ShuffleWithTheGeneralSourceKeepsTheElements) {
    rt::Random::seed(21);
    auto* a = rt::Array<rt::Int>::of({0, 1, 2, 3, 4, 5, 6, 7});
    libs::ArrayStd::shuffle(a);
    bool seen[8] = {};
    for (rt::Int v : *a) seen[v] = true;
    for (bool s : seen) EXPECT_TRUE(s);
}

TEST(libs_ArrayStd, GetRandom) {
    auto* a = rt::Array<rt::String>::of({u"a", u"b", u"c"});
    EXPECT_EQ(libs::ArrayStd::getRandom<rt::String>(a, [](rt::Int n) { return n - 1; }), rt::String(u"c"));
    EXPECT_TRUE(libs::ArrayStd::getRandom(new rt::Array<rt::String>()).isNull());
}
