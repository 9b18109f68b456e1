#include "Cdb.h"

#include <gtest/gtest.h>

#include "CdbKindsByName.h"
#include "Data.h"
#include "ItemTools.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "src/DataFixture.h"
#include "support/Errors.h"
#include "tool/InventItem.h"

namespace {

using vvtest::errorMessage;

template <class F>
rt::ErrorKind errorKindOf(F f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no error";
    return rt::ErrorKind::Message;
}

const char* LOOKUPS = R"([
  {"name": "gui", "columns": "id:Id biome:String comment:String v0:Float? color:Color?",
   "lines": [{"id": "k", "color": 16711680}, {"id": "zero", "v0": 0, "color": 0}, {"id": "half", "v0": 0.5}]},
  {"name": "affix", "columns": "id:Id", "lines": [{"id": "Colorless"}]},
  {"name": "item", "columns": "id:Id group:Int droppable:Bool cellCost:Int tags:List",
   "lines": [{"id": "Sword", "group": 4, "droppable": true, "cellCost": 0, "tags": [{"tag": "Melee"}, {"tag": ""}]},
             {"id": "Gun", "group": 5, "droppable": true, "cellCost": 3, "tags": [{"tag": "Ghost"}]},
             {"id": "Spell", "group": 0, "droppable": false, "cellCost": 9, "tags": []},
             {"id": "Key", "group": 9, "droppable": false, "cellCost": 5},
             {"id": "FreeKey", "group": 9, "droppable": true, "cellCost": 0},
             {"id": "Perk", "group": 12, "droppable": true, "cellCost": 1},
             {"id": "Food", "group": 10, "droppable": true, "cellCost": 4},
             {"id": "Skin", "group": 13, "droppable": true, "cellCost": 4}]},
  {"name": "itemTag", "columns": "id:Id color:Color", "lines": [{"id": "Melee", "color": 1}]},
  {"name": "weapon", "columns": "item:Ref:item", "lines": [{"item": "Gun", "n": 1}, {"item": "Gun", "n": 2}]},
  {"name": "skin", "columns": "item:Ref:item model:String", "lines": [{"item": "Skin", "model": "hero"}]},
  {"name": "blueprintDrop", "columns": "id:Id", "lines": [{"id": "Rare"}]},
  {"name": "mob", "columns": "id:Id blueprints:List", "props": {"hasIndex": true},
   "lines": [{"id": "Rat", "blueprints": [{"item": "Sword", "rarity": "Rare"}]},
             {"id": "Bat", "blueprints": [{"item": "Gun", "rarity": "Legend"}, {"item": "Spell", "rarity": ""}]}]},
  {"name": "loreRoom", "columns": "room:Ref:room", "lines": [{"room": "Crypt", "n": 1}, {"room": "Crypt", "n": 2}]},
  {"name": "lightConf", "columns": "name:Id color:Color", "lines": [{"name": "Torch", "color": 1}]},
  {"name": "level", "columns": "id:Id", "lines": [{"id": "PrisonStart"}, {"id": "Sewers"}, {"id": "Bridge"}]},
  {"name": "difficulty", "columns": "id:Id levelSettings:List", "lines": [
     {"id": "Easy", "levelSettings": [
        {"level": "PrisonStart", "mobAtkTier": 2, "mobLifeTier": 3},
        {"level": "Sewers", "mobAtkTier": 4, "mobLifeTier": 5, "extraAtkTiers": 2, "extraLifeTier": 7},
        {"level": "Bridge", "extraAtkTiers": 3}]},
     {"id": "Broken", "levelSettings": [{"level": "Sewers", "mobAtkTier": 6}]},
     {"id": "Empty"}]}
])";

class CdbLookups : public testing::Test {
protected:
    void SetUp() override { fixture::loadDatabase(LOOKUPS); }
};

}  // namespace

TEST_F(CdbLookups, GuiValuesAndTheirFailures) {
    EXPECT_EQ(Cdb::getGUIColor(u"k"), 0xFF0000);
    EXPECT_EQ(Cdb::getGUIColor(u"zero"), 0);  // only an absent colour fails
    EXPECT_EQ(Cdb::getGUIFloat(u"zero"), 0.0);
    EXPECT_EQ(Cdb::getGUIFloat(u"half"), 0.5);
    EXPECT_EQ(errorMessage([] { Cdb::getGUIFloat(u"k"); }), rt::String(u"Vevodo - GUI : there is no float value for k"));
    EXPECT_EQ(errorMessage([] { Cdb::getGUIColor(u"half"); }), rt::String(u"Vevodo - GUI : there is no color value for half"));
    EXPECT_EQ(errorKindOf([] { Cdb::getGUIFloat(u"nokey"); }), rt::ErrorKind::NullReference);
    EXPECT_EQ(errorKindOf([] { Cdb::getGUIFloat(rt::String()); }), rt::ErrorKind::NullReference);
}

