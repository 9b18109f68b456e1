// The item rules on the sample game database the build made.
#include <gtest/gtest.h>

#include "Const.h"
#include "Data.h"
#include "cdb/MultifileLoadSave.h"
#include "cdb/Row.h"
#include "pr/Game.h"
#include "tool/GameData.h"
#include "tool/InventItem.h"
#include "tool/ItemMetaManager.h"

TEST(tool_ItemSampleData, EveryItemBuildsAndTheProfileStartsFromTheSampleRows) {
    cdb::MultifileLoadSave::readFromDirectory(rt::String::fromUtf8(VV_CONTENT_DIR));
    Data::loadFrom(Const::CDB_PATH);
    pr::Game::ME = new pr::Game();
    pr::Game::ME->data = new tool::GameData();

    for (rt::DynRecord* row : *Data::item->byIndex) {
        tool::InventItem* item = tool::InventItem::fromItem(cdb::Row::getString(row, u"id"));
        EXPECT_FALSE(item->toString().isNull());
        if (item->canReceiveAffixes()) {
            EXPECT_GE(item->getDefaultPriceWithAffixes(), 0);
        }
    }
    auto* meta = new tool::ItemMetaManager();
    meta->revealAllBaseItems();
    meta->onReload();
    EXPECT_EQ(tool::ItemMetaManager::f_getMaxDeziz(3), 300);
    EXPECT_FALSE(meta->canInvestOnItem(u"Recycling2"));  // the first flask comes first
    meta->unlockItem(u"Flask1");
    EXPECT_FALSE(meta->canInvestOnItem(u"Recycling2"));  // then the first recycling
    EXPECT_TRUE(meta->canInvestOnItem(u"Recycling1"));

    tool::InventItem* sword = tool::InventItem::fromItem(u"StarterSword", 3);
    EXPECT_TRUE(sword->canBeForged());
    sword->addAffix(u"QualityUp");
    EXPECT_EQ(sword->getDefaultPriceWithoutAffixes(), 250);
    // With its affix: 50 x 1.25 + 200 = 262.5, priced 260.
    EXPECT_EQ(sword->getDefaultPriceWithAffixes(), 260);
    EXPECT_EQ(sword->getForgeRefineCost(), 190);  // 0.75 x 260, down to tens
    EXPECT_EQ(sword->getSellValue(false), 50);    // 20 % of 260, priced
    EXPECT_TRUE(sword->canReceiveAffix(u"Legendary"));

    pr::Game::ME = nullptr;
}
