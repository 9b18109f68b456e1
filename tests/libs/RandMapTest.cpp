#include "libs/RandMap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "libs/Rand.h"
#include "rt/Error.h"

namespace {

using Floats = rt::Array<rt::Float>;

// A phase source answering the given values in turn.
rt::Fn<rt::Float()> phases(std::initializer_list<rt::Float> values) {
    auto* list = Floats::of(values);
    auto* next = new rt::Array<rt::Int>(1);
    return [list, next]() { return (*list)[(*next)[0]++]; };
}

}  // namespace

TEST(libs_RandMap, MismatchedLayersAreRefused) {
    try {
        new libs::RandMap(4, Floats::of({1, 2}), Floats::of({1}));
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"freqs & weights must have the same number of elements"));
    }
}

TEST(libs_RandMap, OneCellHoldsOneRawDraw) {
    auto* m = new libs::RandMap(1, Floats::of({1}), Floats::of({5}), phases({0.3, 0.7}));
    EXPECT_EQ((*m->data)[0], 0.3);  // not normalised, layers untouched
    EXPECT_EQ((*(*m->noises)[0])[0], 0);
    m->shuffle();
    EXPECT_EQ((*m->data)[0], 0.7);
}

TEST(libs_RandMap, SineLayerIsNormalised) {
    auto* m = new libs::RandMap(4, Floats::of({1}), Floats::of({2}), phases({0}));
    // sin over a quarter turn per cell: 0, 1, 0, -1, spread to 0 .. 1.
    rt::Float expected[] = {0.5, 1, 0.5, 0};
    for (rt::Int j = 0; j < 4; j++) EXPECT_NEAR((*m->data)[j], expected[j], 1e-15) << j;
    EXPECT_NEAR((*(*m->noises)[0])[1], 1, 1e-15);
}

TEST(libs_RandMap, MaximumStartsAtZero) {
    // A flat layer at -1 plus a small wave: every cell is below 0, so the range runs up to 0.
    auto* m = new libs::RandMap(4, Floats::of({0, 1}), Floats::of({1, 0.1}), phases({0.75, 0}));
    rt::Float raw[] = {-1, -0.9, -1, -1.1};
    for (rt::Int j = 0; j < 4; j++) EXPECT_NEAR((*m->data)[j], (raw[j] + 1.1) / 1.1, 1e-12) << j;
}

TEST(libs_RandMap, ZeroWeightsGiveAnEmptyMap) {
    auto* m = new libs::RandMap(6, Floats::of({1, 3}), Floats::of({0, 0}), phases({0.1, 0.2}));
    for (rt::Float v : *m->data) EXPECT_EQ(v, 0);
}

TEST(libs_RandMap, SeededMapsRepeatExactly) {
    auto make = [] {
        auto* r = new libs::Rand(0);
        r->initSeed(99);
        return new libs::RandMap(32, Floats::of({1, 3, 7}), Floats::of({1, 0.5, 0.25}),
                                 rt::Fn<rt::Float()>::bind(r, &libs::Rand::rand));
    };
    auto* a = make();
    auto* b = make();
    rt::Float lo = 1, hi = 0;
    for (rt::Int j = 0; j < 32; j++) {
        EXPECT_EQ((*a->data)[j], (*b->data)[j]) << j;
        lo = std::fmin(lo, (*a->data)[j]);
        hi = std::fmax(hi, (*a->data)[j]);
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 1);
}

TEST(libs_RandMap, DensityThreshold) {
    auto* m = new libs::RandMap(5, Floats::of({}), Floats::of({}));
    m->data = Floats::of({0.2, 0.9, 0.5, 0.9, 0.1});
    struct Case {
        rt::Float ratio;
        rt::Float threshold;
    };
    for (Case c : {Case{0, 0.9}, Case{0.4, 0.9}, Case{0.5, 0.5}, Case{0.6, 0.5}, Case{0.61, 0.2},
                   Case{1, 0.1}, Case{1.01, 1}}) {
        EXPECT_EQ(m->getDensityThreshold(c.ratio), c.threshold) << c.ratio;
    }
    auto* empty = new libs::RandMap(0, Floats::of({}), Floats::of({}));
    EXPECT_EQ(empty->getDensityThreshold(0), 1);
}

TEST(libs_RandMap, SortIndicesOrdersByDecreasingValue) {
    auto* m = new libs::RandMap(3, Floats::of({}), Floats::of({}));
    m->data = Floats::of({0.2, 0.9, 0.2});
    EXPECT_EQ(m->sortIndices(1, 0), -1);
    EXPECT_EQ(m->sortIndices(0, 1), 1);
    EXPECT_EQ(m->sortIndices(0, 2), 0);
}
