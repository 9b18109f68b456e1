#include "CustomGameData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Const.h"
#include "Data.h"
#include "Main.h"
#include "Options.h"
#include "binser/Schema.h"
#include "cdb/MultifileLoadSave.h"
#include "mobile/Cloud.h"
#include "mobile/Social.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Json.h"
#include "src/DataFixture.h"
#include "src/SaveBlobFixture.h"
#include "src/SaveDirFixture.h"

namespace {

using ForcedItem = CustomGameData::ForcedItem;
using level::GameplayMod;

// Items of every kind the settings tell apart: droppable or not, skins, permanent upgrades, and
// two dual weapons with their off hands.
const char* SHEETS = R"([
  {"name": "item", "columns": "id:Id group:Int droppable:Bool tags:List props:Properties",
   "lines": [
     {"id": "Sword", "group": 4, "droppable": true, "tags": [{"tag": "Melee"}]},
     {"id": "Relic", "group": 4, "droppable": false, "tags": []},
     {"id": "Fireball", "group": 6, "droppable": true, "tags": []},
     {"id": "Trap", "group": 6, "droppable": false, "tags": []},
     {"id": "Daggers", "group": 4, "droppable": true, "tags": [{"tag": "DualWeaponBase"}], "props": {"item": "DaggersOff"}},
     {"id": "DaggersOff", "group": 4, "droppable": false, "tags": [{"tag": "DualWeaponOffhand"}], "props": {"item": "Daggers"}},
     {"id": "Claws", "group": 4, "droppable": true, "tags": [{"tag": "DualWeaponBase"}], "props": {"item": "ClawsOff"}},
     {"id": "ClawsOff", "group": 4, "droppable": false, "tags": [{"tag": "DualWeaponOffhand"}], "props": {"item": "Claws"}},
     {"id": "Rags", "group": 13, "droppable": false, "tags": []},
     {"id": "Cape", "group": 13, "droppable": true, "tags": []},
     {"id": "ForgeRefine1", "group": 9, "droppable": false, "tags": []},
     {"id": "HomKey", "group": 9, "droppable": false}]},
  {"name": "itemTag", "columns": "id:Id", "lines": [{"id": "Melee"}, {"id": "DualWeaponBase"}, {"id": "DualWeaponOffhand"}]}
])";

const char16_t* const SHEET_IDS[] = {u"Sword", u"Relic",    u"Fireball", u"Trap", u"Daggers",      u"DaggersOff",
                                     u"Claws", u"ClawsOff", u"Rags",     u"Cape", u"ForgeRefine1", u"HomKey"};

rt::Array<rt::String>* ids(std::initializer_list<const char16_t*> list) {
    auto* a = new rt::Array<rt::String>();
    for (const char16_t* id : list) a->push(rt::String::fromUnits(id));
    return a;
}

// A profile whose answers a test sets. Forge caps follow the difficulty's rule: one per tier,
// 0 past the list.
class FakeProfile : public rt::Object, public CustomGameData::Profile {
public:
    rt::Int br_numGot() override { return bossCells; }
    rt::Float br_getForgeCappedRatio(rt::Int tier) override {
        return tier >= 1 && tier <= forgeCaps->length() ? (*forgeCaps)[tier - 1] : 0.0;
    }
    rt::Int getHealingsCount() override { return healings; }
    rt::Int getMetaMoneyCount() override { return metaMoney; }
    rt::Int getRecycleCount() override { return recycling; }
    bool hasUnlockedItem(const rt::String& id) override { return !id.isNull() && unlocked->contains(id); }
    rt::Float f_getIngameLootRatio(rt::Int tier) override { return lootRatios->get(tier - 1); }
    rt::Array<rt::String>* getAllUnlockedWeapons() override { return weapons; }
    rt::Array<rt::String>* getAllUnlockedSkills() override { return skills; }
    rt::Array<rt::String>* listSkinAvailable() override { return skins; }

    rt::Int bossCells = 5;
    rt::Array<rt::Float>* forgeCaps = rt::Array<rt::Float>::of({1, 1, 1});
    rt::Array<rt::Float>* lootRatios = rt::Array<rt::Float>::of({1, 1, 1});
    rt::Int healings = 4;
    rt::Int metaMoney = 5;
    rt::Int recycling = 2;
    rt::Array<rt::String>* unlocked = new rt::Array<rt::String>();
    rt::Array<rt::String>* weapons = new rt::Array<rt::String>();
    rt::Array<rt::String>* skills = new rt::Array<rt::String>();
    rt::Array<rt::String>* skins = new rt::Array<rt::String>();
};

// Every item of the sheet unlocked, and everything earned.
FakeProfile* richProfile() {
    auto* p = new FakeProfile();
    for (const char16_t* id : SHEET_IDS) p->unlocked->push(rt::String::fromUnits(id));
    return p;
}

template <class F>
std::string errorOf(F f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.message().toStdString();
    }
    return "no error";
}

// The settings files in a save directory of the test's own, over the item sheet above.
class CustomGameFiles : public fixture::SaveDir {
protected:
    void SetUp() override {
        fixture::SaveDir::SetUp();
        fixture::loadDatabase(SHEETS);
        rt::File::createDirectory(docs + u"/save");
    }
    void TearDown() override {
        Main::ME = nullptr;
        fixture::SaveDir::TearDown();
    }
    // Writes the slot's current file (slot 0) and loads it.
    CustomGameData* loadFrom(const std::string& text, CustomGameData::Profile* user = nullptr) {
        write(save(u"customGameData_0.json"), text);
        return CustomGameData::load(false, std::nullopt, user);
    }
    rt::DynRecord* fileJson(const rt::String& name = u"customGameData_0.json") {
        return rt::Json::parse(read(save(name))).asRecord();
    }
};

