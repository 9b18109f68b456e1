// The game's frame: slow motions that shorten when they come close together, the run's timer in
// the rooms and modes that stop it, pauses (plain, modal, deferred), the hidden button sequence,
// and the run's damage and score hooks.
#include "pr/Game.h"

#include "Boot.h"
#include "AssistModeData.h"
#include "CustomGameData.h"
#include "Options.h"
#include "User.h"
#include "GameCinematic.h"
#include "en/Hero.h"
#include "level/LevelMap.h"
#include "level/Room.h"
#include "libs/Cooldown.h"
#include "libs/Delayer.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "pr/Level.h"
#include "src/pr/GameFixture.h"
#include "tool/GameData.h"
#include "tool/ScoringMode.h"
#include "tool/TrainingMode.h"
#include "ui/ModalPopUp.h"

namespace {

class pr_GameFrame : public fixture::GameSession {
protected:
    void SetUp() override {
        GameSession::SetUp();
        if (!Boot::ME->delayer) Boot::ME->delayer = new libs::Delayer(60);
        game->data = new tool::GameData();
    }
    void TearDown() override {
        libs::gfx::slib::SpriteLib::TMOD = std::numeric_limits<rt::Float>::quiet_NaN();
        GameSession::TearDown();
    }
    // A level of one room of the given type over a small map, with the hero standing in it.
    void levelWithRoom(const rt::String& rType, bool forcePauseTimer = false) {
        level::LevelMap* map = fixture::stepMapOf({"......", "......", "######"});
        auto* room = new level::Room(map, 0, u"tpl", rType, 0);
        room->genData->forcePauseTimer = forcePauseTimer;
        map->rooms->push(room);
        map->cellToRoom = new rt::Array<rt::Int>(map->wid * map->hei);
        for (rt::Int& c : *map->cellToRoom) c = 0;
        heroOnMap(map, 2, 1);
    }
    void timers(rt::Int option, rt::Int custom) {
        Main::ME->options->timerPermanent = option;
        game->data->cgData = custom >= 0 ? new CustomGameData() : nullptr;
        if (custom >= 0) game->data->cgData->timerPermanent = custom;
    }
    rt::Float slowMoFrames() { return Boot::ME->delayer->getNextDelayF(u"slowMo"); }
};

}  // namespace

TEST_F(pr_GameFrame, SlowMotionsCloseTogetherShortenByAQuarterEachDownToNothing) {
    const rt::Float expectedS[] = {1, 0.75, 0.5, 0.25, 0, 0};
    for (rt::Float s : expectedS) {
        Boot::ME->speed = 1;
        game->decreasingSlowMo(1, 0.5);
        EXPECT_NEAR(slowMoFrames(), s * 60, 1e-6);
    }
    EXPECT_EQ(game->recentSlowMos, 4);
}

TEST_F(pr_GameFrame, RecentSlowMotionsDecayOneEveryPointSevenSecondsAfterThreeQuiet) {
    game->decreasingSlowMo(1, 0.5);
    game->decreasingSlowMo(1, 0.5);
    frames(179);
    EXPECT_EQ(game->recentSlowMos, 2) << "the window lasts 3 s after the last slow motion";
    frames(2);
    EXPECT_EQ(game->recentSlowMos, 1);
    frames(40);
    EXPECT_EQ(game->recentSlowMos, 1);
    frames(4);
    EXPECT_EQ(game->recentSlowMos, 0);
}

TEST_F(pr_GameFrame, TimerInSpecialRoomsFollowsThePermanentTimerSettings) {
    struct Case {
        rt::String rType;
        bool forcePause;
        rt::Int option, custom;  // custom -1: no custom game
        bool running;
    };
    const Case cases[] = {
        {u"Shop", false, 0, -1, false},     {u"Shop", false, 1, -1, false},  {u"Shop", false, 2, -1, true},
        {u"Shop", false, 0, 2, true},       {u"Treasure", false, 1, 0, false}, {u"Combat", false, 0, -1, true},
        {u"Combat", true, 0, -1, false},    {u"Combat", true, 1, -1, true},  {u"Combat", true, 0, 1, true},
    };
    for (const Case& c : cases) {
        levelWithRoom(c.rType, c.forcePause);
        timers(c.option, c.custom);
        EXPECT_EQ(game->isGameTimeRunning(), c.running)
            << c.rType.toStdString() << " force=" << c.forcePause << " opt=" << c.option
            << " cg=" << c.custom;
    }
}

