#include "tool/ItemMetaManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Data.h"
#include "MetaProgress.h"
#include "User.h"
#include "rt/Error.h"
#include "src/DataFixture.h"
#include "src/SaveBlobFixture.h"

using tool::ItemMetaManager;

namespace {

const char* META_DB = R"([
  {"name": "tier", "columns": "id:Id", "lines": [{"id": "Brutality"}]},
  {"name": "affix", "columns": "id:Id", "lines": [{"id": "Colorless"}]},
  {"name": "truelle", "columns": "id:Id value0:Dynamic", "lines": [{"id": "ForgeCellCosts", "value0": [100, 200, 300]}]},
  {"name": "difficulty", "columns": "id:Id difficultyLevel:Int forgeCaps:Dynamic", "lines": [
    {"id": "D0", "difficultyLevel": 0, "forgeCaps": [0.5, 0.2]},
    {"id": "D1", "difficultyLevel": 3, "forgeCaps": [1, 0.6, 0.3]},
    {"id": "D2", "difficultyLevel": 5, "forgeCaps": [1, 1, 1]}]},
  {"name": "item", "columns": "id:Id group:Int tier1:Ref:tier? cellCost:Int droppable:Bool tags:List props:Properties", "lines": [
    {"id": "Flask1", "group": 9, "cellCost": 5}, {"id": "Flask2", "group": 9, "cellCost": 5},
    {"id": "Flask3", "group": 9, "cellCost": 5}, {"id": "Flask4", "group": 9, "cellCost": 5},
    {"id": "Money1", "group": 9, "cellCost": 5, "props": {"power": 100}},
    {"id": "Money2", "group": 9, "cellCost": 5, "props": {"power": 250}},
    {"id": "Money3", "group": 9, "cellCost": 5, "props": {"power": 500}},
    {"id": "Money4", "group": 9, "cellCost": 5, "props": {"power": 750.9}},
    {"id": "Money5", "group": 9, "cellCost": 5},
    {"id": "Recycling1", "group": 9, "cellCost": 5}, {"id": "Recycling2", "group": 9, "cellCost": 5},
    {"id": "ForgeRefine1", "group": 9, "cellCost": 5},
    {"id": "Key", "group": 9, "tags": [{"tag": "MetaKey"}]},
    {"id": "Rune", "group": 9},
    {"id": "Sword", "group": 4, "tier1": "Brutality", "cellCost": 3, "droppable": true},
    {"id": "Twin", "group": 5, "tier1": "Brutality", "cellCost": 3, "tags": [{"tag": "DualWeaponBase"}], "props": {"item": "TwinOff"}},
    {"id": "TwinOff", "group": 5, "tier1": "Brutality", "cellCost": 3, "tags": [{"tag": "DualWeaponOffhand"}], "props": {"item": "Twin"}},
    {"id": "FreeGun", "group": 6, "tier1": "Brutality", "cellCost": 0},
    {"id": "Manual", "group": 6, "tier1": "Brutality", "cellCost": 0, "tags": [{"tag": "NeedManualUnlock"}]},
    {"id": "Bomb", "group": 1, "cellCost": 2, "droppable": true, "tags": [{"tag": "AutoUnlocked"}]},
    {"id": "Found", "group": 2, "cellCost": 4, "props": {"revealedAtStart": true}},
    {"id": "Hidden", "group": 2, "cellCost": 4},
    {"id": "AutoManual", "group": 3, "cellCost": 4, "droppable": true, "tags": [{"tag": "AutoUnlocked"}, {"tag": "NeedManualUnlock"}]},
    {"id": "Fake", "group": 4, "cellCost": 4, "droppable": true, "tags": [{"tag": "AutoUnlocked"}, {"tag": "NotRealItem"}]},
    {"id": "Talis", "group": 7, "cellCost": 4, "droppable": true, "tags": [{"tag": "AutoUnlocked"}]},
    {"id": "Perk", "group": 12, "cellCost": 4, "tags": [{"tag": "AutoUnlocked"}]},
    {"id": "NeedsSword", "group": 4, "tier1": "Brutality", "cellCost": 2, "props": {"reqItem": "Sword"}},
    {"id": "NeedsTwo", "group": 4, "tier1": "Brutality", "cellCost": 2, "props": {"reqUnlocks": 2}},
    {"id": "Skin1", "group": 13, "cellCost": 1}, {"id": "Skin2", "group": 13, "cellCost": 1},
    {"id": "Skin3", "group": 13, "cellCost": 1}, {"id": "Skin4", "group": 13, "cellCost": 1},
    {"id": "SkinFake", "group": 13, "cellCost": 1, "tags": [{"tag": "NotRealItem"}]}]}
])";