class CustomGameRules : public testing::Test {
protected:
    void SetUp() override { fixture::loadDatabase(SHEETS); }
    FakeProfile* user = richProfile();
};

}  // namespace

// -- saving with the run --

TEST(CustomGameData, SavesEveryFieldInTheFixedOrderAndTypes) {
    fixture::useGameClasses();
    auto* d = new CustomGameData();
    EXPECT_EQ(CustomGameData::__class.clid, 0);  // first of the game's class table
    EXPECT_EQ(d->getSerializeSchema()->isFinal, true);
    EXPECT_EQ(fixture::schemaText(d),
              "customName:PString numMaxPotions:PInt numSaveMoney:PInt numRecycling:PInt numForgeRefine:PInt "
              "cursedChestNumCurse:PInt numBossDeziz:PInt startingMoney:PInt mutationLimit:PInt colorless:PBool "
              "legendary:PBool unlimitedAmmo:PBool legendariesDisabled:PBool forgeUndergroundDisabled:PBool "
              "perkDisabled:PBool chargedObjectDisabled:PBool freeObjectDisabled:PBool "
              "oneShotProtectionDisabled:PBool affixesDisabled:PBool authorizeDoublons:PBool unlockFountain:PBool "
              "oldShopCategories:PBool curseHitOnePercent:PBool prctForge:PArray(PFloat) timerPermanent:PInt "
              "carriedInfection:PInt hasInfection:PBool hasInfectionForEasyDifficulties:PBool "
              "potionHealInfectionDisabled:PBool prctOfInfectedFood:PFloat itemsLocked:PArray(PString) "
              "gpEnabled:PArray(PInt) randomSkin:PBool randomSkinEveryLevel:PBool skinsLocked:PArray(PString) "
              "preset:PInt fixedSeed:PInt forcedLeftWeapon:PObj([forgeLevel:PInt, id:PString]) "
              "forcedRightWeapon:PObj([forgeLevel:PInt, id:PString]) forcedLeftSkill:PObj([forgeLevel:PInt, "
              "id:PString]) forcedRightSkill:PObj([forgeLevel:PInt, id:PString]) timestamp:PFloat "
              "useCustomBindings:PBool hasLockedTooManyItems:PBool");
}

TEST(CustomGameData, EveryFieldComesBackFromARunSave) {
    fixture::useGameClasses();
    auto* d = new CustomGameData();
    d->customName = u"Mine";
    d->numMaxPotions = 2;
    d->startingMoney = 1234;
    d->unlimitedAmmo = true;
    d->hasInfection = false;
    d->prctForge = rt::Array<rt::Float>::of({0.25, -1, 0.5});
    d->prctOfInfectedFood = 0.75;
    d->itemsLocked = ids({u"Sword", u"Fireball"});
    d->skinsLocked = ids({u"Cape"});
    d->gpEnabled = rt::Array<rt::Int>::of({3, 0});
    d->preset = 6;
    d->fixedSeed = 4242;
    d->forcedLeftWeapon = new ForcedItem(u"Daggers", 2);
    d->forcedRightSkill = new ForcedItem(u"Fireball", 0);
    d->timestamp = 1715954560;  // saves keep floats in single precision: a time that fits it
    d->useCustomBindings = true;
    d->hasLockedTooManyItems = true;

    CustomGameData* back = fixture::roundTrip(d);
    EXPECT_EQ(back->__uid, d->__uid);
    EXPECT_EQ(back->customName, rt::String(u"Mine"));
    EXPECT_EQ(back->numMaxPotions, 2);
    EXPECT_EQ(back->startingMoney, 1234);
    EXPECT_TRUE(back->unlimitedAmmo);
    EXPECT_FALSE(back->hasInfection);
    ASSERT_EQ(back->prctForge->length(), 3);
    EXPECT_EQ((*back->prctForge)[0], 0.25);
    EXPECT_EQ((*back->prctForge)[2], 0.5);
    EXPECT_EQ(back->prctOfInfectedFood, 0.75);
    EXPECT_EQ(rt::Json::stringify(rt::Dyn(back->toJson())).toStdString(), rt::Json::stringify(rt::Dyn(d->toJson())).toStdString());
    ASSERT_NE(back->forcedLeftWeapon, nullptr);
    EXPECT_EQ(back->forcedLeftWeapon->id, rt::String(u"Daggers"));
    EXPECT_EQ(back->forcedLeftWeapon->forgeLevel, 2);
    EXPECT_EQ(back->forcedRightWeapon, nullptr);
    EXPECT_EQ(back->getPreset(), CGPreset::GlassNinja);
}

// -- defaults --

TEST(CustomGameData, ANewObjectAppliesTheNormalRulesEverywhere) {
    auto* d = new CustomGameData();
    EXPECT_NE(d->__uid, 0);
    EXPECT_TRUE(d->customName.isNull());
    for (rt::Int v : {d->numMaxPotions, d->numSaveMoney, d->numRecycling, d->numForgeRefine, d->cursedChestNumCurse,
                      d->numBossDeziz, d->startingMoney, d->mutationLimit, d->carriedInfection, d->preset,
                      d->fixedSeed})
        EXPECT_EQ(v, -1);
    EXPECT_EQ(d->timerPermanent, 0);
    EXPECT_TRUE(d->hasInfection);
    EXPECT_EQ(d->prctOfInfectedFood, -1.0);
    EXPECT_EQ(d->timestamp, -1.0);
    EXPECT_EQ(rt::Json::stringify(rt::Dyn(d->toJson()->get(u"prctForge"))), rt::String(u"[-1.0,-1.0,-1.0]"));
    EXPECT_TRUE(d->itemsLocked->isEmpty() && d->skinsLocked->isEmpty() && d->gpEnabled->isEmpty());
    EXPECT_FALSE(d->hasCustomStartEquipment());
    EXPECT_FALSE(d->hasCustomForgePrct());
    EXPECT_FALSE(d->hasGPModsEnabled());
    EXPECT_EQ(d->getPreset(), std::nullopt);
    EXPECT_TRUE(d->disablingFieldAchievements()->isEmpty());
    EXPECT_TRUE(d->allowAchievements());
}

