#include <gtest/gtest.h>

#include "Main.h"
#include "Options.h"
#include "User.h"
#include "UserStats.h"
#include "libs/signals/Signal.h"
#include "pr/Game.h"
#include "src/ProfileFixture.h"
#include "tool/GameData.h"
#include "tool/Save.h"
#include "tool/signals/MainSignals.h"

using K = LaunchMode::Kind;

namespace {

// The root process's launch steps over the profile database and a save directory of the test's
// own: which profile a run gets, which run is resumed or started, its seed and its start level.
class MainLaunch : public fixture::Profile {
protected:
    void SetUp() override {
        Profile::SetUp();
        Main::ME->mainSignals = new tool::signals::MainSignals();
    }
    void TearDown() override {
        if (pr::Game::ME && !pr::Game::ME->isDisposed()) pr::Game::ME->disposeImmediately();
        Profile::TearDown();
    }
    // A profile of the current slot whose main run is saved at its level start with money.
    User* savedRun(rt::Int money, bool custom = false) {
        User* u = User::create();
        u->newGame(77, level(u"PrisonStart"), custom, LaunchMode::of(K::NewGame));
        u->game->data->money = money;
        tool::Save::syncGameData(u, u->game->data, u->game);
        u->game->disposeImmediately();
        pr::Game::ME = nullptr;
        return u;
    }
};

}  // namespace

TEST_F(MainLaunch, ContinueResumesTheSavedRunAndStartsANewOneWithoutIt) {
    // No save at all: a new profile and a normal run from the first level.
    pr::Game* fresh = Main::ME->getGame(LaunchMode::of(K::LoadSave));
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(Main::ME->user, nullptr);
    EXPECT_EQ(fresh, Main::ME->user->game);
    EXPECT_EQ(fresh->data->mainLevel, u"PrisonStart");
    EXPECT_FALSE(fresh->data->isCustom);
    fresh->disposeImmediately();
    pr::Game::ME = nullptr;

    // A saved run: the loaded profile (not the one that wrote it) resumes that run.
    User* writer = savedRun(345);
    ASSERT_TRUE(tool::Save::gameExists());
    pr::Game* resumed = Main::ME->getGame(LaunchMode::of(K::LoadSave));
    ASSERT_NE(resumed, nullptr);
    EXPECT_NE(Main::ME->user, writer);
    EXPECT_EQ(Main::ME->user->userId, writer->userId);
    EXPECT_EQ(resumed->data->money, 345);
    EXPECT_EQ(resumed->data->gameSeed, 77);
}

TEST_F(MainLaunch, EachModeStartsItsRunWithItsSeedLevelAndCustomFlag) {
    struct Case {
        const char* name;
        LaunchMode mode;
        const char16_t* level;
        std::optional<rt::Int> seed;  // none: drawn below one million
        bool custom;
    };
    LaunchMode custom = LaunchMode::NewGame(true, false);
    LaunchMode training = LaunchMode::of(K::NewTrainingGame);
    LaunchMode rushCustom = LaunchMode::NewBossRushGame(1, 0);
    rushCustom.custom = true;
    const Case cases[] = {
        {"new game", LaunchMode::NewGame(false, false), u"PrisonStart", std::nullopt, false},
        {"custom new game", custom, u"PrisonStart", std::nullopt, true},
        {"training", training, u"TrainingDojo", 42, false},
        {"custom boss rush", rushCustom, u"BossRushHUB", std::nullopt, true},
    };
    // A saved run does not stop a new run from replacing it.
    savedRun(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pr::Game* g = Main::ME->getGame(c.mode);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g, Main::ME->user->game);
        EXPECT_EQ(g->data->mainLevel, rt::String::fromUnits(c.level));
        EXPECT_EQ(g->data->isCustom, c.custom);
        EXPECT_EQ(g->data->money, 0);  // not the saved run
        if (c.seed) {
            EXPECT_EQ(g->data->gameSeed, *c.seed);
        } else {
            EXPECT_GE(g->data->gameSeed, 0);
            EXPECT_LT(g->data->gameSeed, 1000000);
        }
        g->disposeImmediately();
        pr::Game::ME = nullptr;
    }
}