class tool_ItemMetaManager : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::loadDatabase(META_DB);
        user = new User();  // a bare profile: its activated boss cells pick the difficulty row
        meta = new ItemMetaManager(user);
    }
    void unlock(std::initializer_list<const char16_t*> ids) {
        for (const char16_t* id : ids) meta->unlockItem(rt::String::fromUnits(id));
    }
    static std::string joined(const rt::Array<rt::String>* list) {
        std::string s;
        for (rt::Int i = 0; i < list->length(); i++) s += (i ? "," : "") + (*list)[i].toStdString();
        return s;
    }
    User* user = nullptr;
    ItemMetaManager* meta = nullptr;
};

}  // namespace

TEST_F(tool_ItemMetaManager, RevealingUnlockingAndTheFreeAndOffHandItems) {
    EXPECT_TRUE(meta->hasUnlockedItem(u"FreeGun"));      // free: no record needed
    EXPECT_FALSE(meta->hasUnlockedItem(u"Manual"));      // free but needs a manual unlock
    EXPECT_FALSE(meta->hasUnlockedItem(u"Nothing"));
    EXPECT_FALSE(meta->hasUnlockedItem(rt::String()));

    EXPECT_TRUE(meta->revealItem(u"Sword", true));
    meta->getItemProgress(u"Sword")->investedDeziz = 2;
    EXPECT_FALSE(meta->revealItem(u"Sword", false));   // the record stays untouched
    EXPECT_TRUE(meta->getItemProgress(u"Sword")->isNew);
    EXPECT_EQ(meta->getItemProgress(u"Sword")->investedDeziz, 2);
    EXPECT_TRUE(meta->hasRevealedItem(u"Sword"));
    EXPECT_FALSE(meta->hasUnlockedItem(u"Sword"));
    EXPECT_TRUE(meta->unlockItem(u"Sword"));
    EXPECT_FALSE(meta->unlockItem(u"Sword"));
    EXPECT_TRUE(meta->hasUnlockedItem(u"Sword"));
    EXPECT_EQ(meta->itemProgress->length(), 1);

    EXPECT_TRUE(meta->unlockItem(u"Manual"));  // unrevealed: a new unlocked record
    EXPECT_TRUE(meta->hasUnlockedItem(u"Manual"));
    EXPECT_FALSE(meta->getItemProgress(u"Manual")->isNew);

    // The off-hand follows its base and ignores its own record.
    meta->unlockItem(u"TwinOff");
    EXPECT_FALSE(meta->hasUnlockedItem(u"TwinOff"));
    meta->unlockItem(u"Twin");
    EXPECT_TRUE(meta->hasUnlockedItem(u"TwinOff"));

    meta->relockItem(u"Sword");
    EXPECT_FALSE(meta->hasUnlockedItem(u"Sword"));
    EXPECT_TRUE(meta->hasRevealedItem(u"Sword"));
    meta->unrevealItem(u"Sword");
    EXPECT_FALSE(meta->hasRevealedItemOrInCollector(u"Sword"));
    try {
        meta->getItemProgress(u"Sword");
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"Item Sword was not revealed first"));
    }
    // A record whose row left the sheet is still in the collector, but not revealed.
    meta->itemProgress->push(new tool::ItemProgress(u"Gone"));
    EXPECT_TRUE(meta->hasRevealedItemOrInCollector(u"Gone"));
    EXPECT_FALSE(meta->hasRevealedItem(u"Gone"));
}