TEST_F(pr_GameFrame, TimerStopsWithoutLevelWhenStoppedPausedOrBehindAPopUp) {
    EXPECT_FALSE(game->isGameTimeRunning()) << "no level";
    levelWithRoom(u"Combat");
    EXPECT_TRUE(game->isGameTimeRunning());
    game->data->stopGameTime = true;
    EXPECT_FALSE(game->isGameTimeRunning());
    game->data->stopGameTime = false;
    game->paused = true;
    EXPECT_FALSE(game->isGameTimeRunning());
    Main::ME->options->timerPermanent = 2;
    EXPECT_TRUE(game->isGameTimeRunning()) << "a permanent timer runs through a pause";
    game->paused = false;
    ui::ModalPopUp::ME = new ui::ModalPopUp();
    EXPECT_FALSE(game->isGameTimeRunning());
    ui::ModalPopUp::ME = nullptr;
    game->hero = nullptr;
    EXPECT_TRUE(game->isGameTimeRunning()) << "without a hero";
}

TEST_F(pr_GameFrame, ScoringTimerRunsOnlyBetweenStartAndSuccessTrainingNever) {
    levelWithRoom(u"Combat");
    game->scoring = new tool::ScoringMode(game);
    EXPECT_FALSE(game->isGameTimeRunning());
    game->scoring->started = true;
    EXPECT_TRUE(game->isGameTimeRunning());
    game->scoring->isSuccess = true;
    EXPECT_FALSE(game->isGameTimeRunning());
    game->scoring = nullptr;
    game->training = new tool::TrainingMode(game);
    EXPECT_FALSE(game->isGameTimeRunning());
}

TEST_F(pr_GameFrame, TheRunClockAdvancesOnlyWhileGameTimeRuns) {
    levelWithRoom(u"Combat");
    frames(60);
    EXPECT_NEAR(game->data->gameTimeS, 1, 1e-9);
    game->data->stopGameTime = true;
    frames(30);
    EXPECT_NEAR(game->data->gameTimeS, 1, 1e-9);
}

TEST_F(pr_GameFrame, PauseFreezesAnimationsUntilTheFrameAfterResume) {
    game->pause();
    EXPECT_TRUE(game->paused);
    EXPECT_EQ(libs::gfx::slib::SpriteLib::TMOD, 0);
    frames(2);
    EXPECT_EQ(libs::gfx::slib::SpriteLib::TMOD, 0) << "a paused game runs no post-update";
    game->resume();
    frames(1);
    EXPECT_EQ(libs::gfx::slib::SpriteLib::TMOD, game->tmod);
}

TEST_F(pr_GameFrame, DeferredPauseTakesEffectAfterItsFramesAndResumeCancelsIt) {
    game->_pauseAfterFrames = 3;
    frames(2);
    EXPECT_FALSE(game->paused);
    frames(1);
    EXPECT_TRUE(game->paused);
    game->resume();
    game->_pauseAfterFrames = 3;
    frames(1);
    game->resume();
    EXPECT_EQ(game->_pauseAfterFrames, 0);
    frames(5);
    EXPECT_FALSE(game->paused);
}

TEST_F(pr_GameFrame, ModalPauseBlursTheLevelUntilResume) {
    levelWithRoom(u"Combat");
    game->modalPause(false);
    EXPECT_TRUE(game->paused);
    EXPECT_TRUE(game->wasModalPause);
    EXPECT_TRUE(game->curLevel->isBlur);
    game->resume();
    EXPECT_FALSE(game->paused);
    EXPECT_FALSE(game->wasModalPause);
    EXPECT_FALSE(game->curLevel->isBlur);
}

