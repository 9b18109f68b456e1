// The profile, a run and a save slot on the sample game database the build made.
#include <gtest/gtest.h>

#include "Const.h"
#include "Data.h"
#include "Main.h"
#include "Options.h"
#include "User.h"
#include "UserStats.h"
#include "cdb/MultifileLoadSave.h"
#include "cdb/Row.h"
#include "pr/Game.h"
#include "src/SaveBlobFixture.h"
#include "src/SaveDirFixture.h"
#include "tool/GameData.h"
#include "tool/ItemMetaManager.h"
#include "tool/Save.h"

namespace {

class UserSampleData : public fixture::SaveDir {
protected:
    void SetUp() override {
        SaveDir::SetUp();
        cdb::MultifileLoadSave::readFromDirectory(rt::String::fromUtf8(VV_CONTENT_DIR));
        Data::loadFrom(Const::CDB_PATH);
        fixture::useGameClasses();
        auto* main = new Main();
        main->init();
        main->options = new Options();
        Main::ME = main;
    }
    void TearDown() override {
        pr::Game::ME = nullptr;
        Main::ME = nullptr;
        SaveDir::TearDown();
    }
};

}  // namespace

TEST_F(UserSampleData, AProfileStartsARunAndComesBackFromItsSlot) {
    User* u = User::create();
    EXPECT_EQ(u->heroSkin.toStdString(), "DiziroziDefault");
    EXPECT_EQ(cdb::Row::getString(u->getHeroSkinInfos(), u"item").toStdString(), "DiziroziDefault");
    EXPECT_EQ(u->br_getDifficulty(), 0);
    u->br_enableOne();
    EXPECT_EQ(u->br_getDifficulty(), 1);
    u->br_enableOne();  // the sample sheet has two rows
    EXPECT_EQ(u->bossRuneActivated, 1);

    u->newGame(1234, Data::level->resolve(u"PrisonStart"), false, LaunchMode::of(LaunchMode::Kind::NewGame));
    tool::GameData* d = u->game->data;
    EXPECT_TRUE(d->inventory->hasItem(u"DiziroziCloth"));
    EXPECT_TRUE(d->inventory->hasItem(u"StartSword"));
    EXPECT_EQ(u->userStats->runs, 1);

    Main::ME->user = u;
    tool::Save::syncGameData(u, d, u->game);
    ASSERT_TRUE(Main::ME->writeSave());
    User* back = tool::Save::tryLoad();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->userId, u->userId);
    EXPECT_EQ(back->bossRuneActivated, 1);
    ASSERT_NE(back->mainGame, nullptr);
    EXPECT_EQ(back->mainGame->data->gameSeed, 1234);
    ASSERT_NE(back->mainGameData, nullptr);
    EXPECT_TRUE(back->mainGameData->inventory->hasItem(u"StartSword"));
}