TEST_F(tool_ItemMetaManager, InvestingCellsUnlocksAtTheCostAndNeedsTheFirstFlask) {
    meta->revealItem(u"Sword", true);
    meta->revealItem(u"NeedsSword", true);
    meta->revealItem(u"NeedsTwo", true);
    EXPECT_FALSE(meta->canInvestOnItem(u"Sword"));
    EXPECT_TRUE(meta->canInvestOnItem(u"Flask1"));
    EXPECT_FALSE(meta->hasItemToUnlock());
    unlock({u"Flask1"});
    EXPECT_TRUE(meta->canInvestOnItem(u"Sword"));
    EXPECT_TRUE(meta->hasItemToUnlock());
    EXPECT_FALSE(meta->canInvestOnItem(u"NeedsSword"));
    EXPECT_FALSE(meta->canInvestOnItem(u"NeedsTwo"));  // one unlocked item with a cost so far

    EXPECT_FALSE(meta->investOnItemProgress(u"Sword"));
    EXPECT_FALSE(meta->investOnItemProgress(u"Sword"));
    EXPECT_EQ(meta->getItemProgress(u"Sword")->investedDeziz, 2);
    EXPECT_TRUE(meta->investOnItemProgress(u"Sword"));
    EXPECT_TRUE(meta->getItemProgress(u"Sword")->unlocked);
    EXPECT_EQ(meta->getItemProgress(u"Sword")->investedDeziz, 0);
    EXPECT_TRUE(meta->investOnItemProgress(u"Sword"));  // already unlocked
    EXPECT_EQ(meta->getItemProgress(u"Sword")->investedDeziz, 0);

    EXPECT_TRUE(meta->canInvestOnItem(u"NeedsSword"));
    EXPECT_EQ(meta->countUnlockedItems(), 2);
    EXPECT_TRUE(meta->canInvestOnItem(u"NeedsTwo"));
    unlock({u"FreeGun"});  // free items never count
    EXPECT_EQ(meta->countUnlockedItems(), 2);
}

TEST_F(tool_ItemMetaManager, UpgradeLevelsComeFromTheHighestUnlockedItems) {
    struct Case {
        const char16_t* unlocked;  // comma separated
        rt::Int healings, money, kept, recycle, refineMax;
    };
    for (const Case& c : {Case{u"", 0, 0, 0, 0, 1}, Case{u"Flask2,Flask4,Money1,Money3", 4, 2, 250, 0, 1},
                          Case{u"Flask3,Recycling2,ForgeRefine1", 3, 0, 0, 1, 2},
                          Case{u"Flask1,Money1,Money2,Money3,Money4,Recycling1,Recycling2", 1, 4, 750, 2, 1}}) {
        meta = new ItemMetaManager(user);
        for (const rt::String& id : *rt::String::fromUnits(c.unlocked).split(u","))
            if (id.length() > 0) meta->unlockItem(id);
        EXPECT_EQ(meta->getHealingsCount(), c.healings);
        EXPECT_EQ(meta->getMetaMoneyCount(), c.money);
        EXPECT_EQ(meta->getDeathMoneyRetrieval(), c.kept);
        EXPECT_EQ(meta->getRecycleCount(), c.recycle);
        EXPECT_EQ(meta->canRecycle(), c.recycle > 0);
        EXPECT_EQ(meta->getForgeMaxRefineCount(), c.refineMax);
        EXPECT_EQ(meta->getForgeRefineProgress(), c.refineMax - 1);
    }
    EXPECT_EQ(meta->getDeathMoneyRetrieval(0), 0);
    EXPECT_EQ(meta->getDeathMoneyRetrieval(6), 0);
    EXPECT_EQ(meta->getDeathMoneyRetrieval(2), 250);
    EXPECT_EQ(meta->getDeathMoneyRetrieval(5), 0);  // no power
    EXPECT_EQ(meta->getDeathMoneyRetrieval(-1), 750);  // negative: the profile's own level
}

TEST_F(tool_ItemMetaManager, ListsPermanentItemsAndSkins) {
    unlock({u"Sword", u"Twin", u"Bomb", u"Perk", u"Flask1", u"Skin1", u"Skin2", u"SkinFake"});
    meta->revealItem(u"Hidden", false);
    EXPECT_EQ(joined(meta->getAllUnlockedWeapons()), "Sword,Twin");
    EXPECT_EQ(joined(meta->getAllUnlockedSkills()), "Bomb");
    EXPECT_EQ(joined(meta->getAllUnlockedPerks()), "Perk");
    EXPECT_EQ(joined(meta->getAllMetaUnlocked()), "Flask1");
    EXPECT_EQ(joined(meta->listSkinAvailable()), "Skin1,Skin2");
    EXPECT_FALSE(meta->canUseSkinRoom());
    unlock({u"Skin3"});
    EXPECT_FALSE(meta->canUseSkinRoom());
    unlock({u"Skin4"});
    EXPECT_TRUE(meta->canUseSkinRoom());

    EXPECT_TRUE(meta->addPermanentItem(u"Key"));
    EXPECT_FALSE(meta->addPermanentItem(u"Key"));
    EXPECT_TRUE(meta->addPermanentItem(u"Rune"));
    EXPECT_TRUE(meta->hasPermanentItem(u"Rune"));
    EXPECT_EQ(joined(meta->getAllMetaKeys()), "Key");
    try {
        meta->addPermanentItem(u"Sword");
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"Not a permanent item!"));
    }
    EXPECT_EQ(joined(meta->permanentItems), "Key,Rune");
}

