#include "Data.h"

#include <gtest/gtest.h>

#include "Const.h"
#include "rt/Error.h"
#include "src/DataFixture.h"

TEST(Data, LoadsEverySheetInTheirIndexKinds) {
    fixture::loadDatabase(R"([{"name": "skin", "columns": "item:String", "lines": [{"item": "a"}]}])");
    rt::Array<rt::String>* names = Data::sheetNames();
    EXPECT_EQ(names->length(), 32);
    EXPECT_EQ(names->get(0), rt::String(u"truelle"));
    EXPECT_EQ(names->get(31), rt::String(u"riradInteraction"));
    for (const char16_t* plain : {u"weapon", u"dailyReward", u"backFrames", u"loreRoom", u"skin"})
        EXPECT_FALSE(Data::isIdSheet(rt::String::fromUnits(plain)));
    EXPECT_TRUE(Data::isIdSheet(u"lightConf"));
    EXPECT_EQ(Data::skin->all->length(), 1);
    EXPECT_EQ(Data::gui->sheet->get(u"name"), rt::Dyn(u"gui"));
}

TEST(Data, AMissingSheetFailsAfterTheSheetsBeforeIt) {
    fixture::loadDatabase("[]");
    cdb::IndexId* oldGui = Data::gui;
    cdb::IndexId* oldTruelle = Data::truelle;
    rt::String text = fixture::databaseText("[]").replace(u"\"name\":\"gui\"", u"\"name\":\"guiRenamed\"");
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    files->set(u"data.cdb", rt::Bytes::ofText(text));
    fixture::useFiles(files);
    try {
        Data::loadFrom(Const::CDB_PATH);
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"'gui' not found in CDB data"));
    }
    EXPECT_NE(Data::truelle, oldTruelle);  // before gui in the table: already rebuilt
    EXPECT_EQ(Data::gui, oldGui);          // gui and after: left as they were
}

TEST(Data, ReloadKeepsIdIndexesAndRemakesPlainOnes) {
    fixture::loadDatabase(R"([{"name": "mob", "columns": "id:Id life:Int", "lines": [{"id": "Rat", "life": 5}]}])");
    cdb::IndexId* mobs = Data::mob;
    cdb::Index* weapons = Data::weapon;
    rt::DynRecord* rat = Data::mob->resolve(u"Rat");
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    files->set(u"data.cdb", rt::Bytes::ofText(fixture::databaseText(
                                R"([{"name": "mob", "columns": "id:Id life:Int", "lines": [{"id": "Rat", "life": 9}]}])")));
    fixture::useFiles(files);
    Data::loadFrom(Const::CDB_PATH, true);
    EXPECT_EQ(Data::mob, mobs);
    EXPECT_NE(Data::weapon, weapons);
    EXPECT_EQ(Data::mob->resolve(u"Rat"), rat);
    EXPECT_EQ(rat->get(u"life"), rt::Dyn(9));
    Data::loadFrom(Const::CDB_PATH);  // without reload: new indexes, new rows
    EXPECT_NE(Data::mob, mobs);
    EXPECT_NE(Data::mob->resolve(u"Rat"), rat);
}
