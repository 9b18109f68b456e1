#include <gtest/gtest.h>

#include "en/Hero.h"
#include "pr/Game.h"
#include "src/tool/ItemsFixture.h"
#include "tool/GameData.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"

using fixture::ItemsTest;

namespace {

// A game with a bare hero carrying some state, and run data that differs in every field.
class tool_GameDataSync : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        game = new pr::Game();
        hero = new en::Hero();
        hero->inventory = new tool::Inventory();
        hero->inventory->nbWeapons = 2;
        hero->inventory->nbActives = 2;
        hero->inventory->add(item(u"Sword"));
        hero->blueprints->push(u"BpA");
        hero->blueprints->push(u"BpB");
        hero->deziz = 17;
        hero->life = 55;
        hero->maxLife = 80;
        hero->tacticTier = 3;
        hero->brutalityTier = 4;
        hero->survivalTier = 5;
        hero->curseCounter = 6;
        data = new tool::GameData();
        data->mainLevel = u"PrisonStart";
        data->healings = 2;
    }
    pr::Game* game = nullptr;
    en::Hero* hero = nullptr;
    tool::GameData* data = nullptr;
};

}  // namespace

TEST_F(tool_GameDataSync, CopiesTheHeroStateAndDetachesItFromTheHero) {
    game->hero = hero;
    data->sync(game, u"PrisonCourtyard");
    EXPECT_EQ(data->mainLevel, u"PrisonCourtyard");
    ASSERT_EQ(data->blueprints->length(), 2);
    EXPECT_EQ((*data->blueprints)[1], u"BpB");
    EXPECT_EQ(data->deziz, 17);
    EXPECT_EQ(data->life, 55);
    EXPECT_EQ(data->maxLife, 80);
    EXPECT_EQ(data->tacticTier, 3);
    EXPECT_EQ(data->brutalityTier, 4);
    EXPECT_EQ(data->survivalTier, 5);
    EXPECT_EQ(data->curseCounter, 6);
    // Without an enabled healing skill the charges stay.
    EXPECT_EQ(data->healings, 2);
    // The run's copies are its own: later changes to the hero do not reach them.
    ASSERT_NE(data->inventory, hero->inventory);
    EXPECT_TRUE(data->inventory->hasItem(u"Sword"));
    hero->blueprints->push(u"BpC");
    hero->inventory->removeAll(u"Sword");
    EXPECT_EQ(data->blueprints->length(), 2);
    EXPECT_TRUE(data->inventory->hasItem(u"Sword"));
}

TEST_F(tool_GameDataSync, WithoutAHeroOrItsInventoryKeepsWhatTheRunHas) {
    tool::Inventory* before = data->inventory;
    data->sync(game, u"PrisonCourtyard");  // no hero in the game
    EXPECT_EQ(data->mainLevel, u"PrisonCourtyard");
    EXPECT_EQ(data->life, 1);
    EXPECT_EQ(data->inventory, before);

    hero->inventory = nullptr;
    game->hero = hero;
    data->sync(game, u"PrisonRoof");
    EXPECT_EQ(data->mainLevel, u"PrisonRoof");
    EXPECT_EQ(data->inventory, before);
    EXPECT_EQ(data->life, 55);
}