TEST_F(tool_ItemMetaManager, ForgeBarsFillInOrderUpToTheDifficultyCap) {
    EXPECT_EQ(ItemMetaManager::f_getMaxDeziz(1), 100);
    EXPECT_EQ(ItemMetaManager::f_getMaxDeziz(5), 300);
    EXPECT_EQ(ItemMetaManager::f_getMaxDeziz(0), 0);
    EXPECT_EQ(meta->f_getMaxDezizOnCurrentBC(1), 50);
    EXPECT_FALSE(meta->f_canInvestOn(2));  // bar 1 not full
    EXPECT_FALSE(meta->f_canInvestOn(4));
    for (int i = 0; i < 49; i++) ASSERT_TRUE(meta->f_investOn(1));
    EXPECT_TRUE(meta->f_canInvestOn(1));
    EXPECT_TRUE(meta->f_investOn(1));
    EXPECT_FALSE(meta->f_investOn(1));  // the cap of 0.5 is reached
    EXPECT_EQ(meta->forgeInvestedDeziz->get(1), 50);
    EXPECT_DOUBLE_EQ(meta->f_getRawInvestedRatio(1), 0.5);

    user->bossRuneActivated = 1;
    meta->forgeInvestedDeziz->set(1, 100);
    EXPECT_TRUE(meta->f_isBarComplete(1));
    EXPECT_FALSE(meta->f_canInvestOn(1));
    EXPECT_TRUE(meta->f_canInvestOn(2));
    meta->forgeInvestedDeziz->set(2, 500);  // above capacity counts as the capacity
    EXPECT_EQ(meta->f_getInvestedDeziz(2), 200);
    meta->forgeInvestedDeziz->set(3, -4);
    EXPECT_EQ(meta->f_getInvestedDeziz(3), 0);

    // The stepped ratio that loot rolls against.
    meta->forgeInvestedDeziz->set(2, 79);  // 0.395
    EXPECT_NEAR(meta->f_getIngameLootRatio(2), 0.35, 1e-12);
    EXPECT_NEAR(meta->f_getUnlockedLootRatio(2), 0.35, 1e-12);
    // A bar filled exactly to a step keeps that step (0.15 / 0.05 is a hair under 3 in doubles).
    for (rt::Int invested : {30, 70}) {
        meta->forgeInvestedDeziz->set(2, invested);
        EXPECT_NEAR(meta->f_getIngameLootRatio(2), invested / 200.0, 1e-12) << invested;
    }

    EXPECT_EQ(ItemMetaManager::f_getMinBCRequiredCurrent(1, 0.5), 3);
    EXPECT_EQ(ItemMetaManager::f_getMinBCRequiredCurrent(3, 0.3), 5);
    EXPECT_EQ(ItemMetaManager::f_getMinBCRequiredCurrent(1, 1), 0);
    EXPECT_EQ((new ItemMetaManager())->f_getMaxLootRatio(1), 0);  // no profile
}

TEST_F(tool_ItemMetaManager, ReloadKeepsCellsBelowTheCostAndDropsLostItems) {
    auto record = [&](const char16_t* id, rt::Int cells, bool unlocked) {
        auto* r = new tool::ItemProgress(rt::String::fromUnits(id));
        r->investedDeziz = cells;
        r->unlocked = unlocked;
        meta->itemProgress->push(r);
        return r;
    };
    tool::ItemProgress* locked = record(u"Sword", 7, false);      // cost 3
    tool::ItemProgress* fine = record(u"Found", 2, false);        // cost 4
    tool::ItemProgress* open = record(u"Bomb", 0, true);
    record(u"Gone", 3, false);
    meta->forgeInvestedDeziz = nullptr;
    meta->onReload();
    EXPECT_EQ(locked->investedDeziz, 2);
    EXPECT_EQ(fine->investedDeziz, 2);
    EXPECT_EQ(open->investedDeziz, -2);
    EXPECT_EQ(meta->itemProgress->length(), 3);
    ASSERT_NE(meta->forgeInvestedDeziz, nullptr);

    meta->itemProgress->push(locked);
    meta->itemProgress->push(new tool::ItemProgress(u"Sword"));
    meta->cleanDuplicatedItemProgress();
    EXPECT_EQ(meta->itemProgress->length(), 4);  // the same object once, a distinct twin stays
}

