#include "tool/ScoringMode.h"

#include <gtest/gtest.h>

#include "AssistModeData.h"
#include "LaunchMode.h"
#include "libs/Cooldown.h"
#include "src/ProfileFixture.h"
#include "tool/TrainingMode.h"
#include "tool/bossRush/BossRushMode.h"

using tool::ScoringMode;
using K = LaunchMode::Kind;

namespace {

class ScoringRun : public fixture::Profile {
protected:
    pr::Game* start(const char16_t* levelId, LaunchMode mode) {
        User* u = User::create();
        u->newGame(3, level(levelId), false, mode);
        return u->game;
    }
    ScoringMode* scoring() {
        pr::Game* g = start(u"Daily", LaunchMode::of(K::NewScoringGame));
        ScoringMode* s = g->scoring;
        s->openEndScreen = [this] { endScreens++; };
        s->initScore();
        return s;
    }
    int endScreens = 0;
};

}  // namespace

TEST_F(ScoringRun, TheFirstLevelChoosesTheModeObjectOfTheGame) {
    struct Case {
        const char16_t* level;
        LaunchMode mode;
        bool scoring, training, bossRush;
    };
    for (const Case& c : {Case{u"PrisonStart", LaunchMode::of(K::NewGame), false, false, false},
                          Case{u"Daily", LaunchMode::of(K::NewScoringGame), true, false, false},
                          Case{u"TrainingDojo", LaunchMode::of(K::NewTrainingGame), false, true, false},
                          Case{u"BossRushHUB", LaunchMode::NewBossRushGame(0, 0), false, false, true}}) {
        pr::Game* g = start(c.level, c.mode);
        SCOPED_TRACE(rt::String::fromUnits(c.level).toStdString());
        EXPECT_EQ(g->scoring != nullptr, c.scoring);
        EXPECT_EQ(g->training != nullptr, c.training);
        EXPECT_EQ(g->isBossRush(), c.bossRush);
        if (g->scoring) {
            EXPECT_EQ(g->scoring->game, g);
        }
        if (g->training) {
            EXPECT_EQ(g->training->game, g);
        }
        if (g->bossRush) {
            EXPECT_EQ(g->bossRush->game, g);
        }
    }
}

TEST_F(ScoringRun, TheModesAreNotSavedWithTheGame) {
    struct Case {
        const char16_t* level;
        LaunchMode mode;
    };
    for (const Case& c : {Case{u"Daily", LaunchMode::of(K::NewScoringGame)},
                          Case{u"TrainingDojo", LaunchMode::of(K::NewTrainingGame)},
                          Case{u"BossRushHUB", LaunchMode::NewBossRushGame(1, 1)}}) {
        pr::Game* g = start(c.level, c.mode);
        auto* back = fixture::roundTrip(g);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->scoring, nullptr);
        EXPECT_EQ(back->training, nullptr);
        EXPECT_EQ(back->bossRush, nullptr);
        EXPECT_EQ(back->data->mainLevel, rt::String::fromUnits(c.level));  // the run itself is kept
    }
}

TEST_F(ScoringRun, TheDayIndexCyclesThroughTheEightScoringLevels) {
    struct Case {
        rt::Int day;
        const char16_t* level;
    };
    for (const Case& c : {Case{0, u"S_PrisonStart"}, Case{1, u"S_SewerShort"}, Case{7, u"S_AncientTempleAlt"},
                          Case{8, u"S_PrisonStart"}, Case{10, u"S_PrisonDepths"}, Case{8 * 1000 + 6, u"S_Castle"}})
        EXPECT_EQ(ScoringMode::getLevel(c.day), rt::String::fromUnits(c.level)) << c.day;
    EXPECT_TRUE(ScoringMode::getLevel(-1).isNull());
    EXPECT_TRUE(ScoringMode::getLevel(-8).isNull());
}

TEST_F(ScoringRun, EveryGainCarriesFivePointsPerScoreBonusStack) {
    struct Case {
        rt::Int stacks, points, added;
    };
    ScoringMode* s = scoring();
    rt::Int total = 0;
    for (const Case& c : {Case{0, 10, 10}, Case{2, 10, 20}, Case{1, 3, 8}, Case{-1, 4, 4}}) {
        rt::Int stacks = c.stacks;
        s->scoreBonusStacks = [stacks] { return stacks; };
        EXPECT_EQ(s->hasBonusPoints(), c.stacks > 0);
        EXPECT_EQ(s->addScore(c.points), c.added) << c.stacks;
        total += c.added;
        EXPECT_EQ(s->exploScore, total);
    }
    s->scoreBonusStacks = nullptr;  // no hero: no bonus
    EXPECT_EQ(s->addScore(7), 7);
}

TEST_F(ScoringRun, EachMainLevelLoadResetsTheFailureAndNotesTheAssistedMode) {
    ScoringMode* s = scoring();
    EXPECT_EQ(s->initialTimeS, 270);
    EXPECT_FALSE(s->startedWithAssistMode);
    s->isFail = true;
    Main::ME->options->assistMode = new AssistModeData();
    Main::ME->options->assistMode->enabled = true;
    s->game->delayer = nullptr;  // the notice needs the screen; the flag is what the end screen reads
    s->initialTimeS = 5;
    s->initScore();
    EXPECT_FALSE(s->isFail);
    EXPECT_TRUE(s->startedWithAssistMode);
    EXPECT_EQ(s->initialTimeS, 270);
    Main::ME->options->assistMode->enabled = false;
    s->initScore();
    EXPECT_FALSE(s->startedWithAssistMode);
}

TEST_F(ScoringRun, TheRunFailsOnceLessThanASecondIsLeft) {
    struct Case {
        rt::Float elapsed;
        bool fail;
    };
    for (const Case& c : {Case{0, false}, Case{269, false}, Case{269.01, true}, Case{300, true}}) {
        endScreens = 0;
        ScoringMode* s = scoring();
        s->game->data->gameTimeS = c.elapsed;
        EXPECT_DOUBLE_EQ(s->getTimeLeftS(), 270 - c.elapsed);
        s->update();
        EXPECT_EQ(s->isFail, c.fail) << c.elapsed;
        EXPECT_EQ(endScreens, c.fail ? 1 : 0);
    }
}

TEST_F(ScoringRun, AfterTheBossTheEndScreenWaitsForEveryBlueprintCheckingEveryThreeSeconds) {
    ScoringMode* s = scoring();
    bool sentAway = false;
    s->onBossBattle = [&] { sentAway = true; };
    s->startBossBattle();
    EXPECT_TRUE(s->isBossBattle);
    EXPECT_TRUE(sentAway);
    bool blueprints = true;
    s->hasBlueprintDrops = [&] { return blueprints; };
    s->endScoring();
    EXPECT_TRUE(s->isSuccess);
    libs::Cooldown* cd = s->game->cd;
    EXPECT_DOUBLE_EQ(cd->getF(ScoringMode::END_KEY), 180);
    s->game->data->gameTimeS = 1000;  // the clock no longer matters after success
    s->update();
    EXPECT_FALSE(s->isFail);
    EXPECT_EQ(endScreens, 0);
    cd->update(180);
    s->update();  // the wait is over but a blueprint lies on the ground: wait again
    EXPECT_EQ(endScreens, 0);
    EXPECT_DOUBLE_EQ(cd->getF(ScoringMode::END_KEY), 180);
    blueprints = false;
    cd->update(179);
    s->update();
    EXPECT_EQ(endScreens, 0);
    cd->update(1);
    s->update();
    EXPECT_EQ(endScreens, 1);
}
