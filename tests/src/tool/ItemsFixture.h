#pragma once
// A small game database of items and affixes for the item, inventory and progression tests, a
// running game with its run data, and a game view whose hero, HUD and profile a test sets.
#include <gtest/gtest.h>

#include "CustomGameData.h"
#include "pr/Game.h"
#include "rt/Error.h"
#include "rt/String.h"
#include "src/DataFixture.h"
#include "tool/GameData.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"
#include "tool/ItemMetaManager.h"

namespace fixture {

// Items: weapons (groups 4-6), actives (0-3), a talisman (7), perks (12), aspects (14), scrolls,
// meta items (9), skins (13) and consumables (10), with the props, tags and tiers the rules read.
inline const char* ITEMS_DB = R"([
  {"name": "tier", "columns": "id:Id", "lines": [{"id": "Brutality"}, {"id": "Tactic"}, {"id": "Survival"}]},
  {"name": "truelle", "columns": "id:Id value0:Dynamic", "lines": [
    {"id": "ForgeCellCosts", "value0": [100, 200, 300]},
    {"id": "ForgeRerollCost", "value0": [1, 2, 3, 4, 5]},
    {"id": "ForgeRefineCost", "value0": [0.5, 1]}]},
  {"name": "difficulty", "columns": "id:Id difficultyLevel:Int forgeCaps:Dynamic", "lines": [
    {"id": "D0", "difficultyLevel": 0, "forgeCaps": [0.5, 0.2]},
    {"id": "D1", "difficultyLevel": 1, "forgeCaps": [1, 0.6, 0.3]},
    {"id": "D2", "difficultyLevel": 2, "forgeCaps": [1, 1, 1]}]},
  {"name": "affix", "columns": "id:Id group:Int itemRestriction:Int? allowStacking:Bool costImpact:Float forbiddenItem:List bonusItem:List forbiddenTags:List requiredTags:List forbiddenAffixes:List props:Properties synergy:List", "lines": [
    {"id": "Colorless"}, {"id": "Unique"}, {"id": "CantPutInBackpack"}, {"id": "StartItem"}, {"id": "CantBeSold"}, {"id": "DefensiveItem"},
    {"id": "Legendary", "costImpact": 1},
    {"id": "QualityUp", "allowStacking": true, "costImpact": 0.25},
    {"id": "Rerolled", "allowStacking": true},
    {"id": "ShopRerolled", "allowStacking": true},
    {"id": "ExtraAmmo", "props": {"power": 2}},
    {"id": "ExtraAmmoFew", "props": {"power": 1}},
    {"id": "WeaponOnly", "itemRestriction": 0},
    {"id": "ActiveOnly", "itemRestriction": 1},
    {"id": "TalismanOnly", "itemRestriction": 3},
    {"id": "Stack", "allowStacking": true, "costImpact": 0.25},
    {"id": "Dmg1", "props": {"isDmgAffix": true}, "group": 2},
    {"id": "Dmg2", "props": {"isDmgAffix": true}, "group": 3},
    {"id": "Dmg3", "props": {"isDmgAffix": true}},
    {"id": "DmgBonus", "props": {"isDmgAffix": true}, "bonusItem": [{"item": "Sword"}]},
    {"id": "NeedsShield", "requiredTags": [{"tag": "Shield"}], "bonusItem": [{"item": "Sword"}]},
    {"id": "NoBow", "forbiddenItem": [{"item": "Bow"}]},
    {"id": "NotLimited", "forbiddenTags": [{"tag": "LimitedAmmo"}]},
    {"id": "HatesStack", "forbiddenAffixes": [{"affix": "Stack"}]},
    {"id": "Hated", "group": 2},
    {"id": "Hater", "forbiddenAffixes": [{"affix": "Hated"}]},
    {"id": "Sync", "allowStacking": true, "props": {"syncBetweenPairedItems": true}},
    {"id": "Special", "requiredTags": [{"tag": "Nope"}]},
    {"id": "Fire", "synergy": [{"tag": "Burn", "trigger": true}, {"tag": "Burn", "trigger": false}]},
    {"id": "BrutalityUp", "allowStacking": true}, {"id": "TacticUp", "allowStacking": true},
    {"id": "ColorlessUp", "allowStacking": true}]},
  {"name": "item", "columns": "id:Id group:Int tier1:Ref:tier? tier2:Ref:tier? tags:List legendAffixes:List props:Properties synergy:List moneyCost:Int castCD:Float name:String cellCost:Int droppable:Bool", "lines": [
    {"id": "Sword", "group": 4, "tier1": "Brutality", "moneyCost": 1000, "name": "Rusty Sword", "synergy": [{"tag": "Burn", "trigger": true}]},
    {"id": "Axe", "group": 4, "tier1": "Brutality", "moneyCost": 1000},
    {"id": "Hammer", "group": 5, "tier1": "Brutality", "tier2": "Survival", "moneyCost": 1000},
    {"id": "Bow", "group": 6, "tier1": "Tactic", "tags": [{"tag": "LimitedAmmo"}], "props": {"ammo": 3}},
    {"id": "Sling", "group": 6, "tier1": "Tactic", "tags": [{"tag": "LimitedAmmo"}, {"tag": "NoAmmoPerk"}], "props": {"ammo": 3}},
    {"id": "Zero", "group": 4, "tier1": "Brutality", "props": {"ammo": 0}},
    {"id": "Trap", "group": 1, "tier1": "Tactic", "tags": [{"tag": "ManualAmmoRefill"}], "props": {"ammo": 5}, "castCD": 10},
    {"id": "Bomb", "group": 1, "tier1": "Brutality", "castCD": 10},
    {"id": "Turret", "group": 2, "tier1": "Tactic", "castCD": 7},
    {"id": "Heal", "group": 0, "name": "Heal"},
    {"id": "Grenade", "group": 3, "tier1": "Tactic", "tags": [{"tag": "Unique"}]},
    {"id": "Lonely", "group": 4, "tier1": "Brutality", "tags": [{"tag": "Unique"}]},
    {"id": "Plain", "group": 4, "tier1": "Brutality", "tags": [{"tag": "NoAffix"}]},
    {"id": "Charm", "group": 7, "moneyCost": 500, "name": "Charm"},
    {"id": "Amulet", "group": 7, "moneyCost": 500},
    {"id": "DiziroziCloth", "group": 7},
    {"id": "Twin", "group": 5, "tier1": "Brutality", "tags": [{"tag": "DualWeaponBase"}], "props": {"item": "TwinOff"}},
    {"id": "TwinOff", "group": 5, "tier1": "Brutality", "tags": [{"tag": "DualWeaponOffhand"}], "props": {"item": "Twin"}},
    {"id": "Bat", "group": 4, "tier1": "Brutality", "props": {"item": "Sword"}},
    {"id": "Kin", "group": 4, "tier1": "Brutality", "props": {"linkedItem": "Axe", "linkedItems": [{"item": "Hammer"}]}},
    {"id": "LegA", "group": 4, "tier1": "Brutality", "legendAffixes": [{"affix": "Special"}], "moneyCost": 1000},
    {"id": "LegB", "group": 4, "tier1": "Brutality", "legendAffixes": [{"affix": "Special"}], "moneyCost": 1000},
    {"id": "Old", "group": 4, "tier1": "Brutality", "tags": [{"tag": "Deprecated"}]},
    {"id": "P_Ammo", "group": 12, "props": {"power": 2}},
    {"id": "P_Cooldown", "group": 12}, {"id": "P_CooldownGrenade", "group": 12},
    {"id": "Perk1", "group": 12, "name": "Perk"}, {"id": "Aspect1", "group": 14},
    {"id": "BrutalityUp", "group": 8}, {"id": "TacticUp", "group": 8}, {"id": "SurvivalUp", "group": 8},
    {"id": "Meat", "group": 10, "tags": [{"tag": "SmallHealConsumable"}]},
    {"id": "Feast", "group": 10, "tags": [{"tag": "LargeHealConsumable"}]},
    {"id": "FlaskRefill", "group": 10},
    {"id": "Gold", "group": 11, "props": {"power": 1725}},
    {"id": "Statue", "group": 15},
    {"id": "BackpackUnlock", "group": 9, "cellCost": 10},
    {"id": "Recycling1", "group": 9, "props": {"prct": 0.1}, "cellCost": 10},
    {"id": "Recycling2", "group": 9, "props": {"prct": 0.2}, "cellCost": 10}]}
])";

