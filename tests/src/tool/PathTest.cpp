#include <gtest/gtest.h>

#include "src/SaveBlobFixture.h"
#include "tool/Path.h"

namespace {

// A path whose ring of capacity c holds the given cells from index `offset` on, wrapping.
tool::Path* ring(rt::Int c, rt::Int offset, std::initializer_list<rt::Int> xs) {
    auto* p = tool::Path::create();
    while (p->capacity() < c) p->grow();
    p->offset = offset;
    p->length = 0;
    rt::Int k = 0;
    for (rt::Int x : xs) {
        tool::CPoint* slot = (*p->data)[(offset + k++) % c];
        slot->cx = x;
        slot->cy = -x;
        p->length++;
    }
    return p;
}

}  // namespace

TEST(tool_Path, GrowKeepsAWrappedRouteInOrder) {
    auto* p = ring(4, 3, {10, 11, 12});  // indexes 3, 0, 1
    tool::CPoint* third = (*p->data)[1];
    p->grow();
    EXPECT_EQ(p->capacity(), 8);
    EXPECT_EQ(p->offset, 7);
    EXPECT_EQ((*p->data)[7]->cx, 10);
    EXPECT_EQ((*p->data)[0]->cx, 11);
    EXPECT_EQ((*p->data)[1], third);
    for (rt::Int k = 0; k < 3; k++) EXPECT_EQ(p->at(k)->cx, 10 + k) << k;
}

TEST(tool_Path, AddingInFrontGrowsWhenFull) {
    auto* p = tool::Path::create();
    EXPECT_EQ(p->capacity(), 2);
    for (rt::Int x = 1; x <= 5; x++) p->addFirst(x, 0);
    EXPECT_EQ(p->length, 5);
    EXPECT_EQ(p->capacity(), 8);
    for (rt::Int k = 0; k < 5; k++) EXPECT_EQ(p->at(k)->cx, 5 - k) << k;
    EXPECT_EQ(p->last()->cx, 1);
    EXPECT_EQ(p->at(5), nullptr);
}

TEST(tool_Path, ASavedRingComesBackOrEmptyWhenBroken) {
    fixture::useGameClasses();
    auto* good = ring(4, 3, {1, 2, 3});
    auto* back = fixture::roundTrip(good);
    EXPECT_EQ(back->length, 3);
    EXPECT_EQ(back->offset, 3);
    EXPECT_EQ(back->at(2)->cx, 3);

    // Rings that would divide by zero or index outside their storage become empty paths.
    struct Case {
        const char* what;
        rt::Int capacity, offset, length;
    };
    for (Case c : {Case{"zero capacity", 0, 0, 0}, Case{"offset past the end", 4, 4, 1},
                   Case{"negative offset", 4, -1, 1}, Case{"length over capacity", 4, 0, 5},
                   Case{"negative length", 4, 0, -2}}) {
        auto* bad = ring(4, 0, {});
        while (bad->capacity() > c.capacity) bad->data->pop();
        bad->offset = c.offset;
        bad->length = c.length;
        auto* loaded = fixture::roundTrip(bad);
        EXPECT_EQ(loaded->length, 0) << c.what;
        EXPECT_EQ(loaded->offset, 0) << c.what;
        EXPECT_GE(loaded->capacity(), 1) << c.what;
        loaded->addFirst(7, 8);
        EXPECT_EQ(loaded->at(0)->cx, 7) << c.what;
    }
}
