#include <gtest/gtest.h>

#include "rt/Dyn.h"
#include "rt/String.h"
#include "tool/DecisionHelper.h"

namespace {

using Helper = tool::DecisionHelper<rt::Int>;

Helper* scored(std::initializer_list<rt::Float> scores) {
    auto* items = new rt::Array<rt::Int>();
    for (rt::Int i = 0; i < static_cast<rt::Int>(scores.size()); i++) items->push(i + 1);
    auto* h = new Helper(items);
    rt::Int i = 0;
    for (rt::Float s : scores) (*h->all)[i++]->score = s;
    return h;
}

auto drawFloat(rt::Float r) {
    return rt::Fn<rt::Float(rt::Float, rt::Float, bool)>([r](rt::Float, rt::Float, bool) { return r; });
}

}  // namespace

TEST(tool_DecisionHelper, WeightedPickUsesScoreBands) {
    EXPECT_EQ(scored({0, 0})->getScoredRandom(drawFloat(0.5)), 0);
    EXPECT_EQ(scored({1, 3})->getScoredRandom(drawFloat(0.25)), 2);
    EXPECT_EQ(scored({1, 3})->getScoredRandom(drawFloat(0.2499)), 1);
    auto* h = scored({1, 0, 3});
    (*h->all)[0]->out = true;
    EXPECT_EQ(h->getScoredRandom(drawFloat(0)), 3);  // the out element and the empty band are skipped
}

TEST(tool_DecisionHelper, BestAndUniformPicks) {
    EXPECT_EQ(scored({2, 5, 5})->getBest(), 2);
    auto* h = scored({1, 1, 1});
    h->remove([](rt::Int) { return true; });
    EXPECT_EQ(h->getBest(), 0);
    EXPECT_TRUE(h->isEmpty());

    auto* r = scored({0, 0, 0});
    (*r->all)[1]->out = true;
    EXPECT_EQ(r->getRemainingRandom([](rt::Int n) { return n - 1; }), 3);
    EXPECT_EQ(r->getRemainingRandom([](rt::Int n) { return n; }), 0);
}

TEST(tool_DecisionHelper, ReuseWithAShorterListAllocatesNothing) {
    auto* h = scored({4, 4, 4, 4});
    (*h->all)[0]->out = true;
    h->resetWithItems(rt::Array<rt::Int>::of({7, 8}));
    EXPECT_EQ(h->all->length(), 4);
    EXPECT_EQ(h->countRemaining(), 2);
    EXPECT_EQ(h->getBest(), 7);
    h->score([](rt::Int v) { return v == 8 ? 1.0 : 0.0; });
    EXPECT_EQ(h->getBest(), 8);
    h->reset(false, true);
    EXPECT_EQ(h->getBest(), 7);
    auto* before = h->all;
    h->resetWithItems(rt::Array<rt::Int>::of({1, 2, 3, 4, 5}));
    EXPECT_NE(h->all, before);
    EXPECT_EQ(h->countRemaining(), 5);
}

TEST(tool_DecisionHelper, ValuesCompareAsValues) {
    auto* items = new rt::Array<rt::Dyn>({rt::Dyn(u"a"), rt::Dyn(u"b"), rt::Dyn(u"a"), rt::Dyn(rt::Int(3))});
    auto* h = new tool::DecisionHelper<rt::Dyn>(items);
    (*h->all)[1]->score = 2;
    (*h->all)[2]->score = 9;
    h->keepOnly([](rt::Dyn v) { return !v.isNull(); });
    EXPECT_EQ(h->countRemaining(), 4);
    (*h->all)[0]->out = true;
    EXPECT_FALSE(h->getScore(rt::Dyn(u"a")).has_value());  // the first holder is out
    EXPECT_EQ(h->getScore(rt::Dyn(u"b")).value(), 2);
    h->reset();
    h->removeValue(rt::Dyn(u"a"));  // every equal element, not only the first
    EXPECT_EQ(h->countRemaining(), 2);
    rt::Int seen = 0;
    h->iterateRemainings([&](rt::Dyn, rt::Float) { seen++; });
    EXPECT_EQ(seen, 2);
}
