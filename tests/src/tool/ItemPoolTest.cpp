#include "tool/ItemPool.h"

#include <gtest/gtest.h>

#include "Data.h"
#include "cdb/Row.h"
#include "libs/Rand.h"
#include "src/SaveBlobFixture.h"
#include "src/tool/ItemsFixture.h"
#include "tool/TierDistribution.h"
#include "tool/utils/ItemUtils.h"

using fixture::ItemsTest;
using tool::InventItem;
using tool::ItemPool;

namespace {

class tool_ItemPool : public ItemsTest {
protected:
    static rt::Array<rt::DynRecord*>* rows(std::initializer_list<const char16_t*> ids) {
        auto* out = new rt::Array<rt::DynRecord*>();
        for (const char16_t* id : ids) out->push(Data::item->resolve(rt::String::fromUnits(id)));
        return out;
    }
    // The same shuffle as the pool's, on positions, to foresee the pool's order.
    static rt::Array<rt::Int>* shuffled(rt::Int n, libs::Rand* r) {
        auto* a = new rt::Array<rt::Int>();
        for (rt::Int i = 0; i < n; i++) a->push(i);
        for (rt::Int i = n; i >= 1; i--) {
            rt::Int j = r->random(i);
            rt::Int t = (*a)[i - 1];
            (*a)[i - 1] = (*a)[j];
            (*a)[j] = t;
        }
        return a;
    }
};

}  // namespace

TEST_F(tool_ItemPool, ADeckHandsOutEveryItemOncePerCycleFromTheSeededOrder) {
    auto* ids = rows({u"Sword", u"Axe", u"Hammer", u"Bow", u"Zero"});
    auto* pool = new ItemPool(ids, new libs::Rand(77));
    // The first order is the rows shuffled once by the same generator (unless a retry was needed).
    auto* expected = shuffled(5, new libs::Rand(77));
    ASSERT_TRUE((*expected)[0] != 4 && (*expected)[1] != 4) << "this seed needs a second shuffle";
    for (rt::Int i = 0; i < 5; i++)
        EXPECT_EQ((*pool->all)[i]->getItemKind(), cdb::Row::getString((*ids)[(*expected)[i]], u"id")) << i;

    auto* firstCycle = new rt::Array<InventItem*>();
    for (int i = 0; i < 5; i++) firstCycle->push(pool->next());
    for (InventItem* it : *pool->all) EXPECT_TRUE(firstCycle->contains(it));
    EXPECT_EQ(pool->cursor, 0);  // the fifth call reshuffled
    InventItem* lastOut = (*firstCycle)[4];
    EXPECT_NE((*pool->all)[0], lastOut);
    EXPECT_NE((*pool->all)[1], lastOut);

    // The same seed gives the same draws, across reshuffles.
    auto* p1 = new ItemPool(ids, new libs::Rand(1234));
    auto* p2 = new ItemPool(ids, new libs::Rand(1234));
    for (int i = 0; i < 12; i++) EXPECT_EQ(p1->next()->getItemKind(), p2->next()->getItemKind()) << i;
}

TEST_F(tool_ItemPool, DrawsAreCopiesAndConditionsUseUpTheDeck) {
    auto* one = new ItemPool(rows({u"Sword"}), new libs::Rand(3));
    InventItem* only = (*one->all)[0];
    for (int i = 0; i < 3; i++) EXPECT_EQ(one->next(), only);
    InventItem* a = one->draw();
    InventItem* b = one->draw();
    EXPECT_NE(a, only);
    EXPECT_NE(a, b);
    EXPECT_NE(a->permanentId, b->permanentId);
    EXPECT_EQ(a->getItemKind(), rt::String(u"Sword"));

    auto* pool = new ItemPool(rows({u"Sword", u"Axe", u"Bow"}), new libs::Rand(5));
    EXPECT_EQ(pool->drawGroup(6)->getItemKind(), rt::String(u"Bow"));
    EXPECT_EQ(pool->countCond(rt::Fn<bool(InventItem*)>([](InventItem* it) { return it->isGroup(4); })), 2);
    // No item of the group: null after twice the length of calls, having shuffled twice.
    auto* r = new libs::Rand(9);
    auto* probe = new ItemPool(rows({u"Sword", u"Axe", u"Hammer"}), r);
    rt::Float before = r->seed;
    EXPECT_EQ(probe->drawGroup(14), nullptr);
    EXPECT_EQ(probe->cursor, 0);
    EXPECT_NE(before, r->seed);

    auto* empty = new ItemPool(rows({}), new libs::Rand(1));
    EXPECT_EQ(empty->draw(), nullptr);
    EXPECT_EQ(empty->drawGroup(4), nullptr);
    EXPECT_EQ(empty->next(), nullptr);
}

