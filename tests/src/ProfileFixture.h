#pragma once
// A small game database for the profile, its runs and its saves (items with skins, starting
// items, upgrades, boss runes and keys; three difficulty rows; levels; daily rewards; monsters
// with blueprints), a save directory of the test's own, and a bare root process with options, so
// that games can be made under it. Torn down after each test.
#include <gtest/gtest.h>

#include "Data.h"
#include "Main.h"
#include "Options.h"
#include "User.h"
#include "binser/Serializer.h"
#include "pr/Game.h"
#include "rt/Random.h"
#include "src/DataFixture.h"
#include "src/SaveBlobFixture.h"
#include "src/SaveDirFixture.h"
#include "tool/GameData.h"
#include "tool/InventItem.h"
#include "tool/ItemMetaManager.h"
#include "tool/Save.h"

namespace fixture {

inline const char* PROFILE_DB = R"([
  {"name": "tier", "columns": "id:Id", "lines": [{"id": "Brutality"}]},
  {"name": "affix", "columns": "id:Id", "lines": [{"id": "StartItem"}]},
  {"name": "itemTag", "columns": "id:Id", "lines": [{"id": "BossRune"}, {"id": "MetaKey"}]},
  {"name": "truelle", "columns": "id:Id value0:Dynamic", "lines": [{"id": "ForgeCellCosts", "value0": [100, 200, 300]}]},
  {"name": "difficulty", "columns": "id:Id difficultyLevel:Int goldRatio:Float bossExtraLife:Float eliteExtraLife:Float maxUpLevelForStartItems:Int extraElitesPerLevel:Int forgeCaps:Dynamic carriedInfection:Bool extraMobDensity:Float extraLootLevel:Int cellDropMultiplier:Int aggressiveMobs:Bool fountainLockLevel:Int minAmuletLevel:Int? exitsLocked:Bool", "lines": [
    {"id": "D0", "difficultyLevel": 0, "goldRatio": 1, "forgeCaps": [0.5, 0.2], "fountainLockLevel": 0, "cellDropMultiplier": 1},
    {"id": "D1", "difficultyLevel": 2, "goldRatio": 1.5, "bossExtraLife": 0.25, "forgeCaps": [1, 0.6, 0.3], "carriedInfection": true, "fountainLockLevel": 1, "minAmuletLevel": 2, "cellDropMultiplier": 2},
    {"id": "D2", "difficultyLevel": 5, "goldRatio": 2, "forgeCaps": [1, 1, 1], "carriedInfection": true, "aggressiveMobs": true, "fountainLockLevel": 3, "exitsLocked": true, "cellDropMultiplier": 3}]},
  {"name": "level", "columns": "id:Id group:Int mapDepth:Int", "lines": [
    {"id": "PrisonStart", "group": 0}, {"id": "Sewers", "group": 0, "mapDepth": 1}, {"id": "Daily", "group": 4},
    {"id": "TrainingDojo", "group": 0}, {"id": "BossRushHUB", "group": 0},
    {"id": "S_PrisonStart", "group": 4}, {"id": "S_SewerShort", "group": 4}]},
  {"name": "item", "columns": "id:Id group:Int tier1:Ref:tier? cellCost:Int droppable:Bool tags:List props:Properties", "lines": [
    {"id": "DiziroziDefault", "group": 13}, {"id": "KingDefault", "group": 13, "cellCost": 5},
    {"id": "Pirate", "group": 13, "cellCost": 5},
    {"id": "DiziroziCloth", "group": 7}, {"id": "StartSword", "group": 4, "tier1": "Brutality"},
    {"id": "RandomCC", "group": 9, "cellCost": 5},
    {"id": "Flask1", "group": 9, "cellCost": 5}, {"id": "Flask2", "group": 9, "cellCost": 5},
    {"id": "Money1", "group": 9, "cellCost": 5, "props": {"power": 200}},
    {"id": "HomKey", "group": 9, "tags": []}, {"id": "CustomKey", "group": 9, "tags": []},
    {"id": "Rune1", "group": 9, "tags": [{"tag": "BossRune"}]}, {"id": "Rune2", "group": 9, "tags": [{"tag": "BossRune"}]},
    {"id": "Cheap", "group": 4, "tier1": "Brutality", "cellCost": 30},
    {"id": "Dear", "group": 4, "tier1": "Brutality", "cellCost": 80},
    {"id": "Bp1", "group": 4, "tier1": "Brutality", "cellCost": 10, "droppable": true}, {"id": "Bp2", "group": 4, "tier1": "Brutality", "cellCost": 10},
    {"id": "Bp3", "group": 4, "tier1": "Brutality", "cellCost": 10}, {"id": "Bp4", "group": 4, "tier1": "Brutality", "cellCost": 10},
    {"id": "Gift1", "group": 4, "tier1": "Brutality", "cellCost": 10}, {"id": "Gift2", "group": 4, "tier1": "Brutality", "cellCost": 10},
    {"id": "Gift3", "group": 4, "tier1": "Brutality", "cellCost": 10}]},
  {"name": "skin", "columns": "id:Id group:Int item:String", "lines": [
    {"id": "s0", "group": 2, "item": "Pirate"}, {"id": "s1", "group": 1, "item": "DiziroziDefault"}, {"id": "s2", "group": 1, "item": "KingDefault"}]},
  {"name": "dailyReward", "columns": "item:String step:Int", "lines": [
    {"item": "Gift3", "step": 4}, {"item": "Gift1", "step": 0}, {"item": "Gift2", "step": 1}, {"item": "Bp4", "step": 1}]},
  {"name": "blueprintDrop", "columns": "id:Id chance:Float", "lines": [{"id": "Rare", "chance": 0.05}, {"id": "Common", "chance": 0.5}]},
  {"name": "mob", "columns": "id:Id active:Bool blueprints:List", "lines": [
    {"id": "Zombie", "active": true, "blueprints": [
      {"item": "Bp1", "rarity": "Rare", "minDifficulty": 0}, {"item": "Bp2", "rarity": "Common", "minDifficulty": 0},
      {"item": "Bp3", "rarity": "Common", "minDifficulty": 3}]},
    {"id": "Sleeper", "active": false, "blueprints": [{"item": "Bp4", "rarity": "Common", "minDifficulty": 0}]},
    {"id": "Plain", "active": true, "blueprints": []}]}
])";

class Profile : public SaveDir {
protected:
    void SetUp() override {
        SaveDir::SetUp();
        loadDatabase(PROFILE_DB);
        useGameClasses();
        rt::Random::seed(7);
        auto* main = new Main();
        main->init();
        main->options = new Options();
        Main::ME = main;
        tool::Save::HAS_SLOT_WITH_HOMUNCULUS = std::nullopt;
    }
    void TearDown() override {
        pr::Game::ME = nullptr;
        Main::ME = nullptr;
        tool::InventItem::gameView = nullptr;
        SaveDir::TearDown();
    }
    static rt::DynRecord* level(const char16_t* id) { return Data::level->resolve(rt::String::fromUnits(id)); }
    template <class F>
    static rt::String errorOf(F f) {
        try {
            f();
        } catch (const rt::Error& e) {
            return e.message();
        }
        return u"(no error)";
    }
};

}  // namespace fixture
