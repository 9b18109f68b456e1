#include "libs/RandDeck.h"

#include <gtest/gtest.h>

#include "libs/Rand.h"
#include "rt/String.h"

namespace {

using Deck = libs::RandDeck<rt::String>;

// A source that always answers n - 1 (the farthest choice) and records what it was asked.
struct Farthest {
    rt::Int calls = 0;
    rt::Array<rt::Int>* asked = new rt::Array<rt::Int>();
    rt::Fn<rt::Int(rt::Int)> fn() {
        auto* self = this;
        return [self](rt::Int n) {
            self->calls++;
            self->asked->push(n);
            return n - 1;
        };
    }
};

Deck* deckOf(rt::Fn<rt::Int(rt::Int)> rnd, std::initializer_list<rt::String> values) {
    auto* d = new Deck(rnd);
    for (const rt::String& v : values) d->push(v);
    return d;
}

}  // namespace

TEST(libs_RandDeck, ShuffleSwapsEachPlaceWithOneAtOrAfterIt) {
    Farthest src;
    auto* d = deckOf(src.fn(), {u"1", u"2", u"3"});
    d->shuffle();
    // i = 0 swaps with 2: 3 2 1; i = 1 swaps with 2: 3 1 2.
    EXPECT_EQ((*d->a)[0], rt::String(u"3"));
    EXPECT_EQ((*d->a)[1], rt::String(u"1"));
    EXPECT_EQ((*d->a)[2], rt::String(u"2"));
    ASSERT_EQ(src.calls, 2);
    EXPECT_EQ((*src.asked)[0], 3);  // the number of places left from i on
    EXPECT_EQ((*src.asked)[1], 2);
    EXPECT_EQ(d->cur, 0);
}

TEST(libs_RandDeck, DealsEveryValueOncePerRound) {
    auto* r = new libs::Rand(0);
    r->initSeed(31);
    auto* d = new libs::RandDeck<rt::Int>(rt::Fn<rt::Int(rt::Int)>::bind(r, &libs::Rand::random));
    d->push(1);
    d->push(2);
    d->push(3);
    d->shuffle();
    for (int round = 0; round < 20; round++) {
        bool seen[4] = {};
        for (int k = 0; k < 3; k++) {
            rt::Int v = d->pop();
            ASSERT_TRUE(v >= 1 && v <= 3);
            EXPECT_FALSE(seen[v]) << "round " << round;
            seen[v] = true;
        }
        EXPECT_EQ(d->cur, 0);
    }
}

TEST(libs_RandDeck, SingleValueAndEmptyDeck) {
    Farthest src;
    auto* d = deckOf(src.fn(), {u"only"});
    for (int i = 0; i < 3; i++) EXPECT_EQ(d->pop(), rt::String(u"only"));
    EXPECT_EQ(src.calls, 0);  // nothing to shuffle with one value
    auto* empty = new Deck();
    EXPECT_TRUE(empty->pop().isNull());
}

TEST(libs_RandDeck, PushGrowsFromNoStorage) {
    auto* d = new Deck();
    EXPECT_EQ(d->a, nullptr);
    d->push(u"v", 3);
    EXPECT_EQ(d->max, 8);
    EXPECT_EQ(d->a->length(), 8);
    EXPECT_EQ(d->size, 3);
    // Past the capacity: 2 x 8 + 8 beats the 9 needed; a larger count wins over the doubling.
    d->push(u"w", 6);
    EXPECT_EQ(d->max, 24);
    EXPECT_EQ((*d->a)[2], rt::String(u"v"));
    EXPECT_EQ((*d->a)[3], rt::String(u"w"));
    d->push(u"x", 100);
    EXPECT_EQ(d->max, 109);
    EXPECT_EQ(d->size, 109);
}

TEST(libs_RandDeck, ConstructorCapacity) {
    auto* sized = new Deck(nullptr, 5);
    EXPECT_EQ(sized->max, 5);
    EXPECT_EQ(sized->a->length(), 5);
    auto* zero = new Deck(nullptr, 0);
    EXPECT_EQ(zero->a, nullptr);
    EXPECT_EQ(zero->max, 0);
}

TEST(libs_RandDeck, RemoveFillsTheGapWithTheLastValue) {
    Farthest src;
    auto* d = deckOf(src.fn(), {u"a", u"b", u"c", u"d"});
    EXPECT_TRUE(d->remove(u"b"));
    EXPECT_EQ(d->size, 3);
    EXPECT_EQ((*d->a)[1], rt::String(u"d"));
    EXPECT_TRUE((*d->a)[3].isNull());
    EXPECT_FALSE(d->remove(u"zz"));
    EXPECT_TRUE(d->remove(u"d"));
    EXPECT_FALSE(d->remove(u"d"));  // only one copy was there
    EXPECT_EQ(d->size, 2);
}

TEST(libs_RandDeck, RemovingAtTheCursorsLastPositionRestartsWithoutReshuffle) {
    Farthest src;
    auto* d = deckOf(src.fn(), {u"1", u"2", u"3"});
    EXPECT_EQ(d->pop(), rt::String(u"1"));
    EXPECT_EQ(d->pop(), rt::String(u"2"));
    EXPECT_EQ(d->cur, 2);
    EXPECT_TRUE(d->remove(u"3"));
    EXPECT_EQ(d->cur, 0);
    EXPECT_EQ(src.calls, 0);
    EXPECT_EQ(d->peek(), rt::String(u"1"));
}

TEST(libs_RandDeck, ClearKeepsTheStorage) {
    auto* d = deckOf(nullptr, {u"1", u"2"});
    d->pop();
    auto* storage = d->a;
    d->clear();
    EXPECT_EQ(d->size, 0);
    EXPECT_EQ(d->cur, 0);
    EXPECT_EQ(d->a, storage);
    EXPECT_TRUE(d->pop().isNull());
}

TEST(libs_RandDeck, PeekWithoutStorageIsAnError) {
    auto* d = new Deck();
    EXPECT_THROW(d->peek(), rt::Error);
}