// -- files --

TEST_F(CustomGameFiles, FileNamesFollowTheSlotOfTheOptionsInForce) {
    EXPECT_EQ(CustomGameData::fileName(), rt::String(u"customGameData_0.json"));
    EXPECT_EQ(CustomGameData::fileName(4), rt::String(u"customGameData_0_customPreset_4.json"));
    Main::ME = new Main();
    EXPECT_EQ(CustomGameData::fileName(), rt::String(u"customGameData_0.json"));  // options not loaded
    Main::ME->options = new Options();
    Main::ME->options->curSlot = 3;
    EXPECT_EQ(CustomGameData::fileName(), rt::String(u"customGameData_3.json"));
    EXPECT_EQ(CustomGameData::fileName(1), rt::String(u"customGameData_3_customPreset_1.json"));
}

TEST_F(CustomGameFiles, AMissingFileIsWrittenWithTheDefaultsAsTabIndentedJson) {
    CustomGameData* d = CustomGameData::load();
    EXPECT_EQ(d->timestamp, NOW_MS / 1000);
    std::string text = read(save(u"customGameData_0.json"));
    EXPECT_EQ(text.rfind("{\n\t\"customName\": null,\n\t\"numMaxPotions\": -1,\n", 0), 0u) << text;
    rt::DynRecord* file = fileJson();
    // One key per field, in the saving order, then the object id.
    rt::Array<rt::String>* keys = file->keys();
    rt::Array<rt::String>* fields = d->toJson()->keys();
    EXPECT_EQ(keys->length(), 45);
    for (rt::Int i = 0; i < keys->length(); i++) EXPECT_EQ((*keys)[i], (*fields)[i]);
    EXPECT_EQ(keys->last(), rt::String(u"__uid"));
    EXPECT_EQ(file->get(u"__uid"), rt::Dyn(d->__uid));
    EXPECT_EQ(file->get(u"timestamp"), rt::Dyn(1715954607.0));
    EXPECT_TRUE(file->get(u"forcedLeftWeapon").isNull());
    EXPECT_EQ(file->get(u"hasInfection"), rt::Dyn(true));
    // A preset file of its own.
    CustomGameData::load(false, 2);
    EXPECT_TRUE(rt::File::exists(save(u"customGameData_0_customPreset_2.json")));
}

TEST_F(CustomGameFiles, SavedSettingsComeBackFromTheirFile) {
    auto* d = new CustomGameData();
    d->customName = u"Hard";
    d->numSaveMoney = 3;
    d->colorless = true;
    d->prctForge = rt::Array<rt::Float>::of({0.5, -1, 0.25});
    d->prctOfInfectedFood = 0.5;
    d->itemsLocked = ids({u"Sword", u"HomKey"});
    d->skinsLocked = ids({u"Cape"});
    d->enableGP(GameplayMod::BulletHell);
    d->setPreset(CGPreset::CustomPreset3);
    d->forcedLeftWeapon = new ForcedItem(u"Daggers", 1);
    d->forcedRightWeapon = new ForcedItem(u"DaggersOff", 2);
    d->save(3);

    CustomGameData* back = CustomGameData::load(false, 3);
    EXPECT_NE(back->__uid, d->__uid);  // a new object; the file's id is not taken over
    auto text = [](CustomGameData* o) {
        rt::DynRecord* r = o->toJson();
        r->remove(u"__uid");
        return rt::Json::stringify(rt::Dyn(r)).toStdString();
    };
    EXPECT_EQ(text(back), text(d));
    EXPECT_EQ(back->forcedRightWeapon->forgeLevel, 2);
    // The current file was not touched.
    EXPECT_FALSE(rt::File::exists(save(u"customGameData_0.json")));
}

TEST_F(CustomGameFiles, BothKindsOfFileAreMirroredToTheCloud) {
    mobile::Social::isSignedIn = true;
    mobile::Cloud::_isCloudStorageAvailable = true;
    auto* d = new CustomGameData();
    d->save();
    d->save(5);
    for (const char16_t* name : {u"customGameData_0.json", u"customGameData_0_customPreset_5.json"}) {
        rt::Bytes* copy = mobile::Cloud::readValue(u"save/" + rt::String::fromUnits(name), true);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(std::string(copy->view()), read(save(rt::String::fromUnits(name))));
    }
}

TEST_F(CustomGameFiles, ResetOverwritesTheFileWithTheDefaults) {
    write(save(u"customGameData_0_customPreset_1.json"), R"({"startingMoney": 100, "colorless": true})");
    CustomGameData* d = CustomGameData::load(true, 1);
    EXPECT_EQ(d->startingMoney, -1);
    EXPECT_FALSE(d->colorless);
    rt::DynRecord* file = fileJson(u"customGameData_0_customPreset_1.json");
    EXPECT_EQ(file->get(u"startingMoney"), rt::Dyn(-1));
    EXPECT_EQ(file->get(u"colorless"), rt::Dyn(false));
}

