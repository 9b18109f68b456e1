#include "tool/RingBuffer.h"

#include <gtest/gtest.h>

namespace {

rt::Array<rt::Int>* drain(tool::RingBuffer<rt::Int>* b) {
    auto* out = new rt::Array<rt::Int>();
    while (b->hasNext()) out->push(b->next());
    return out;
}

}  // namespace

TEST(tool_RingBuffer, HoldsOneLessThanItsSlotsAndCallsBackWhenFull) {
    auto* b = new tool::RingBuffer<rt::Int>(100);
    int calls = 0;
    b->onBufferFull = [&calls] { calls++; };
    for (rt::Int i = 1; i <= 98; i++) b->push(i);
    EXPECT_EQ(calls, 0);
    b->push(99);
    EXPECT_EQ(calls, 1) << "the 99th push fills it";
    EXPECT_EQ(b->count(), 99);
    b->push(100);
    b->push(101);
    EXPECT_EQ(calls, 3) << "every push while full calls back";
    rt::Array<rt::Int>* kept = drain(b);
    ASSERT_EQ(kept->length(), 99);
    EXPECT_EQ(kept->first(), 3) << "the two oldest were dropped";
    EXPECT_EQ(kept->last(), 101);
}

TEST(tool_RingBuffer, IteratesOldestFirstAndRewinds) {
    auto* b = new tool::RingBuffer<rt::Int>(4);
    for (rt::Int i : {7, 8, 9, 10, 11}) b->push(i);  // wraps: 7 and 8 dropped
    for (int pass = 0; pass < 2; pass++) {
        rt::Array<rt::Int>* got = drain(b);
        ASSERT_EQ(got->length(), 3) << pass;
        EXPECT_EQ((*got)[0], 9);
        EXPECT_EQ((*got)[2], 11);
        EXPECT_EQ(b->curIndex, b->indexStart) << "the cursor is back at the oldest";
    }
}

TEST(tool_RingBuffer, ResetStartsTheNextIterationAfterIt) {
    auto* b = new tool::RingBuffer<rt::Int>(5);
    b->push(1);
    b->push(2);
    drain(b);
    b->reset();
    EXPECT_FALSE(b->hasNext());
    b->push(3);
    rt::Array<rt::Int>* got = drain(b);
    ASSERT_EQ(got->length(), 1) << "values from before the reset never come again";
    EXPECT_EQ(got->first(), 3);
}

TEST(tool_RingBuffer, PrecedesIsCyclic) {
    auto* b = new tool::RingBuffer<rt::Int>(100);
    EXPECT_TRUE(b->precedes(99, 0));
    EXPECT_TRUE(b->precedes(5, 6));
    EXPECT_FALSE(b->precedes(6, 5));
    EXPECT_FALSE(b->precedes(0, 99));
}