TEST_F(CdbLookups, SearchesByItemAndRoom) {
    EXPECT_EQ(Cdb::getWeapon(u"Gun")->get(u"n"), rt::Dyn(1));  // the first in sheet order
    EXPECT_EQ(errorMessage([] { Cdb::getWeapon(u"Sword"); }), rt::String(u"Unknown weapon Sword"));
    EXPECT_EQ(Cdb::getSkinInfo(u"Skin")->get(u"model"), rt::Dyn(u"hero"));
    EXPECT_EQ(errorMessage([] { Cdb::getSkinInfo(u"Gun"); }), rt::String(u"there is no skin data for Gun"));
    EXPECT_EQ(Cdb::getLoreRoomData(u"Crypt")->get(u"n"), rt::Dyn(1));
    EXPECT_EQ(Cdb::getLoreRoomData(u"Attic"), nullptr);
    EXPECT_EQ(Cdb::getLoreRoomData(rt::String()), nullptr);
}

TEST_F(CdbLookups, BlueprintRarityResolvesTheFirstEntryNamingTheItem) {
    EXPECT_EQ(Cdb::getBlueprintRarity(u"Sword"), rt::String(u"Rare"));
    EXPECT_TRUE(Cdb::getBlueprintRarity(u"Nothing").isNull());
    EXPECT_EQ(errorMessage([] { Cdb::getBlueprintRarity(u"Gun"); }), rt::String(u"Missing blueprintDrop.Legend"));
    EXPECT_THROW(Cdb::getBlueprintRarity(u"Spell"), rt::Error);  // an empty rarity
}

TEST_F(CdbLookups, TagsResolvedAndComparedAsText) {
    rt::DynRecord* sword = Data::item->resolve(u"Sword");
    rt::DynRecord* gun = Data::item->resolve(u"Gun");
    rt::DynRecord* spell = Data::item->resolve(u"Spell");
    EXPECT_TRUE(Cdb::itemHasTag(sword, u"Melee"));
    EXPECT_TRUE(ItemTools::hasTag(sword, u"Melee"));
    EXPECT_FALSE(Cdb::itemHasTag(sword, u"Ranged"));
    EXPECT_FALSE(ItemTools::hasTag(sword, u"Ranged"));
    EXPECT_FALSE(Cdb::itemHasTag(spell, u"Melee"));
    EXPECT_FALSE(Cdb::itemHasTag(nullptr, u"Melee"));
    // A tag naming no itemTag row: resolving it fails, comparing the text does not.
    EXPECT_EQ(errorMessage([gun] { Cdb::itemHasTag(gun, u"Ghost"); }), rt::String(u"Missing itemTag.Ghost"));
    EXPECT_TRUE(ItemTools::hasTag(gun, u"Ghost"));
    EXPECT_EQ(errorKindOf([] { ItemTools::hasTag(nullptr, u"Melee"); }), rt::ErrorKind::NullReference);
    EXPECT_EQ(errorKindOf([] { Cdb::itemHasTag(Data::item->resolve(u"Key"), u"Melee"); }), rt::ErrorKind::NullReference);
}

TEST_F(CdbLookups, MobTiersByDifficultyAndLevel) {
    struct Case {
        const char16_t* level;
        rt::Int difficulty;
        bool life;
        rt::Int tier;
        rt::Int extra;
    };
    for (Case c : {
             Case{u"PrisonStart", 0, false, 2, 1},
             Case{u"PrisonStart", 0, true, 3, 1},
             Case{u"Sewers", 0, false, 4, 2},
             Case{u"Sewers", 0, true, 5, 7},
             Case{u"Bridge", 0, false, 0, 3},  // mobAtkTier absent reads 0
             Case{u"Bridge", 0, true, 0, 3},   // only extraAtkTiers: the life flag takes it
             // No entry: the PrisonStart one, with the attack tier even for life.
             Case{u"Nowhere", 0, false, 2, 1},
             Case{u"Nowhere", 0, true, 2, 1},
             Case{u"Sewers", 1, false, 6, 1},
         }) {
        rt::String level = rt::String::fromUnits(c.level);
        EXPECT_EQ(Cdb::getMobTier(level, c.difficulty, c.life), c.tier) << level.utf8() << " " << c.life;
        EXPECT_EQ(Cdb::getExtraMobTierValue(level, c.difficulty, c.life), c.extra) << level.utf8() << " " << c.life;
    }
    EXPECT_EQ(errorKindOf([] { Cdb::getMobTier(u"PrisonStart", 3); }), rt::ErrorKind::NullReference);
    EXPECT_EQ(errorKindOf([] { Cdb::getMobTier(u"PrisonStart", -1); }), rt::ErrorKind::NullReference);
}

