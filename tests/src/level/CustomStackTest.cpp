#include "level/CustomStack.h"

#include <gtest/gtest.h>

TEST(level_CustomStack, StartsEmptyWithRoomFor128Entries) {
    auto* s = new level::CustomStack();
    EXPECT_EQ(s->length, 0);
    ASSERT_EQ(s->v->length(), 128);
    // Writing the last preallocated entry directly, as flood fills do, needs no growth.
    (*s->v)[127] = 9;
    EXPECT_EQ((*s->v)[127], 9);
}

TEST(level_CustomStack, PopsInReverseOrderAndGrowsPastThePreallocatedEntries) {
    auto* s = new level::CustomStack();
    for (rt::Int i = 0; i < 300; i++) s->push(i * 3);
    EXPECT_EQ(s->length, 300);
    EXPECT_GE(s->v->length(), 300);
    for (rt::Int i = 299; i >= 0; i--) ASSERT_EQ(s->pop(), i * 3) << i;
    EXPECT_EQ(s->length, 0);
    // Reuse after emptying keeps the storage and the order.
    s->push(7);
    s->push(8);
    EXPECT_EQ(s->pop(), 8);
    EXPECT_EQ(s->pop(), 7);
}