TEST_F(CustomGameFiles, ReadingKeepsTheDefaultsForWhatTheFileCannotGive) {
    CustomGameData* d = loadFrom(R"({
        "__uid": 99, "": 1, "someFutureSetting": true,
        "startingMoney": "lots", "numMaxPotions": 2.9, "prctOfInfectedFood": 1,
        "colorless": 1, "customName": 12, "mutationLimit": null,
        "itemsLocked": ["Sword", 3], "skinsLocked": ["Cape"], "prctForge": {"a": 1},
        "forcedLeftWeapon": {"id": "Sword", "forgeLevel": 2, "extra": 1}, "forcedRightWeapon": "Sword"})");
    EXPECT_NE(d->__uid, 99);
    EXPECT_EQ(d->startingMoney, -1);      // text for a number: skipped
    EXPECT_EQ(d->numMaxPotions, 2);       // truncated
    EXPECT_EQ(d->prctOfInfectedFood, 1.0);
    EXPECT_TRUE(d->colorless);
    EXPECT_TRUE(d->customName.isNull());  // a number for a name: skipped
    EXPECT_EQ(d->mutationLimit, -1);      // null for a number: skipped
    EXPECT_TRUE(d->itemsLocked->isEmpty());  // one element that does not fit drops the whole list
    EXPECT_EQ(d->skinsLocked->length(), 1);
    EXPECT_EQ(d->prctForge->length(), 3);
    ASSERT_NE(d->forcedLeftWeapon, nullptr);
    EXPECT_EQ(d->forcedLeftWeapon->id, rt::String(u"Sword"));
    EXPECT_EQ(d->forcedLeftWeapon->forgeLevel, 2);
    EXPECT_EQ(d->forcedRightWeapon, nullptr);
}

TEST_F(CustomGameFiles, AnUnreadableFileGivesTheDefaultsAndStaysAsItIs) {
    for (const char* text : {"{\"startingMoney\": 5,", "[1, 2]", "\"settings\"", ""}) {
        CustomGameData* d = loadFrom(text);
        EXPECT_EQ(d->startingMoney, -1) << text;
        EXPECT_EQ(d->prctForge->length(), 3) << text;
        EXPECT_EQ(read(save(u"customGameData_0.json")), text);
    }
}

TEST_F(CustomGameFiles, IdsTheSheetNoLongerHasAreDroppedOnLoading) {
    CustomGameData* d = loadFrom(R"({
        "itemsLocked": ["Sword", "OldItem", null, "Relic"], "skinsLocked": ["Gone", "Rags"],
        "gpEnabled": null, "prctForge": null,
        "forcedLeftWeapon": {"id": "OldItem", "forgeLevel": 0}, "forcedRightWeapon": {"forgeLevel": 1},
        "forcedLeftSkill": {"id": "Fireball", "forgeLevel": 0}})");
    EXPECT_EQ(rt::Json::stringify(rt::Dyn(d->toJson()->get(u"itemsLocked"))), rt::String(u"[\"Sword\",\"Relic\"]"));
    EXPECT_EQ(rt::Json::stringify(rt::Dyn(d->toJson()->get(u"skinsLocked"))), rt::String(u"[\"Rags\"]"));
    ASSERT_NE(d->gpEnabled, nullptr);
    EXPECT_TRUE(d->gpEnabled->isEmpty());
    EXPECT_EQ(rt::Json::stringify(rt::Dyn(d->toJson()->get(u"prctForge"))), rt::String(u"[-1.0,-1.0,-1.0]"));
    EXPECT_EQ(d->forcedLeftWeapon, nullptr);
    EXPECT_EQ(d->forcedRightWeapon, nullptr);
    ASSERT_NE(d->forcedLeftSkill, nullptr);
    // Without a profile nothing else is checked: the unlocks are not known.
    EXPECT_TRUE(d->itemsLocked->contains(u"Relic"));
    // Loading does not write the normalised settings back.
    EXPECT_NE(read(save(u"customGameData_0.json")).find("OldItem"), std::string::npos);
}

TEST_F(CustomGameFiles, AProfileClampsWhatItHasNotEarnedWhileLoading) {
    const std::string file = R"({"startingMoney": 99999, "perkDisabled": true, "unlimitedAmmo": true,
                                 "legendariesDisabled": true})";
    CustomGameData* unchecked = loadFrom(file);
    EXPECT_EQ(unchecked->startingMoney, 99999);
    EXPECT_TRUE(unchecked->perkDisabled && unchecked->unlimitedAmmo);

    FakeProfile* user = richProfile();
    user->bossCells = 1;
    CustomGameData* d = loadFrom(file, user);
    EXPECT_EQ(d->startingMoney, 50000);
    EXPECT_FALSE(d->perkDisabled);
    EXPECT_FALSE(d->unlimitedAmmo);
    EXPECT_TRUE(d->legendariesDisabled);
}

TEST_F(CustomGameFiles, APresetWhoseItemsAreNotAllUnlockedLoadsAsNone) {
    FakeProfile* user = richProfile();
    write(save(u"customGameData_0.json"), R"({"preset": 6})");
    EXPECT_EQ(CustomGameData::load(false, std::nullopt, user)->getPreset(), std::nullopt);
    for (const char16_t* id : {u"EvilSword", u"BackBlink", u"Hook", u"P_Bleed", u"P_CDR_Kill", u"P_DmgKill",
                               u"P_ManyMobsAround", u"P_DeathBomb", u"P_SpeedBuff"})
        user->unlocked->push(rt::String::fromUnits(id));
    EXPECT_EQ(CustomGameData::load(false, std::nullopt, user)->getPreset(), CGPreset::GlassNinja);
}