TEST_F(pr_GameFrame, ButtonSequenceSharesOneIndexAndRestartsOnAWrongPress) {
    for (rt::Int i = 0; i < 4; i++) game->onInputPressed(pr::Game::KEYBOARD_GAVRINT_CODE[i]);
    EXPECT_EQ(game->gavrintCodeIdx, 4);
    game->onActPressed(pr::Game::GAVRINT_CODE[4], false);
    EXPECT_EQ(game->gavrintCodeIdx, 5) << "keys and pad actions share the progress";
    game->onActPressed(0, true);
    EXPECT_EQ(game->gavrintCodeIdx, 5) << "flagged presses are ignored";
    game->onInputPressed(38);
    EXPECT_EQ(game->gavrintCodeIdx, 0) << "a wrong press starts over and does not count as the first element";
    game->onActPressed(std::nullopt, false);
    EXPECT_EQ(game->gavrintCodeIdx, 0);
    // A full sequence wraps the index; without a hero the reward waits and the run keeps it.
    for (rt::Int a : pr::Game::GAVRINT_CODE) game->onActPressed(a, false);
    EXPECT_EQ(game->gavrintCodeIdx, 0);
    EXPECT_FALSE(game->data->gameFlags->exists(u"gavrintCode"));
}

TEST_F(pr_GameFrame, DamageTrackingAndScoreHooks) {
    game->trackDmg(rt::String(), 3);
    game->trackDmg(u"Sword", 2);
    game->trackDmg(rt::String(), 4.5);
    EXPECT_EQ(game->dmgTracking->get(u"unknown"), 7.5);
    EXPECT_EQ(game->dmgTracking->get(u"Sword"), 2);

    game->addScore(nullptr, 10);  // not a scoring run: nothing to add to
    game->scoring = new tool::ScoringMode(game);
    game->addScore(nullptr, 0);
    game->addScore(nullptr, -5);
    EXPECT_EQ(game->scoring->exploScore, 0);
    game->addScore(nullptr, 10);
    EXPECT_EQ(game->scoring->exploScore, 10);
}

TEST_F(pr_GameFrame, ASaveWaitsForTheCinematicAndThePopUp) {
    EXPECT_TRUE(game->prepareSave());
    GameCinematic* cine = GameCinematic::create();
    EXPECT_FALSE(game->prepareSave());
    cine->destroy();
    EXPECT_TRUE(game->prepareSave());
    ui::ModalPopUp::ME = new ui::ModalPopUp();
    EXPECT_FALSE(game->prepareSave());
}

TEST_F(pr_GameFrame, AutomaticAttackConfirmationWaitsForTheRunningGameToBeFree) {
    Options* opt = Main::ME->options;
    opt->pendingAutoHitConfirm = true;
    frames(1);
    EXPECT_TRUE(opt->pendingAutoHitConfirm) << "no profile with a running game yet";
    Main::ME->user = new User();
    Main::ME->user->game = game;
    ui::ModalPopUp::ME = new ui::ModalPopUp();
    frames(1);
    EXPECT_TRUE(opt->pendingAutoHitConfirm) << "behind a pop-up";
    ui::ModalPopUp::ME = nullptr;
    frames(1);
    EXPECT_FALSE(opt->pendingAutoHitConfirm);
    EXPECT_TRUE(opt->assistMode->modeAuto);
}

TEST_F(pr_GameFrame, ServerStatisticsHooksTouchOnlyTheLastLevelsEntry) {
    game->updateServerStatsHistory();  // no statistics: nothing to do
    game->incrStatsEarnedDeziz(3);
    game->serverStats = new pr::Game::ServerStats();
    game->incrStatsEarnedDeziz(3);  // no history yet
    auto* first = new pr::Game::ServerStatsEntry();
    auto* second = new pr::Game::ServerStatsEntry();
    game->serverStats->history->push(first);
    game->serverStats->history->push(second);
    game->data->gameTimeS = 61.5;
    game->updateServerStatsHistory();
    game->incrStatsEarnedDeziz(4);
    game->incrStatsEarnedDeziz(2);
    EXPECT_EQ(second->time, 62) << "halves go up";
    EXPECT_EQ(second->dezizEarned, 6);
    EXPECT_EQ(first->time, 0);
    EXPECT_EQ(first->dezizEarned, 0);
}
