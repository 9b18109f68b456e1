#include "platform/GameCenterViewController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "g2d/Interactive.h"
#include "g3d/RecordingDriver.h"
#include "gcore/MainLoop.h"
#include "gcore/ResTestSupport.h"
#include "mobile/FS.h"
#include "mobile/Social.h"
#include "platform/GameCenterManager.h"
#include "rt/File.h"

using platform::GameCenterManager;
using platform::GameCenterViewController;
using platform::GameCenterViewState;
using platform::ViewController;

namespace {

// A signed-in local player over a documents folder of the test's own, the service's screens
// presented on a bare display root.
class platform_GameCenterScreens : public testing::Test {
protected:
    void SetUp() override {
        mobile::Social::reset();
        mobile::FS::setDocumentPath(dir.path());
        view = g2d::Object::create();
        ViewController::root = ViewController::create(view, nullptr, 1);
        mobile::Social::init();
        mobile::Social::authenticate();
        settle();
    }
    void TearDown() override {
        ViewController::root = nullptr;
        mobile::Social::reset();
        mobile::FS::setDocumentPath(rt::String());
    }
    static void settle() {
        for (int i = 0; i < 3; i++) gcore::MainLoop::runPendingEvents();
    }
    GameCenterViewController* shown() const { return ViewController::root->presented; }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const rt::String& l : *shown()->lines) out.push_back(l.toStdString());
        return out;
    }
    g3d::test::EngineFixture engine;  // the panel's colours are textures
    vvtest::TempDir dir;
    g2d::Object* view = nullptr;
};

}  // namespace

TEST_F(platform_GameCenterScreens, TheAchievementsScreenListsTheServicesRecordsUntilClosed) {
    mobile::Social::reportAchievement(u"FEAT_DEBT", 100);
    mobile::Social::reportAchievement(u"BIOME_REACHED_CRYPT", 40);
    settle();
    mobile::Social::showAchievements();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->viewState, GameCenterViewState::Achievements);
    EXPECT_EQ(shown()->parent, view) << "over the game window's root";
    EXPECT_EQ(lines(), (std::vector<std::string>{"BIOME_REACHED_CRYPT  40%", "FEAT_DEBT  unlocked"}));

    GameCenterViewController* first = shown();
    mobile::Social::showLeaderBoards();
    EXPECT_EQ(shown(), first) << "one screen at a time";

    // A tap anywhere closes it, through the manager.
    first->touch->onClick(nullptr);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(first->parent, nullptr);
}

TEST_F(platform_GameCenterScreens, TheLeaderboardsScreenShowsThePlayersBestScores) {
    mobile::Social::sendScoreToLeaderBoard(u"score_daily_challenge", 1234, [](bool, rt::String, rt::Int, rt::Int, rt::Int, rt::Int) {});
    settle();
    mobile::Social::showLeaderBoards();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->viewState, GameCenterViewState::Leaderboards);
    EXPECT_EQ(lines(), (std::vector<std::string>{"score_daily_challenge  #1  1234"}));
    EXPECT_EQ(GameCenterViewController::titleOf(GameCenterViewState::Leaderboards), rt::String(u"Leaderboards"));
}

TEST_F(platform_GameCenterScreens, WithoutAPresentingRootNothingIsShown) {
    GameCenterManager::shared()->initGCMngWithVc(nullptr);
    GameCenterManager::shared()->showAchievements();
    GameCenterManager::shared()->showLeaderBoards();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(view->children->length(), 0);
}
