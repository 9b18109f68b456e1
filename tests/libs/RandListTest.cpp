#include "libs/RandList.h"

#include <gtest/gtest.h>

#include <optional>

#include "libs/Rand.h"
#include "rt/Object.h"
#include "rt/Random.h"
#include "rt/String.h"

namespace {

using List = libs::RandList<rt::String>;

// A source that answers a fixed value and records what it was asked.
struct Fixed {
    rt::Int answer = 0;
    rt::Array<rt::Int>* asked = new rt::Array<rt::Int>();
    rt::Fn<rt::Int(rt::Int)> fn() {
        auto* self = this;
        return [self](rt::Int n) {
            self->asked->push(n);
            return self->answer;
        };
    }
};

rt::String drawWith(List* l, rt::Int r) {
    return l->draw([r](rt::Int) { return r; });
}

}  // namespace

TEST(libs_RandList, AddMergesEqualValuesAndIgnoresNonPositiveWeights) {
    auto* l = new List();
    l->add(u"x", 2)->add(rt::String::fromUtf8("x"), 3);  // equal by value, not by buffer
    l->add(u"y", 0)->add(u"z", -4);
    ASSERT_EQ(l->drawList->length(), 1);
    EXPECT_EQ((*l->drawList)[0].proba, 5);
    EXPECT_EQ(l->totalProba, 5);
    EXPECT_FALSE(l->contains(u"y"));
}

TEST(libs_RandList, AddArrayWeighsByOccurrencesInFirstOrder) {
    auto* l = new List();
    l->addArray(rt::Array<rt::String>::of({u"a", u"b", u"a", u"a"}), 2);
    ASSERT_EQ(l->drawList->length(), 2);
    EXPECT_EQ((*l->drawList)[0].value, rt::String(u"a"));
    EXPECT_EQ((*l->drawList)[0].proba, 6);
    EXPECT_EQ((*l->drawList)[1].value, rt::String(u"b"));
    EXPECT_EQ((*l->drawList)[1].proba, 2);
    EXPECT_EQ(l->totalProba, 8);
    // A value already held before the call is skipped altogether.
    l->addArray(rt::Array<rt::String>::of({u"b", u"c"}));
    EXPECT_EQ((*l->drawList)[1].proba, 2);
    EXPECT_EQ((*l->drawList)[2].proba, 1);
    EXPECT_EQ(l->totalProba, 9);
}

TEST(libs_RandList, ConstructorAddsGivenValuesWithWeightOne) {
    auto* l = new List(nullptr, rt::Array<rt::String>::of({u"a", u"b", u"a"}));
    EXPECT_EQ(l->totalProba, 3);
    EXPECT_EQ((*l->drawList)[0].proba, 2);
}

TEST(libs_RandList, DrawWalksCumulativeWeights) {
    auto* l = new List();
    l->add(u"a", 1)->add(u"b", 3);
    struct Case {
        rt::Int r;
        const char16_t* expected;  // nullptr: none
    };
    for (Case c : {Case{0, u"a"}, Case{1, u"b"}, Case{2, u"b"}, Case{3, u"b"}, Case{4, nullptr}}) {
        rt::String got = drawWith(l, c.r);
        if (c.expected)
            EXPECT_EQ(got, rt::String::fromUnits(c.expected)) << c.r;
        else
            EXPECT_TRUE(got.isNull()) << c.r;
    }
}

TEST(libs_RandList, DrawAsksTheSourceForTheTotalEvenWhenEmpty) {
    Fixed src;
    auto* l = new List(src.fn());
    EXPECT_TRUE(l->draw().isNull());
    l->add(u"a", 4);
    src.answer = 3;
    EXPECT_EQ(l->draw(), rt::String(u"a"));
    // A source given to the draw wins over the default one.
    Fixed other;
    other.answer = 0;
    l->draw(other.fn());
    ASSERT_EQ(src.asked->length(), 2);
    EXPECT_EQ((*src.asked)[0], 0);
    EXPECT_EQ((*src.asked)[1], 4);
    ASSERT_EQ(other.asked->length(), 1);
    EXPECT_EQ((*other.asked)[0], 4);
}