// -- checks against the profile --

TEST_F(CustomGameRules, ValuesBeyondTheLimitsAreClamped) {
    struct Case {
        rt::Int CustomGameData::*field;
        rt::Int given;
        rt::Int checked;
    };
    user->healings = 2;
    user->metaMoney = 3;
    user->recycling = 1;
    user->bossCells = 4;
    for (Case c : {Case{&CustomGameData::numMaxPotions, 4, 2}, Case{&CustomGameData::numMaxPotions, -1, -1},
                   Case{&CustomGameData::numSaveMoney, 5, 3}, Case{&CustomGameData::numSaveMoney, 0, 0},
                   Case{&CustomGameData::numRecycling, 2, 1}, Case{&CustomGameData::numForgeRefine, 1, 1},
                   Case{&CustomGameData::numForgeRefine, 3, 1}, Case{&CustomGameData::cursedChestNumCurse, 1000, 999},
                   Case{&CustomGameData::cursedChestNumCurse, 999, 999}, Case{&CustomGameData::numBossDeziz, 5, 4},
                   Case{&CustomGameData::numBossDeziz, 4, 4}, Case{&CustomGameData::startingMoney, 50001, 50000},
                   Case{&CustomGameData::startingMoney, 50000, 50000}, Case{&CustomGameData::timerPermanent, 3, 0},
                   Case{&CustomGameData::timerPermanent, 2, 2}, Case{&CustomGameData::fixedSeed, 999999, 999999},
                   Case{&CustomGameData::fixedSeed, 1000000, -1}, Case{&CustomGameData::mutationLimit, 70000, 70000}}) {
        auto* d = new CustomGameData();
        d->*c.field = c.given;
        d->checkIntegrity(user);
        EXPECT_EQ(d->*c.field, c.checked) << c.given;
    }
    // The forge refinement needs its upgrade.
    user->unlocked->remove(u"ForgeRefine1");
    auto* d = new CustomGameData();
    d->numForgeRefine = 1;
    d->checkIntegrity(user);
    EXPECT_EQ(d->numForgeRefine, 0);
}

TEST_F(CustomGameRules, SwitchesNeedTheirBossCells) {
    struct Switch {
        bool CustomGameData::*field;
        rt::Int cells;
    };
    const Switch switches[] = {
        {&CustomGameData::legendariesDisabled, 1},   {&CustomGameData::forgeUndergroundDisabled, 1},
        {&CustomGameData::unlockFountain, 1},        {&CustomGameData::unlimitedAmmo, 2},
        {&CustomGameData::chargedObjectDisabled, 2}, {&CustomGameData::freeObjectDisabled, 2},
        {&CustomGameData::curseHitOnePercent, 2},    {&CustomGameData::perkDisabled, 3},
        {&CustomGameData::oneShotProtectionDisabled, 3}, {&CustomGameData::affixesDisabled, 3},
        {&CustomGameData::colorless, 0},             {&CustomGameData::authorizeDoublons, 0},
    };
    for (rt::Int cells = 0; cells <= 3; cells++) {
        user->bossCells = cells;
        auto* d = new CustomGameData();
        for (const Switch& s : switches) d->*s.field = true;
        d->checkIntegrity(user);
        for (const Switch& s : switches) EXPECT_EQ(d->*s.field, cells >= s.cells) << cells << " cells, needs " << s.cells;
    }
}

TEST_F(CustomGameRules, ForgeSharesStayWithinTheCapAndTheInvestedShare) {
    struct Case {
        rt::Array<rt::Float>* given;
        rt::Array<rt::Float>* checked;
    };
    using A = rt::Array<rt::Float>;
    user->forgeCaps = A::of({0.8, 0.6, 0.4});
    user->lootRatios = A::of({0.9, 0.5, 0.3, 0.7});
    for (const Case& c : {Case{A::of({0.5}), A::of({0.5})}, Case{A::of({-1, -1, -1}), A::of({-1, -1, -1})},
                          Case{A::of({1, 1, 1}), A::of({0.8, 0.5, 0.3})},
                          Case{A::of({-0.5, 0, 0.35}), A::of({-1, 0, 0.3})},
                          Case{A::of({0.1, 0.1, 0.1, 0.1}), A::of({0.1, 0.1, 0.1, 0})}}) {
        auto* d = new CustomGameData();
        d->prctForge = c.given->copy();
        d->checkIntegrity(user);
        A* expected = c.checked;
        ASSERT_EQ(d->prctForge->length(), expected->length());
        for (rt::Int i = 0; i < expected->length(); i++) EXPECT_DOUBLE_EQ((*d->prctForge)[i], (*expected)[i]) << i;
    }
}

TEST_F(CustomGameRules, ACustomForgeShareIsAnyOfTheFirstThreeTiersSet) {
    struct Case {
        rt::Array<rt::Float>* prct;
        bool custom;
    };
    using A = rt::Array<rt::Float>;
    for (const Case& c : {Case{A::of({0.5}), true}, Case{A::of({-1, -1, -1}), false}, Case{A::of({-1, -1, 0}), true},
                          Case{A::of({-1, -1}), true}, Case{new A(), true}, Case{A::of({-1, -1, -1, 0.5}), false},
                          Case{A::of({-0.5, -2, -1}), false}}) {
        auto* d = new CustomGameData();
        d->prctForge = c.prct;
        EXPECT_EQ(d->hasCustomForgePrct(), c.custom) << d->prctForge->length();
    }
}

