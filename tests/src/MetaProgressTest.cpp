#include "MetaProgress.h"

#include <gtest/gtest.h>

#include <optional>

#include "rt/Array.h"
#include "src/DataFixture.h"
#include "src/SaveBlobFixture.h"

namespace {

// Items with the cell costs the upgrade of the oldest records measures against.
void loadItems() {
    fixture::loadDatabase(R"([{"name": "item", "columns": "id:Id cellCost:Int group:Int",
        "lines": [{"id": "Cost30", "cellCost": 30}, {"id": "Cost80", "cellCost": 80}, {"id": "Free", "cellCost": 0},
                  {"id": "NoCost"}]}])");
}

MetaProgress* record(const char16_t* item, bool done, rt::Int metaLevel, bool unlocked, rt::Int n, rt::Int invested) {
    auto* m = new MetaProgress(rt::String::fromUnits(item));
    m->done = done;
    m->metaLevel = metaLevel;
    m->unlocked = unlocked;
    m->n = n;
    m->investedDeziz = invested;
    return m;
}

}  // namespace

TEST(MetaProgress, ANewRecordNamesItsItemWithAForgeLevelOfZeroAndTakesTheNextObjectId) {
    fixture::useGameClasses();
    auto* a = new MetaProgress(u"Cost30");
    auto* b = new MetaProgress(u"Cost80");
    EXPECT_EQ(a->itemId, rt::String(u"Cost30"));
    EXPECT_EQ(a->upgradeLevel, std::optional<rt::Int>(0));
    EXPECT_FALSE(a->unlocked || a->isNew || a->done);
    EXPECT_EQ(a->investedDeziz + a->n + a->metaLevel, 0);
    EXPECT_NE(a->__uid, 0);
    EXPECT_EQ(b->__uid, a->__uid + 1);
}

TEST(MetaProgress, SavesItsFieldsInTheFixedOrderAndTypes) {
    fixture::useGameClasses();
    EXPECT_EQ(MetaProgress::__class.clid, 7);  // its place in the game's class table
    EXPECT_EQ(fixture::schemaText(new MetaProgress(u"x")),
              "itemId:PString investedDeziz:PInt isNew:PBool unlocked:PBool upgradeLevel:PNull(PInt) n:PInt done:PBool "
              "metaLevel:PInt");
}

TEST(MetaProgress, EveryFieldComesBackFromASave) {
    fixture::useGameClasses();
    MetaProgress* m = record(u"Cost30", true, 2, true, 7, 12);
    m->isNew = true;
    m->upgradeLevel = 3;
    MetaProgress* back = fixture::roundTrip(m);
    EXPECT_EQ(back->itemId, rt::String(u"Cost30"));
    EXPECT_EQ(back->investedDeziz, 12);
    EXPECT_TRUE(back->isNew);
    EXPECT_TRUE(back->unlocked);
    EXPECT_EQ(back->upgradeLevel, std::optional<rt::Int>(3));
    EXPECT_EQ(back->n, 7);
    EXPECT_TRUE(back->done);
    EXPECT_EQ(back->metaLevel, 2);
    EXPECT_EQ(back->__uid, m->__uid);
}

TEST(MetaProgress, NormalisingBringsEachOlderFormToTheCurrentOne) {
    loadItems();
    struct Case {
        const char16_t* item;
        bool done;
        rt::Int metaLevel;
        bool unlocked;
        rt::Int n, invested;
        // expected
        rt::Int metaLevelAfter;
        bool unlockedAfter;
        rt::Int nAfter, investedAfter;
    };
    for (const Case& c : {
             Case{u"Cost30", true, 0, false, 9, 0, 1, true, 9, 0},    // completed: level 1, unlocked; cells untouched
             Case{u"Cost30", true, 2, false, 0, 0, 2, true, 0, 0},    // completed with a level: only unlocked
             Case{u"Cost30", false, 3, false, 0, 0, 3, true, 0, 0},   // a level means unlocked
             Case{u"Cost30", false, 0, true, 9, 0, 1, true, 9, 0},    // unlocked without a level gets level 1
             Case{u"Cost30", false, 0, false, 50, 0, 0, false, 0, 29},  // cells stop one below the cost
             Case{u"Cost80", false, 0, false, 50, 0, 0, false, 0, 50},  // below the cost: all of them
             Case{u"Cost30", false, 0, false, 50, 4, 0, false, 50, 4},  // invested already: left as it is
             Case{u"Cost30", false, 0, false, 0, 0, 0, false, 0, 0},    // nothing to do
             Case{u"Free", false, 0, false, 5, 0, 0, false, 0, 0},      // a free item takes no cell, never fewer
             Case{u"NoCost", false, 0, false, 5, 0, 0, false, 0, 0},    // an absent cost reads as 0
             Case{u"Removed", false, 0, false, 5, 0, 0, false, 5, 0},   // no row: cells stay where they are
         }) {
        MetaProgress* m = record(c.item, c.done, c.metaLevel, c.unlocked, c.n, c.invested);
        m->normalize();
        SCOPED_TRACE(testing::Message() << rt::String::fromUnits(c.item).toStdString() << " n=" << c.n
                                        << " level=" << c.metaLevel);
        EXPECT_EQ(m->metaLevel, c.metaLevelAfter);
        EXPECT_EQ(m->unlocked, c.unlockedAfter);
        EXPECT_EQ(m->n, c.nAfter);
        EXPECT_EQ(m->investedDeziz, c.investedAfter);
    }
}

TEST(MetaProgress, ALoadedCompletedRecordIsNormalisedToUnlockedAtLevelOne) {
    loadItems();
    fixture::useGameClasses();
    MetaProgress* back = fixture::roundTrip(record(u"Cost30", true, 0, false, 0, 0));
    back->normalize();
    EXPECT_EQ(back->metaLevel, 1);
    EXPECT_TRUE(back->unlocked);
}

TEST(MetaProgress, ARecordWithoutForgeLevelLoadsAsNoneAndCountsForNoForgeLevel) {
    fixture::useGameClasses();
    auto* records = new rt::Array<MetaProgress*>();
    for (std::optional<rt::Int> level : {std::optional<rt::Int>(), std::optional<rt::Int>(0), std::optional<rt::Int>(1),
                                         std::optional<rt::Int>(2), std::optional<rt::Int>(3), std::optional<rt::Int>(3)}) {
        auto* m = new MetaProgress(u"Cost30");
        m->upgradeLevel = level;
        records->push(fixture::roundTrip(m));
    }
    EXPECT_FALSE((*records)[0]->upgradeLevel.has_value());
    records->push(nullptr);
    MetaProgress::ForgeCounts counts = MetaProgress::countForgeLevels(records);
    EXPECT_EQ(counts.atLeast1, 4);
    EXPECT_EQ(counts.atLeast2, 3);
    EXPECT_EQ(counts.exactly3, 2);
    MetaProgress::ForgeCounts none = MetaProgress::countForgeLevels(nullptr);
    EXPECT_EQ(none.atLeast1 + none.atLeast2 + none.exactly3, 0);
}
