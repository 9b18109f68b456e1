// The weapon rows of the sample game database against the sample pack the build made.
#include <gtest/gtest.h>

#include "Const.h"
#include "Data.h"
#include "cdb/Index.h"
#include "cdb/MultifileLoadSave.h"
#include "cdb/Row.h"
#include "en/Hero.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "pr/Game.h"
#include "src/AssetsPackFixture.h"
#include "src/tool/WeaponFixture.h"
#include "tool/GameData.h"
#include "tool/InventItem.h"
#include "tool/Weapon.h"
#include "tool/WeaponSkill.h"

namespace {

class tool_WeaponSampleData : public fixture::AssetsPack {};

}  // namespace

TEST_F(tool_WeaponSampleData, EveryWeaponRowBuildsWithItsPicturesAndSounds) {
    cdb::MultifileLoadSave::readFromDirectory(rt::String::fromUtf8(VV_CONTENT_DIR));
    Data::loadFrom(Const::CDB_PATH);
    pr::Game::ME = new pr::Game();
    pr::Game::ME->init();
    pr::Game::ME->data = new tool::GameData();
    libs::gfx::slib::SpriteLib* heroLib = libs::gfx::slib::assets::Atlas::load(u"atlas/hero.atlas");
    libs::gfx::slib::SpriteLib* fxLib = libs::gfx::slib::assets::Atlas::load(u"atlas/fxWeapon.atlas");
    en::Hero* hero = en::Hero::create(nullptr, 0, 0);

    int built = 0;
    for (const rt::Dyn& r : *Data::weapon->all) {
        rt::DynRecord* row = r.asRecord();
        rt::String id = cdb::Row::getString(row, u"item");
        // Building loads every strike's sounds and needs an area record in every strike.
        fixture::HittingWeapon* w = fixture::HittingWeapon::make(hero, tool::InventItem::fromItem(id));
        rt::DynArray* chain = cdb::Row::getList(row, u"strikeChain");
        ASSERT_EQ(w->skills->length(), chain->length()) << id.toStdString();
        for (const rt::Dyn& s : *chain) {
            rt::String anim = cdb::Row::getString(s.asRecord(), u"animId");
            rt::String fx = cdb::Row::getString(s.asRecord(), u"fxId");
            if (!anim.isNull()) EXPECT_TRUE(heroLib->hasFrames(anim)) << id.toStdString() << " " << anim.toStdString();
            if (!fx.isNull()) EXPECT_TRUE(fxLib->hasFrames(fx)) << id.toStdString() << " " << fx.toStdString();
        }
        EXPECT_NE((*w->skills)[0]->sfxRelease, nullptr) << id.toStdString();
        built++;
    }
    EXPECT_GE(built, 3);
    pr::Game::ME = nullptr;
}
