#include "Stats.h"

#include <gtest/gtest.h>

#include "_Stats/RunStats.h"
#include "binser/Schema.h"
#include "libs/Process.h"
#include "src/SaveBlobFixture.h"

TEST(Stats, KeepsItsPlaceInTheSaveFormatWithNothingToSave) {
    fixture::useGameClasses();
    EXPECT_EQ(Stats::__class.clid, 5);
    EXPECT_EQ(_Stats::RunStats::__class.clid, 4);

    libs::Process* parent = libs::Process::create();
    Stats* s = Stats::create(parent);
    EXPECT_NE(s->__uid, 0);
    EXPECT_EQ(parent->children->length(), 1);
    EXPECT_EQ((*parent->children)[0], s);
    EXPECT_EQ(fixture::schemaText(s), "");
    EXPECT_TRUE(s->getSerializeSchema()->isFinal);

    Stats* back = fixture::roundTrip(s);
    EXPECT_EQ(back->__uid, s->__uid);
    parent->disposeImmediately();
}