TEST_F(tool_ItemPool, StatScrollPicksAreCountedAndSaved) {
    auto* d = new tool::TierDistribution();
    d->registerPick(u"TacticUp", 3);
    d->registerPick(u"TacticUp", 0);
    d->registerPick(u"BrutalityUp");
    d->registerPick(u"SurvivalUp", 2);
    d->registerPick(u"Nothing", 0);
    EXPECT_EQ(errorOf([&] { d->registerPick(u"tacticup"); }), rt::String(u"Unknown item tacticup registered in TierDistrib"));
    EXPECT_EQ(d->droppedActive, 3);
    EXPECT_EQ(d->droppedWeapon, 1);
    EXPECT_EQ(d->droppedDef, 2);
    fixture::useGameClasses();
    EXPECT_EQ(fixture::schemaText(d), "droppedDef:PInt droppedWeapon:PInt droppedActive:PInt");
    tool::TierDistribution* back = fixture::roundTrip(d);
    EXPECT_EQ(back->droppedDef * 100 + back->droppedWeapon * 10 + back->droppedActive, 213);
}

TEST_F(tool_ItemPool, DroppedItemsRollTheirUpgradesAgainstTheForgeBars) {
    using tool::utils::ItemUtils;
    auto* profile = new tool::ItemMetaManager();
    profile->forgeInvestedDeziz->set(1, 100);  // bar 1 full
    profile->forgeInvestedDeziz->set(2, 100);  // bar 2 half
    // Every bar at 0 draws nothing and gives nothing.
    auto* r = new libs::Rand(42);
    EXPECT_EQ(ItemUtils::rollForgeUpgrades(new tool::ItemMetaManager(), nullptr, r), 0);
    EXPECT_EQ(r->seed, (new libs::Rand(42))->seed);
    EXPECT_EQ(ItemUtils::rollForgeUpgrades(nullptr, nullptr, r), 0);

    // A full bar always upgrades; a half bar upgrades when the draw is at most 0.5.
    auto* expectRand = new libs::Rand(42);
    expectRand->random(10007);
    bool second = 0.5 >= expectRand->random(10007) / 10007.0;
    EXPECT_EQ(ItemUtils::rollForgeUpgrades(profile, nullptr, r), 1 + (second ? 1 : 0));
    EXPECT_EQ(r->seed, expectRand->seed);

    // A custom game sets each bar's chance itself: [1, -1] is certain, the profile's, nothing.
    auto* cg = new CustomGameData();
    cg->prctForge = rt::Array<rt::Float>::of({1, -1});
    EXPECT_DOUBLE_EQ(ItemUtils::forgeBarChance(profile, cg, 1), 1);
    EXPECT_DOUBLE_EQ(ItemUtils::forgeBarChance(profile, cg, 2), 0.5);
    EXPECT_DOUBLE_EQ(ItemUtils::forgeBarChance(profile, cg, 3), 0);
    profile->forgeInvestedDeziz->set(1, 0);
    auto* r2 = new libs::Rand(7);
    auto* used = new libs::Rand(7);
    used->random(10007);
    bool half = 0.5 >= used->random(10007) / 10007.0;
    EXPECT_EQ(ItemUtils::rollForgeUpgrades(profile, cg, r2), 1 + (half ? 1 : 0));
    EXPECT_EQ(r2->seed, used->seed);  // bar 3 drew nothing
}
