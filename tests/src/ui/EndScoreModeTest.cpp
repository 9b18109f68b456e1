#include "ui/EndScoreMode.h"

#include <cstdlib>
#include <string>

#include "Achievements.h"
#include "UserStats.h"
#include "achievements/IAchievementManager.h"
#include "g2d/Flow.h"
#include "g2d/Layers.h"
#include "gcore/MainLoop.h"
#include "libs/misc/Cinematic.h"
#include "mobile/FS.h"
#include "mobile/Social.h"
#include "support/LocalPlayer.h"
#include "pr/Game.h"
#include "rt/Json.h"
#include "src/ui/ScreenFixture.h"
#include "tool/ControllerAccess.h"
#include "ui/FlowBox.h"
#include "ui/Text.h"

namespace {

using achievements::EAchievement;

constexpr rt::Int KEY_VALIDATE = 65, KEY_CANCEL = 66;
constexpr const char* SENT = "d5f974835a89ade2d7df73761bd1a6dba3343817";
constexpr const char* FAILED = "708faddb50e3593345a24df6ab410a86036135ba";

struct UnlockLog : achievements::IAchievementManager {
    rt::Array<EAchievement>* unlocked = new rt::Array<EAchievement>();
    rt::String getConfigResourceName() override { return rt::String(); }
    void init(rt::Map<EAchievement, rt::String>*) override {}
    bool shouldDisplayInGameNotification() override { return false; }
    bool isUnlocked(EAchievement a) override { return unlocked->contains(a); }
    void unlock(EAchievement a) override { unlocked->push(a); }
};

struct SessionUnderTest : pr::Game {
    static SessionUnderTest* make() {
        auto* g = new SessionUnderTest();
        g->libs::Process::construct(Main::ME);
        return g;
    }
};

// A scoring run as a test sets it, recording the ways out taken.
struct FakeRun : ui::EndScoreMode::Run {
    rt::Int score() override { return points; }
    void addScore(rt::Int p) override { points += p; }
    bool isFail() override { return fail; }
    bool isBossBattle() override { return boss; }
    bool startedWithAssistMode() override { return assisted; }
    rt::Float initialTimeS() override { return 600; }
    std::optional<rt::Float> gameTimeS() override { return played; }
    rt::Float heroLife() override { return life; }
    UserStats* userStats() override { return stats; }
    std::optional<rt::Int> howManyDaysBeforeDailyRun() override { return daysLeft; }
    rt::String dailyDate() override { return date; }
    void saveProfile() override { saves++; }
    rt::Int osMajorVersion() override { return os; }
    bool isNetworkAvailable() override { return true; }
    bool isSignedIn() override { return mobile::Social::isSignedIn; }
    void showLeaderBoards() override { boards++; }
    void toTitleScreen() override { titles++; }
    void newScoringRun() override { newRuns++; }

    rt::Int points = 1000;
    bool fail = false;
    bool boss = false;
    bool assisted = false;
    std::optional<rt::Float> played = 200.4;
    rt::Float life = 50;
    UserStats* stats = new UserStats();
    std::optional<rt::Int> daysLeft;
    rt::String date = u"D0000002488";
    rt::Int os = 17;
    rt::Int saves = 0, boards = 0, titles = 0, newRuns = 0;
};

// The summary over a running session on the 1200 x 600 stage; the platform's leaderboard is a
// file in a fresh document folder.
class ui_EndScoreMode : public uitest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        bindKey(ui::EndScoreMode::ACT_VALIDATE, KEY_VALIDATE);
        bindKey(ui::EndScoreMode::ACT_CANCEL, KEY_CANCEL);
        pr::Game::ME = SessionUnderTest::make();
        log = new UnlockLog();
        Achievements::achievementManager = log;
        char dir[] = "/tmp/vv_endscore_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        docs = dir;
        mobile::FS::setDocumentPath(rt::String::fromUtf8(docs));
        testsupport::signInLocalPlayer();
        run = new FakeRun();
    }
    void TearDown() override {
        Achievements::achievementManager = nullptr;
        testsupport::signOutLocalPlayer();
        mobile::FS::setDocumentPath(rt::String());
        std::system(("rm -rf " + docs).c_str());
        pr::Game::ME = nullptr;
        ScreenTest::TearDown();
    }
    // Frames, with the main loop's due events (the platform's answers) run before each.
    static void play(rt::Int n) {
        for (rt::Int i = 0; i < n; i++) {
            gcore::MainLoop::runPendingEvents();
            frames(1);
        }
    }
    static std::string textOf(ui::Text* t) { return t->rawText.toStdString(); }

    UnlockLog* log = nullptr;
    FakeRun* run = nullptr;
    std::string docs;
};