inline void loadItems() { loadDatabase(ITEMS_DB); }

// What a test lets the running game answer about its hero, HUD and profile.
class FakeGameView : public tool::ItemGameView {
public:
    tool::Inventory* heroInventory() override { return hero; }
    bool heroIsSecondHero() override { return secondHero; }
    rt::Int getRelevantTierFor(tool::InventItem*) override { return tier; }
    rt::Int heroBackpackSlots() override { return backpackSlots; }
    tool::ItemMetaManager* profileItemMeta() override { return profile; }
    bool isBossRush() override { return bossRush; }
    rt::String smallHealingKind() override { return u"Meat"; }
    rt::String largeHealingKind() override { return u"Feast"; }
    rt::Float heroBonusLife() override { return bonusLife; }
    void updateAmmo(tool::InventItem* item) override { shownAmmo = item->ammo; }

    tool::Inventory* hero = nullptr;
    bool secondHero = false;
    rt::Int tier = 1;
    rt::Int backpackSlots = 0;
    tool::ItemMetaManager* profile = nullptr;
    bool bossRush = false;
    rt::Int shownAmmo = -1;
    rt::Float bonusLife = 0;
};

// A running game with fresh run data, and the game view installed; torn down after each test.
class ItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadItems();
        pr::Game::ME = new pr::Game();
        pr::Game::ME->data = new tool::GameData();
        view = new FakeGameView();
        tool::InventItem::gameView = view;
    }
    void TearDown() override {
        pr::Game::ME = nullptr;
        tool::InventItem::gameView = nullptr;
    }
    tool::GameData* data() { return pr::Game::ME->data; }
    static tool::InventItem* item(const char16_t* id) { return tool::InventItem::fromItem(rt::String::fromUnits(id)); }
    template <class F>
    static rt::String errorOf(F f) {
        try {
            f();
        } catch (const rt::Error& e) {
            return e.message();
        }
        return u"(no error)";
    }

    FakeGameView* view = nullptr;
};

}  // namespace fixture