TEST_F(CdbLookups, DifficultyWithoutPrisonStartFailsInsteadOfLookingForever) {
    for (rt::Int d : {1, 2}) {
        EXPECT_EQ(errorMessage([d] { Cdb::getMobTier(u"Nowhere", d); }).contains(u"no levelSettings for PrisonStart"), true);
        EXPECT_EQ(errorMessage([d] { Cdb::getMobTier(u"PrisonStart", d, true); }).contains(u"PrisonStart"), true);
        EXPECT_EQ(errorMessage([d] { Cdb::getExtraMobTierValue(u"Nowhere", d); }).contains(u"no levelSettings"), true);
    }
}

TEST_F(CdbLookups, ItemsInGameByGroupDropAndCost) {
    auto ids = [](bool costedOnly) {
        auto* out = new rt::Array<rt::String>();
        for (tool::InventItem* item : *Cdb::getAllItemsInGame(costedOnly)) out->push(item->getItemKind());
        return rt::join(out, u",");
    };
    EXPECT_EQ(ids(false), rt::String(u"Sword,Gun,Key,Perk"));
    EXPECT_EQ(ids(true), rt::String(u"Gun,Key,Perk"));
}

TEST_F(CdbLookups, KindsByNameCheckNamesOnce) {
    EXPECT_EQ(CdbKindsByName::getLightConfKind(u"Torch"), rt::String(u"Torch"));
    EXPECT_EQ(CdbKindsByName::getLevelKind(u"Sewers"), rt::String(u"Sewers"));
    EXPECT_TRUE(CdbKindsByName::getMobKind(rt::String()).isNull());
    EXPECT_EQ(errorMessage([] { CdbKindsByName::getMobKind(u"Ghost"); }), rt::String(u"CdbKindsByName: unknown mob \"Ghost\""));
    EXPECT_EQ(errorMessage([] { CdbKindsByName::getLightConfKind(u"Lamp"); }),
              rt::String(u"CdbKindsByName: unknown lightConf \"Lamp\""));
    EXPECT_EQ(errorMessage([] { CdbKindsByName::getItemKind(u"Hat"); }), rt::String(u"CdbKindsByName: unknown item \"Hat\""));
    // The maps outlive a reload of the database: a mob added since is still unknown to them.
    fixture::useFiles([] {
        auto* files = new rt::Map<rt::String, rt::Bytes*>();
        files->set(u"data.cdb", rt::Bytes::ofText(fixture::databaseText(R"([{"name": "mob", "columns": "id:Id",
            "lines": [{"id": "Rat"}, {"id": "Ghost"}]}])")));
        return files;
    }());
    EXPECT_EQ(CdbKindsByName::getMobKind(u"Rat"), rt::String(u"Rat"));
    Data::loadFrom(u"data.cdb", true);
    EXPECT_NE(Data::mob->resolve(u"Ghost", true), nullptr);
    EXPECT_THROW(CdbKindsByName::getMobKind(u"Ghost"), rt::Error);
}

TEST(Cdb, FingerprintIsTheSha256OfTheDatabaseFile) {
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    files->set(u"data.cdb", rt::Bytes::ofText(u"abc"));
    fixture::useFiles(files);
    Data::root = rt::Json::parse(std::string_view(R"({"sheets": []})")).asRecord();
    EXPECT_EQ(Cdb::getCdbHashAtRuntime(), rt::String(u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));

    Data::root->set(u"format", rt::Dyn(u"uz-multifile"));
    testing::internal::CaptureStdout();
    rt::String hash = Cdb::getCdbHashAtRuntime();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CDB hash from multifile not supported yet\n");
    EXPECT_EQ(hash.length(), 64);
    EXPECT_EQ(hash.replace(u"0", u""), rt::String(u""));
}