TEST_F(CustomGameRules, OnlyUnlockedItemsAPlayerCanFindStayLocked) {
    user->unlocked->remove(u"Fireball");
    auto* d = new CustomGameData();
    d->itemsLocked = ids({u"Sword", u"Fireball", u"Relic", u"HomKey", u"Ghost", u"DaggersOff"});
    d->checkIntegrity(user);
    // Fireball is not unlocked, Relic and the off hand never drop, Ghost has no row; a permanent
    // upgrade may stay locked although it never drops.
    EXPECT_EQ(rt::Json::stringify(rt::Dyn(d->toJson()->get(u"itemsLocked"))), rt::String(u"[\"Sword\",\"HomKey\"]"));
}

TEST_F(CustomGameRules, WeaponsAreValidWhenUnlockedFindableAndPairedWithTheirOtherHand) {
    struct Case {
        const char16_t* weapon;
        const char16_t* other;
        bool valid;
    };
    for (Case c : {Case{nullptr, u"Sword", false}, Case{u"Ghost", nullptr, false}, Case{u"Sword", nullptr, true},
                   Case{u"Sword", u"Ghost", true}, Case{u"Relic", nullptr, false}, Case{u"Daggers", u"DaggersOff", true},
                   Case{u"DaggersOff", u"Daggers", true}, Case{u"Daggers", nullptr, false},
                   Case{u"Daggers", u"Sword", false}, Case{u"Daggers", u"Ghost", false},
                   Case{u"Daggers", u"ClawsOff", false}, Case{u"ClawsOff", u"Daggers", false},
                   Case{u"Daggers", u"Claws", false}, Case{u"DaggersOff", u"DaggersOff", false},
                   Case{u"Daggers", u"Daggers", false}}) {
        ForcedItem* weapon = c.weapon ? new ForcedItem(rt::String::fromUnits(c.weapon), 0) : nullptr;
        ForcedItem* other = c.other ? new ForcedItem(rt::String::fromUnits(c.other), 0) : nullptr;
        EXPECT_EQ(CustomGameData::weaponIsValid(user, weapon, other), c.valid)
            << (c.weapon ? rt::String::fromUnits(c.weapon).toStdString() : "none") << " with "
            << (c.other ? rt::String::fromUnits(c.other).toStdString() : "none");
    }
    // Each half must be unlocked.
    user->unlocked->remove(u"DaggersOff");
    EXPECT_FALSE(CustomGameData::weaponIsValid(user, new ForcedItem(u"Daggers", 0), new ForcedItem(u"DaggersOff", 0)));
    EXPECT_FALSE(CustomGameData::weaponIsValid(user, new ForcedItem(u"DaggersOff", 0), new ForcedItem(u"Daggers", 0)));
    user->unlocked->remove(u"Sword");
    EXPECT_FALSE(CustomGameData::weaponIsValid(user, new ForcedItem(u"Sword", 0), nullptr));
}

TEST_F(CustomGameRules, ForcedWeaponsAreCheckedLeftFirstThenRightAgainstWhatRemains) {
    struct Case {
        const char16_t* left;
        const char16_t* right;
        const char16_t* leftAfter;
        const char16_t* rightAfter;
    };
    for (Case c : {Case{u"Daggers", u"DaggersOff", u"Daggers", u"DaggersOff"},
                   // The main hand's partner is not the other weapon: it goes, and the off hand
                   // is then checked against none.
                   Case{u"Daggers", u"ClawsOff", nullptr, nullptr}, Case{u"Sword", u"Daggers", u"Sword", nullptr},
                   Case{u"Relic", u"Sword", nullptr, u"Sword"}, Case{u"Ghost", u"Fireball", nullptr, u"Fireball"}}) {
        auto* d = new CustomGameData();
        d->forcedLeftWeapon = new ForcedItem(rt::String::fromUnits(c.left), 1);
        d->forcedRightWeapon = new ForcedItem(rt::String::fromUnits(c.right), 1);
        d->checkIntegrity(user);
        auto idOf = [](ForcedItem* f) { return f ? f->id.toStdString() : std::string("none"); };
        auto text = [](const char16_t* s) { return s ? rt::String::fromUnits(s).toStdString() : std::string("none"); };
        EXPECT_EQ(idOf(d->forcedLeftWeapon), text(c.leftAfter)) << text(c.left) << "+" << text(c.right);
        EXPECT_EQ(idOf(d->forcedRightWeapon), text(c.rightAfter)) << text(c.left) << "+" << text(c.right);
    }
}

TEST_F(CustomGameRules, ForcedSkillsMustBeUnlockedAndFindable) {
    user->unlocked->remove(u"Sword");
    for (const char16_t* id : {u"Trap", u"Ghost", u"Sword"}) {
        auto* d = new CustomGameData();
        d->forcedLeftSkill = new ForcedItem(u"Fireball", 0);
        d->forcedRightSkill = new ForcedItem(rt::String::fromUnits(id), 0);
        d->checkIntegrity(user);
        EXPECT_NE(d->forcedLeftSkill, nullptr);
        EXPECT_EQ(d->forcedRightSkill, nullptr) << rt::String::fromUnits(id).toStdString();
        EXPECT_TRUE(d->hasCustomStartEquipment());
    }
}