TEST(libs_RandList, SetProbaAndRemove) {
    auto* l = new List();
    l->add(u"a", 1)->add(u"b", 3);
    l->setProba(u"b", 0);
    EXPECT_TRUE(l->contains(u"b"));
    EXPECT_EQ(l->totalProba, 1);
    EXPECT_EQ(drawWith(l, 0), rt::String(u"a"));
    EXPECT_TRUE(drawWith(l, 1).isNull());  // b can no longer be drawn
    l->setProba(u"a", 5);
    EXPECT_EQ(l->totalProba, 5);
    l->remove(u"b");
    EXPECT_FALSE(l->contains(u"b"));
    EXPECT_EQ(l->drawList->length(), 1);
    EXPECT_EQ(l->totalProba, 5);
}

TEST(libs_RandList, FilteredDrawWalksOnlyAcceptedEntries) {
    auto* l = new List();
    l->add(u"a", 1)->add(u"b", 3)->add(u"c", 2);
    auto* seen = new rt::Array<rt::String>();
    rt::Fn<bool(rt::String)> notB = [seen](rt::String v) {
        seen->push(v);
        return !(v == rt::String(u"b"));
    };
    struct Case {
        rt::Int r;
        const char16_t* expected;
    };
    for (Case c : {Case{0, u"a"}, Case{1, u"c"}, Case{2, u"c"}, Case{3, nullptr}}) {
        Fixed src;
        src.answer = c.r;
        rt::String got = l->filteredDraw(notB, src.fn());
        EXPECT_EQ((*src.asked)[0], 3);  // the weight of the accepted entries only
        if (c.expected)
            EXPECT_EQ(got, rt::String::fromUnits(c.expected)) << c.r;
        else
            EXPECT_TRUE(got.isNull()) << c.r;
    }
    EXPECT_EQ(seen->length(), 12);  // every entry once per draw
}

TEST(libs_RandList, ObjectsMatchByIdentity) {
    auto* x = new rt::Object();
    auto* y = new rt::Object();
    auto* l = new libs::RandList<rt::Object*>();
    l->add(x)->add(y)->add(x);
    ASSERT_EQ(l->drawList->length(), 2);
    EXPECT_EQ((*l->drawList)[0].proba, 2);
    EXPECT_EQ(l->draw([](rt::Int) { return 2; }), y);
    EXPECT_EQ(l->draw([](rt::Int) { return 3; }), nullptr);
}

TEST(libs_RandList, SeededSourceRepeats) {
    auto draws = [] {
        auto* r = new libs::Rand(0);
        r->initSeed(777);
        auto* l = new libs::RandList<rt::Int>(rt::Fn<rt::Int(rt::Int)>::bind(r, &libs::Rand::random));
        l->add(1, 5)->add(2, 1)->add(3, 10);
        auto* out = new rt::Array<rt::Int>();
        for (int i = 0; i < 50; i++) out->push(l->draw());
        return out;
    };
    auto* a = draws();
    auto* b = draws();
    for (rt::Int i = 0; i < a->length(); i++) EXPECT_EQ((*a)[i], (*b)[i]) << i;
}

TEST(libs_RandList, DefaultSourceIsTheGeneralOne) {
    auto* l = new libs::RandList<rt::Int>();
    l->add(1, 1)->add(2, 1)->add(3, 1);
    rt::Random::seed(5);
    auto* first = new rt::Array<rt::Int>();
    for (int i = 0; i < 30; i++) first->push(l->draw());
    rt::Random::seed(5);
    bool seen[4] = {};
    for (int i = 0; i < 30; i++) {
        rt::Int v = l->draw();
        EXPECT_EQ(v, (*first)[i]);
        seen[v] = true;
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

TEST(libs_RandList, NullableNumbersTellNoneFromZero) {
    auto* l = new libs::RandList<std::optional<rt::Int>>();
    l->add(0, 2);
    EXPECT_EQ(l->draw([](rt::Int) { return 1; }), std::optional<rt::Int>(0));
    EXPECT_FALSE(l->draw([](rt::Int) { return 2; }).has_value());
}