TEST_F(tool_ItemMetaManager, BaseItemsAreRevealedAndAutoUnlockedOnce) {
    meta->revealAllBaseItems();
    EXPECT_TRUE(meta->getItemProgress(u"Bomb")->unlocked);
    EXPECT_FALSE(meta->getItemProgress(u"Bomb")->isNew);
    EXPECT_TRUE(meta->getItemProgress(u"Perk")->unlocked);   // perks need not be droppable
    EXPECT_TRUE(meta->getItemProgress(u"Found")->isNew);
    EXPECT_FALSE(meta->getItemProgress(u"Found")->unlocked);
    for (const char16_t* id : {u"Hidden", u"AutoManual", u"Fake", u"Talis", u"Sword"})
        EXPECT_FALSE(meta->hasRevealedItemOrInCollector(rt::String::fromUnits(id))) << rt::String::fromUnits(id).utf8();
    rt::Int count = meta->itemProgress->length();
    meta->revealAllBaseItems();
    EXPECT_EQ(meta->itemProgress->length(), count);
}

TEST_F(tool_ItemMetaManager, TheOlderProfileFormIsTakenOver) {
    auto* old = new rt::Array<MetaProgress*>();
    auto add = [&](const char16_t* id, rt::Int cells, bool isNew, bool unlocked, std::optional<rt::Int> level) {
        auto* m = new MetaProgress(rt::String::fromUnits(id));
        m->investedDeziz = cells;
        m->isNew = isNew;
        m->unlocked = unlocked;
        m->upgradeLevel = level;
        old->push(m);
    };
    add(u"Sword", 2, true, false, 3);
    add(u"Bomb", 0, false, true, 2);
    for (int i = 0; i < 38; i++) add(u"Skin1", 0, false, true, 2);
    meta->revealItem(u"Bomb", true);
    meta->importOldUser(old, rt::Array<rt::String>::of({u"Key", u"Sword", u"Nothing"}));
    EXPECT_EQ(meta->getItemProgress(u"Sword")->investedDeziz, 2);
    EXPECT_TRUE(meta->getItemProgress(u"Sword")->isNew);
    EXPECT_TRUE(meta->getItemProgress(u"Bomb")->unlocked);
    EXPECT_FALSE(meta->getItemProgress(u"Bomb")->isNew);  // the old record's flags win
    EXPECT_EQ(joined(meta->permanentItems), "Key");
    // 40 records reach level 2, one level 3: bars 1 and 2 half full, bar 3 at 1/80.
    EXPECT_EQ(meta->forgeInvestedDeziz->get(1), 50);
    EXPECT_EQ(meta->forgeInvestedDeziz->get(2), 100);
    EXPECT_EQ(meta->forgeInvestedDeziz->get(3), 3);
}

TEST_F(tool_ItemMetaManager, EveryFieldComesBackFromASave) {
    fixture::useGameClasses();
    EXPECT_EQ(fixture::schemaText(meta),
              "_user:PSerializable(User) itemProgress:PArray(PSerializable(tool.ItemProgress)) permanentItems:PArray(PString) "
              "forgeInvestedDeziz:PMap(PInt, PInt)");
    EXPECT_EQ(fixture::schemaText(new tool::ItemProgress(u"x")),
              "itemId:PString investedDeziz:PInt isNew:PBool unlocked:PBool");
    meta->revealItem(u"Sword", true);
    meta->getItemProgress(u"Sword")->investedDeziz = 2;
    meta->unlockItem(u"Bomb");
    meta->addPermanentItem(u"Key");
    meta->forgeInvestedDeziz->set(2, 9);
    user->bossRuneActivated = 2;
    ItemMetaManager* back = fixture::roundTrip(meta);
    ASSERT_EQ(back->itemProgress->length(), 2);
    EXPECT_EQ(back->getItemProgress(u"Sword")->investedDeziz, 2);
    EXPECT_TRUE(back->getItemProgress(u"Sword")->isNew);
    EXPECT_TRUE(back->getItemProgress(u"Bomb")->unlocked);
    EXPECT_EQ(joined(back->permanentItems), "Key");
    EXPECT_EQ(back->forgeInvestedDeziz->get(2), 9);
    // The owning profile comes back with it.
    ASSERT_NE(back->_user, nullptr);
    EXPECT_NE(back->_user, user);
    EXPECT_EQ(back->_user->bossRuneActivated, user->bossRuneActivated);
}
