#include "_Stats/RunStats.h"

#include <gtest/gtest.h>

#include "binser/Schema.h"
#include "src/SaveBlobFixture.h"

TEST(_Stats_RunStats, SavesOnlyItsObjectId) {
    fixture::useGameClasses();
    auto* a = new _Stats::RunStats();
    auto* b = new _Stats::RunStats();
    EXPECT_EQ(b->__uid, a->__uid + 1);
    EXPECT_EQ(fixture::schemaText(a), "");
    EXPECT_TRUE(a->getSerializeSchema()->isFinal);
    EXPECT_EQ(fixture::roundTrip(a)->__uid, a->__uid);
}