TEST_F(CustomGameRules, BuiltInPresetsNeedTheirItemsOthersAreKept) {
    for (CGPreset p : {CGPreset::SpeedRun, CGPreset::GlassNinja, CGPreset::FireAndFlame, CGPreset::FullBrut,
                       CGPreset::Megafection, CGPreset::CustomPreset5}) {
        auto* d = new CustomGameData();
        d->setPreset(p);
        d->checkIntegrity(user);
        bool needsItems = p == CGPreset::SpeedRun || p == CGPreset::GlassNinja || p == CGPreset::FireAndFlame;
        EXPECT_EQ(d->getPreset(), needsItems ? std::nullopt : std::optional<CGPreset>(p)) << static_cast<int>(p);
    }
    EXPECT_FALSE(CustomGameData::canUseSpeedRunPreset(user));
    for (const char16_t* id : {u"RandomCC", u"RandomBow", u"RandomShield", u"ShopRerolls"})
        user->unlocked->push(rt::String::fromUnits(id));
    EXPECT_FALSE(CustomGameData::canUseSpeedRunPreset(user));
    user->unlocked->push(u"ShopCategories");
    EXPECT_TRUE(CustomGameData::canUseSpeedRunPreset(user));
    for (const char16_t* id : {u"FireTurret", u"FireBomb", u"OilBomb", u"Burner", u"ThrowingTorch", u"FireBall",
                               u"FlameThrower", u"BackBlink", u"Hook"})
        user->unlocked->push(rt::String::fromUnits(id));
    EXPECT_FALSE(CustomGameData::canUseFireAndFlame(user));
    user->unlocked->push(u"HolyWater");
    EXPECT_TRUE(CustomGameData::canUseFireAndFlame(user));
}

TEST_F(CustomGameRules, PresetIndicesOutsideTheListAreNoPreset) {
    auto* d = new CustomGameData();
    for (rt::Int i : {-1, 14, 99, -7}) {
        d->preset = i;
        EXPECT_EQ(d->getPreset(), std::nullopt) << i;
    }
    d->preset = 13;
    EXPECT_EQ(d->getPreset(), CGPreset::CustomPreset5);
    d->setPreset(std::nullopt);
    EXPECT_EQ(d->preset, -1);
    d->preset = 99;
    d->checkIntegrity(user);  // no preset to check: the value stays for the screens to replace
    EXPECT_EQ(d->getPreset(), std::nullopt);
}

TEST_F(CustomGameRules, AtLeastTwentyFindableWeaponsAndSkillsStayUnlocked) {
    struct Case {
        rt::Int unlocked;  // droppable weapons besides the sheet's
        rt::Int locked;
        bool tooMany;
    };
    for (Case c : {Case{0, 0, false}, Case{0, 1, true}, Case{22, 4, false}, Case{22, 5, false}, Case{22, 6, true},
                   Case{17, 0, false}, Case{17, 1, true}}) {
        user->weapons = ids({u"Sword", u"Relic", u"Daggers"});
        user->skills = ids({u"Fireball", u"Trap"});
        for (rt::Int i = 0; i < c.unlocked; i++) user->weapons->push(u"W" + rt::String::ofInt(i));
        auto* d = new CustomGameData();
        // The items that never drop do not count either way.
        d->itemsLocked = ids({u"Relic", u"Trap"});
        for (rt::Int i = 0; i < c.locked; i++) d->itemsLocked->push(i == 0 ? rt::String(u"Sword") : u"W" + rt::String::ofInt(i));
        d->computeLockedItemsStatus(user);
        EXPECT_EQ(d->hasLockedTooManyItems, c.tooMany) << c.unlocked << " unlocked, " << c.locked << " locked";
    }
    user->weapons = new rt::Array<rt::String>();
    user->skills = new rt::Array<rt::String>();
    auto* d = new CustomGameData();
    d->computeLockedItemsStatus(user);
    EXPECT_FALSE(d->hasLockedTooManyItems);  // nothing unlocked: nothing to lock
    d->hasLockedTooManyItems = true;
    d->computeLockedItemsStatus();
    EXPECT_TRUE(d->hasLockedTooManyItems);  // no profile: nothing happens
}

TEST_F(CustomGameRules, SkinsRandomiseOnlyWithMoreThanOneAvailable) {
    user->skins = ids({u"Rags"});
    EXPECT_FALSE(CustomGameData::canRandomizeSkin(user));
    user->skins->push(u"Cape");
    EXPECT_TRUE(CustomGameData::canRandomizeSkin(user));
}

// -- achievements --

TEST(CustomGameData, OnlyTheMarkedFieldsForbidAchievementsSortedIgnoringCase) {
    auto* d = new CustomGameData();
    d->useCustomBindings = true;
    d->colorless = true;
    d->numMaxPotions = 1;
    d->customName = u"x";
    d->perkDisabled = true;
    auto* names = d->disablingFieldAchievements();
    ASSERT_EQ(names->length(), 2);
    EXPECT_EQ((*names)[0], rt::String(u"colorless"));
    EXPECT_EQ((*names)[1], rt::String(u"useCustomBindings"));

    d = new CustomGameData();
    d->forcedRightSkill = new ForcedItem(u"Fireball", 0);
    d->cursedChestNumCurse = 3;
    d->authorizeDoublons = true;
    d->prctOfInfectedFood = 0.5;
    names = d->disablingFieldAchievements();
    ASSERT_EQ(names->length(), 4);
    EXPECT_EQ((*names)[0], rt::String(u"authorizeDoublons"));
    EXPECT_EQ((*names)[1], rt::String(u"cursedChestNumCurse"));
    EXPECT_EQ((*names)[2], rt::String(u"forcedRightSkill"));
    EXPECT_EQ((*names)[3], rt::String(u"prctOfInfectedFood"));
}