TEST_F(ui_EndScoreMode, OutcomeFollowsTheHeroAndTheRun) {
    struct Case {
        rt::Float life;
        bool fail, boss;
        rt::Int state;
        const char* line;
        bool bonus;
    } cases[] = {
        {50, true, false, 4, "c3f2c5eec0ad1cf13268f95dd8e2e8839fbd2284", false},
        {0, false, false, 8, "9c0e241e8541b11dc41aa70b048f3f378b6d3a49", false},
        {0, true, true, 72, "9c0e241e8541b11dc41aa70b048f3f378b6d3a49", false},
        {50, false, false, 1, "1192e8dff37fd0ab4c827719b6ff82529b02806e", true},
    };
    for (const Case& c : cases) {
        run = new FakeRun();
        run->life = c.life;
        run->fail = c.fail;
        run->boss = c.boss;
        log->unlocked = new rt::Array<EAchievement>();
        ui::EndScoreMode* s = ui::EndScoreMode::create(run);
        EXPECT_EQ(s->scoreState, c.state) << c.state;
        EXPECT_EQ(textOf(s->subTitleText), c.line);
        EXPECT_EQ(s->stepBonus != nullptr, c.bonus);
        EXPECT_EQ(run->points, c.bonus ? 1250 : 1000);
        EXPECT_EQ(log->unlocked->contains(EAchievement::FEAT_COMPLETE_1_DAILYRUN), c.bonus);
        // The lines: bonus (won runs only), time left, total.
        EXPECT_EQ(s->steps->length(), c.bonus ? 3 : 2);
        EXPECT_EQ(s->steps->get(0), c.bonus ? s->stepBonus : s->stepChrono);
        EXPECT_EQ(s->stepChrono->flow->alpha, 0);
        s->destroy();
        play(1);
    }
}

TEST_F(ui_EndScoreMode, WinningCountsADailyRunOncePerDay) {
    struct Case {
        const char16_t* last;  // null: never won
        std::optional<rt::Int> daysLeft;
        rt::Int wonAfter;
        const char* countdown;  // null: hidden
    } cases[] = {
        {nullptr, 3, 1, "7dffbc49058f6a0f722aceffc15cff4bf7f6b9c2"},
        {u"D0000002487", 1, 1, "f5411b53f3944ac07a5546e4dc076b4054f49313"},
        {u"D0000002488", 2, 0, "7dffbc49058f6a0f722aceffc15cff4bf7f6b9c2"},
        {u"D0000002489", 2, 0, "7dffbc49058f6a0f722aceffc15cff4bf7f6b9c2"},
        {nullptr, std::nullopt, 0, nullptr},
    };
    for (const Case& c : cases) {
        run = new FakeRun();
        run->stats->lastDailyRunWon = c.last ? rt::String::fromUnits(c.last) : rt::String();
        run->daysLeft = c.daysLeft;
        ui::EndScoreMode* s = ui::EndScoreMode::create(run);
        EXPECT_EQ(run->stats->dailyRunWon, c.wonAfter);
        if (c.wonAfter) {
            EXPECT_EQ(run->stats->lastDailyRunWon.toStdString(), "D0000002488");
        }
        EXPECT_EQ(run->saves, 1);
        EXPECT_EQ(s->subTitleText2->visible, c.countdown != nullptr);
        if (c.countdown) {
            EXPECT_EQ(textOf(s->subTitleText2), c.countdown);
        }
        s->destroy();
        play(1);
    }
}