TEST_F(MainLaunch, TheProfileIsLoadedFromTheSlotAndAnnouncedBeforeTheRunIsMade) {
    User* writer = savedRun(5);
    struct Seen : rt::Object {
        User* user = nullptr;
        bool gameYet = true;
        rt::Int calls = 0;
    };
    auto* seen = new Seen();
    Main::ME->mainSignals->userLoaded->add([seen] {
        seen->user = Main::ME->user;
        seen->gameYet = Main::ME->user && Main::ME->user->game;
        seen->calls++;
    });
    Main::ME->getGame(LaunchMode::NewGame(false, false));
    ASSERT_NE(seen->user, nullptr);
    EXPECT_EQ(seen->user->userId, writer->userId);
    EXPECT_FALSE(seen->gameYet);
    EXPECT_EQ(seen->calls, 1);
}

TEST_F(MainLaunch, TheNextLoadHookSeesOnlyTheNextGame) {
    struct Seen : rt::Object {
        rt::Array<pr::Game*>* games = new rt::Array<pr::Game*>();
    };
    auto* seen = new Seen();
    Main::ME->onNextLoad = [seen](pr::Game* g) { seen->games->push(g); };
    pr::Game* first = Main::ME->getGame(LaunchMode::NewGame(false, false));
    first->disposeImmediately();
    pr::Game::ME = nullptr;
    Main::ME->getGame(LaunchMode::NewGame(false, false));
    ASSERT_EQ(seen->games->length(), 1);
    EXPECT_EQ(seen->games->get(0), first);
}

TEST_F(MainLaunch, ADailyRunNeedsItsParameters) {
    EXPECT_EQ(errorOf([] { Main::ME->getGame(LaunchMode::of(K::NewScoringGame)); }),
              u"you don't have any seed to start a daily run!");
    EXPECT_EQ(pr::Game::ME, nullptr);
}

TEST_F(MainLaunch, ADailyRunStartsAtTheDaysLevelWithTheDaysSeed) {
    struct Case {
        rt::Int index;
        const char16_t* level;
    };
    const Case cases[] = {{0, u"S_PrisonStart"}, {9, u"S_SewerShort"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        tool::MobileParams p;
        p.index = c.index;
        p.seed = 4321;
        Main::ME->dailyParam = p;
        pr::Game* g = Main::ME->getGame(LaunchMode::of(K::NewScoringGame));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->data->mainLevel, rt::String::fromUnits(c.level));
        EXPECT_EQ(g->data->gameSeed, 4321);
        EXPECT_FALSE(g->data->isCustom);
        g->disposeImmediately();
        pr::Game::ME = nullptr;
    }
    // A day whose level the sheet lacks is refused before the profile counts the run.
    tool::MobileParams missing;
    missing.index = 2;
    Main::ME->dailyParam = missing;
    EXPECT_EQ(errorOf([] { Main::ME->getGame(LaunchMode::of(K::NewScoringGame)); }),
              u"no start level for the daily run S_PrisonDepths");
    ASSERT_NE(Main::ME->user, nullptr);  // the profile the launch loaded
    EXPECT_EQ(Main::ME->user->game, nullptr);
    EXPECT_EQ(Main::ME->user->userStats->scoringRuns, 0);
    Main::ME->dailyParam.reset();
}

TEST_F(MainLaunch, TheLoadingScreenIsToldTheStartLevelOfNewAndTrainingRuns) {
    struct Case {
        LaunchMode mode;
        const char16_t* level;  // none: no loading information
    };
    const Case cases[] = {
        {LaunchMode::NewGame(false, false), u"PrisonStart"},
        {LaunchMode::of(K::Debug), u"PrisonStart"},
        {LaunchMode::of(K::NewTrainingGame), u"TrainingDojo"},
        {LaunchMode::of(K::LoadSave), nullptr},
        {LaunchMode::of(K::NewScoringGame), nullptr},
        {LaunchMode::NewBossRushGame(1, 0), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode.kind));
        rt::DynRecord* info = Main::loadingInfoFor(c.mode);
        if (!c.level) {
            EXPECT_EQ(info, nullptr);
            continue;
        }
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->get(u"level").toString(), rt::String::fromUnits(c.level));
    }
}