TEST(CustomGameData, AchievementsNeedNoModifierNoMarkedChangeAndEnoughItemsUnlocked) {
    struct Case {
        const char* what;
        void (*change)(CustomGameData*);
        bool allowed;
    };
    const Case cases[] = {
        {"nothing", [](CustomGameData*) {}, true},
        {"a modifier", [](CustomGameData* d) { d->enableGP(GameplayMod::ForcedDarkness); }, false},
        {"starting money", [](CustomGameData* d) { d->startingMoney = 0; }, false},
        {"no infection", [](CustomGameData* d) { d->hasInfection = false; }, false},
        {"potions", [](CustomGameData* d) { d->numMaxPotions = 1; }, true},
        {"many locked", [](CustomGameData* d) { d->hasLockedTooManyItems = true; }, false},
        {"preset and seed", [](CustomGameData* d) { d->preset = 2; d->fixedSeed = 77; }, true},
        {"an unknown modifier", [](CustomGameData* d) { d->gpEnabled->push(40); }, true},
    };
    for (const Case& c : cases) {
        auto* d = new CustomGameData();
        c.change(d);
        EXPECT_EQ(d->allowAchievements(), c.allowed) << c.what;
    }
}

// -- gameplay modifiers --

TEST(CustomGameData, ModifiersAreEnabledOnceAndListedInOrder) {
    auto* d = new CustomGameData();
    d->enableGP(GameplayMod::SuperJumps);
    d->enableGP(GameplayMod::DeathBombs);
    d->enableGP(GameplayMod::SuperJumps);
    EXPECT_EQ(d->gpEnabled->length(), 2);
    EXPECT_TRUE(d->gpIsEnabled(GameplayMod::DeathBombs));
    EXPECT_FALSE(d->gpIsEnabled(GameplayMod::ForcedDarkness));
    auto* mods = d->getGameplayMods();
    ASSERT_EQ(mods->length(), 2);
    EXPECT_EQ((*mods)[0], GameplayMod::SuperJumps);
    EXPECT_EQ((*mods)[1], GameplayMod::DeathBombs);
    d->disableGP(GameplayMod::SuperJumps);
    EXPECT_FALSE(d->gpIsEnabled(GameplayMod::SuperJumps));
    EXPECT_TRUE(d->hasGPModsEnabled());
    // A file may hold an index twice, or one this program does not know.
    d->gpEnabled = rt::Array<rt::Int>::of({1, 12, 1, -1, 11});
    mods = d->getGameplayMods();
    ASSERT_EQ(mods->length(), 3);
    EXPECT_EQ((*mods)[2], GameplayMod::RandomEquipment);
    d->disableGP(GameplayMod::DeathBombs);
    EXPECT_FALSE(d->gpIsEnabled(GameplayMod::DeathBombs));
    d->disableGP(GameplayMod::RandomEquipment);
    EXPECT_FALSE(d->hasGPModsEnabled());
}

TEST(CustomGameData, EveryModifierButChickenLightningCanBeChosen) {
    for (rt::Int m = 0; m <= static_cast<rt::Int>(GameplayMod::RandomEquipment); m++)
        EXPECT_EQ(CustomGameData::gpCanBeUsedInCustom(static_cast<GameplayMod>(m)),
                  static_cast<GameplayMod>(m) != GameplayMod::ChickenLightning)
            << m;
}

// -- locked items --

TEST_F(CustomGameRules, SkinsAndOtherItemsAreLockedInTheirOwnLists) {
    auto* d = new CustomGameData();
    d->lockItem(u"Cape");
    d->lockItem(u"Sword");
    d->lockItem(u"Cape");
    EXPECT_EQ(d->skinsLocked->length(), 1);
    EXPECT_EQ(d->itemsLocked->length(), 1);
    EXPECT_TRUE(d->itemIsLocked(u"Cape"));
    EXPECT_TRUE(d->itemIsLocked(u"Sword"));
    // A skin id in the item list is not a locked skin.
    d->itemsLocked->push(u"Rags");
    EXPECT_FALSE(d->itemIsLocked(u"Rags"));
    d->unlockItem(u"Cape");
    EXPECT_FALSE(d->itemIsLocked(u"Cape"));
    d->itemsLocked->push(u"Sword");
    d->unlockItem(u"Sword");
    EXPECT_FALSE(d->itemIsLocked(u"Sword"));
    EXPECT_EQ(errorOf([d] { d->lockItem(u"Ghost"); }), "Missing item.Ghost");
    EXPECT_EQ(errorOf([d] { d->itemIsLocked(u"Ghost"); }), "Missing item.Ghost");
}

// -- the sample pack --

TEST(CustomGameData, TheSampleDatabaseHasADualWeaponAndTheForgeRefinement) {
    cdb::MultifileLoadSave::readFromDirectory(rt::String::fromUtf8(VV_CONTENT_DIR));
    Data::loadFrom(Const::CDB_PATH);
    auto* user = new FakeProfile();
    for (const char16_t* id : {u"TwinDaggers", u"TwinDaggersOffhand", u"ForgeRefine1"})
        user->unlocked->push(rt::String::fromUnits(id));
    auto* d = new CustomGameData();
    d->forcedLeftWeapon = new ForcedItem(u"TwinDaggersOffhand", 0);
    d->forcedRightWeapon = new ForcedItem(u"TwinDaggers", 0);
    d->numForgeRefine = 1;
    d->checkIntegrity(user);
    ASSERT_NE(d->forcedLeftWeapon, nullptr);
    ASSERT_NE(d->forcedRightWeapon, nullptr);
    EXPECT_EQ(d->numForgeRefine, 1);
    d->forcedRightWeapon = new ForcedItem(u"StarterSword", 0);
    user->unlocked->push(u"StarterSword");
    d->checkIntegrity(user);
    EXPECT_EQ(d->forcedLeftWeapon, nullptr);
    EXPECT_NE(d->forcedRightWeapon, nullptr);
}