TEST_F(ui_EndScoreMode, RevealCountsTheTotalUpAndTheSubmissionShowsTheRank) {
    ui::EndScoreMode* s = ui::EndScoreMode::create(run);
    EXPECT_FALSE(s->saveScoreSuccess.has_value());
    EXPECT_TRUE(s->controller->manualLock);
    EXPECT_EQ(s->fControlLabel->alpha, 0);
    play(200);
    EXPECT_TRUE(s->cm->queues->isEmpty());
    EXPECT_EQ(s->totalScore, 1250);
    EXPECT_EQ(textOf(s->stepTotal->v), "1250");
    EXPECT_EQ(s->stepTotal->flow->alpha, 1);
    EXPECT_EQ(s->sendText->alpha, 1);
    ASSERT_TRUE(s->saveScoreSuccess.has_value());
    EXPECT_TRUE(*s->saveScoreSuccess);
    EXPECT_EQ(textOf(s->sendText), SENT);
    EXPECT_EQ(s->sendText->textColor, 0x18E723);
    EXPECT_FALSE(s->controller->manualLock);
    // First score of the day: only the rank line, big, after the status line.
    ui::Text* last = dynamic_cast<ui::Text*>(s->fb->getChildAt(s->fb->numChildren() - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(textOf(last), "0d7698bdbb9a1b107d59f7b68849ce15d5093b65");
    EXPECT_EQ(s->fb->getChildAt(s->fb->numChildren() - 2), s->sendText);

    // Saved: validate starts a new scoring run and ends the screen.
    pressThenFrame({KEY_VALIDATE});
    EXPECT_EQ(run->newRuns, 1);
    EXPECT_TRUE(s->destroyed);
}

TEST_F(ui_EndScoreMode, RankLinesCompareWithTheDaysBest) {
    ui::EndScoreMode* s = ui::EndScoreMode::create(run);
    auto rank = [](int pos, int score) {
        return R"({"pos":)" + std::to_string(pos) + R"(,"score":)" + std::to_string(score) + "}";
    };
    struct Case {
        std::string answer;
        const char* first;  // null: none
        const char* second;  // null: no line at all
    } cases[] = {
        {R"({"saved":true,"valid":true,"newRank":)" + rank(3, 900) + "}", nullptr, "0d7698bdbb9a1b107d59f7b68849ce15d5093b65"},
        {R"({"saved":true,"valid":true,"oldRank":)" + rank(5, 800) + R"(,"newRank":)" + rank(3, 900) + "}",
         "782706b20f6b5ce681cbe081d11b8c3a7ca98866", "ac13937ad79dd3ac2d382e98c3bfea5d1ca840ff"},
        {R"({"saved":true,"valid":true,"oldRank":)" + rank(3, 900) + R"(,"newRank":)" + rank(3, 900) + "}",
         "f56ec647f41694e6831a8af762d686825770d827", "7843e4bb81d0c3f5a08b0e09d3eed3161674e1a0"},
        {R"({"saved":true,"valid":true,"oldRank":)" + rank(2, 950) + R"(,"newRank":)" + rank(4, 900) + "}",
         "299c901fabd2f8eedfdedeb6bd7f806532f12ee8", "7843e4bb81d0c3f5a08b0e09d3eed3161674e1a0"},
        {R"({"saved":true,"valid":false,"newRank":)" + rank(3, 900) + "}", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        rt::Int before = s->fb->numChildren();
        s->showRank(rt::Json::parse(rt::String::fromUtf8(c.answer)));
        rt::Int added = s->fb->numChildren() - before;
        EXPECT_EQ(added, c.second ? (c.first ? 2 : 1) : 0) << c.answer;
        if (!c.second) continue;
        auto* second = static_cast<ui::Text*>(s->fb->getChildAt(s->fb->numChildren() - 1));
        EXPECT_EQ(textOf(second), c.second);
        EXPECT_EQ(second->alpha, 0);  // it fades in
        if (c.first) {
            EXPECT_EQ(textOf(static_cast<ui::Text*>(s->fb->getChildAt(before))), c.first);
        }
    }
}

TEST_F(ui_EndScoreMode, FailedSubmissionShowsTheReasonAndValidateRetries) {
    testsupport::signOutLocalPlayer();
    ui::EndScoreMode* s = ui::EndScoreMode::create(run);
    play(200);
    ASSERT_TRUE(s->saveScoreSuccess.has_value());
    EXPECT_FALSE(*s->saveScoreSuccess);
    EXPECT_EQ(textOf(s->sendText), FAILED);
    EXPECT_EQ(s->sendText->textColor, 0xE61F1A);
    EXPECT_EQ(s->fControlLabel->alpha, 1);
    testsupport::signInLocalPlayer();
    pressThenFrame({KEY_VALIDATE});
    EXPECT_FALSE(s->saveScoreSuccess.has_value());  // under way again
    EXPECT_FALSE(s->destroyed);
    play(5);
    ASSERT_TRUE(s->saveScoreSuccess.has_value());
    EXPECT_TRUE(*s->saveScoreSuccess);
    EXPECT_EQ(run->newRuns, 0);
}

TEST_F(ui_EndScoreMode, ValidateDuringTheRevealOnlyCompletesIt) {
    run->os = 13;  // no submission: the screen behaves as after a saved score
    ui::EndScoreMode* s = ui::EndScoreMode::create(run);
    EXPECT_TRUE(*s->saveScoreSuccess);
    EXPECT_EQ(textOf(s->sendText), "");
    play(10);
    pressThenFrame({KEY_VALIDATE});
    EXPECT_TRUE(s->cm->queues->isEmpty());
    EXPECT_EQ(run->newRuns, 0);
    EXPECT_FALSE(s->destroyed);
    play(5);  // within the half second after the skip
    pressThenFrame({KEY_VALIDATE});
    EXPECT_EQ(run->newRuns, 0);
    play(30);
    pressThenFrame({KEY_VALIDATE});
    EXPECT_EQ(run->newRuns, 1);
    EXPECT_EQ(run->saves, 2);  // at the win, then before the new run
}

TEST_F(ui_EndScoreMode, CancelGoesBackToTheTitleScreen) {
    run->fail = true;
    ui::EndScoreMode* s = ui::EndScoreMode::create(run);
    play(200);
    pressThenFrame({KEY_CANCEL});
    EXPECT_EQ(run->titles, 1);
    EXPECT_TRUE(s->destroyed);
    EXPECT_EQ(run->newRuns, 0);
}

TEST_F(ui_EndScoreMode, UnansweredSubmissionEndsAsAFailure) {
    run->played = 0;  // the score service drops a run of no time without answering
    ui::EndScoreMode* s = ui::EndScoreMode::create(run);
    play(60);
    EXPECT_FALSE(s->saveScoreSuccess.has_value());
    play(static_cast<rt::Int>(ui::EndScoreMode::ANSWER_TIMEOUT_S * 60));
    ASSERT_TRUE(s->saveScoreSuccess.has_value());
    EXPECT_FALSE(*s->saveScoreSuccess);
    EXPECT_FALSE(s->controller->manualLock);
}

}  // namespace
