// The sample game database that the build writes: both layouts load as the game loads them and
// answer what the title screen and the start of a run ask of them.
#include <gtest/gtest.h>

#include "Cdb.h"
#include "CdbKindsByName.h"
#include "Const.h"
#include "Data.h"
#include "_Data/Level_mobs_Impl_.h"
#include "_Data/Mob_blueprints_Impl_.h"
#include "_Data/Skin_Impl_.h"
#include "_Data/Weapon_Impl_.h"
#include "cdb/MultifileLoadSave.h"
#include "cdb/Row.h"
#include "rt/Digest.h"
#include "rt/File.h"

namespace {

const rt::String SINGLE = rt::String::fromUtf8(VV_CONTENT_DIR);
const rt::String MULTI = rt::String::fromUtf8(VV_CONTENT_DIR "/multifile");

void load(const rt::String& dir) {
    cdb::MultifileLoadSave::readFromDirectory(dir);
    Data::loadFrom(Const::CDB_PATH);
    Const::invalidateCache();
    CdbKindsByName::level = CdbKindsByName::mob = nullptr;
}

}  // namespace

TEST(SampleDatabase, BothLayoutsAnswerTheBootLookups) {
    for (const rt::String& dir : {SINGLE, MULTI}) {
        load(dir);
        SCOPED_TRACE(dir.utf8());
        for (const char16_t* level : {u"PrisonStart", u"TrainingDojo", u"BossRushHUB"})
            EXPECT_NE(Data::level->resolve(rt::String::fromUnits(level)), nullptr);
        for (rt::Int d = 0; d < Data::difficulty->all->length(); d++)
            EXPECT_GE(Cdb::getMobTier(u"PrisonStart", d), 1);
        EXPECT_GT(Const::getLifeScalingFromTier(u"Survival", 5), 1.0);
        for (const char16_t* diff : {u"Diff", u"Diff1", u"Diff5"})
            EXPECT_NE(cdb::Row::getRecord(Const::getInfos(rt::String::fromUnits(diff)), u"tile"), nullptr);
        // Levels, mobs and items reference each other through rows that exist.
        rt::DynRecord* spawn = cdb::Row::getList(Data::level->resolve(u"PrisonStart"), u"mobs")->get(0).asRecord();
        rt::DynRecord* mob = _Data::Level_mobs_Impl_::get_mob(spawn);
        EXPECT_EQ(CdbKindsByName::getMobKind(cdb::Row::getString(mob, u"id")), cdb::Row::getString(mob, u"id"));
        rt::DynRecord* blueprint = cdb::Row::getList(mob, u"blueprints")->get(0).asRecord();
        EXPECT_NE(_Data::Mob_blueprints_Impl_::get_item(blueprint), nullptr);
        EXPECT_FALSE(Cdb::getBlueprintRarity(cdb::Row::getString(blueprint, u"item")).isNull());
        rt::DynRecord* skin = Data::skin->all->get(0).asRecord();
        rt::DynRecord* skinItem = _Data::Skin_Impl_::get_item(skin);
        EXPECT_EQ(Cdb::getSkinInfo(cdb::Row::getString(skinItem, u"id")), skin);
        for (const rt::Dyn& w : *Data::weapon->all)
            EXPECT_EQ(Cdb::getWeapon(cdb::Row::getString(_Data::Weapon_Impl_::get_item(w.asRecord()), u"id")),
                      w.asRecord());
        EXPECT_FALSE(Cdb::getAllItemsInGame(false)->isEmpty());
        // The level sheet carries its row positions.
        EXPECT_EQ(cdb::Row::getInt(Data::level->resolve(u"TrainingDojo"), u"index"), 1);
    }
}

TEST(SampleDatabase, FingerprintOfTheSingleFile) {
    load(SINGLE);
    rt::String hash = Cdb::getCdbHashAtRuntime();
    EXPECT_EQ(hash, rt::Digest::sha256Hex(rt::File::getBytes(SINGLE + u"/data.cdb")));
    EXPECT_EQ(hash.length(), 64);
}
