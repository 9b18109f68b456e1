#include "ui/GameOver.h"

#include <cmath>
#include <string>

#include "Achievements.h"
#include "UserStats.h"
#include "achievements/IAchievementManager.h"
#include "g2d/Flow.h"
#include "g2d/FlowProperties.h"
#include "g2d/Layers.h"
#include "libs/gfx/slib/HSprite.h"
#include "pr/Game.h"
#include "src/ui/ScreenFixture.h"
#include "ui/Text.h"

namespace {

using achievements::EAchievement;

// The achievements unlocked, in order.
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

// A death card over a running session on the 1200 x 600 stage.
class ui_GameOver : public uitest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        pr::Game::ME = SessionUnderTest::make();
        log = new UnlockLog();
        Achievements::achievementManager = log;
        stats = new UserStats();
        stats->dezizLost = 10;
    }
    void TearDown() override {
        Achievements::achievementManager = nullptr;
        pr::Game::ME = nullptr;
        ui::GameOver::ME = nullptr;
        ScreenTest::TearDown();
    }

    UnlockLog* log = nullptr;
    UserStats* stats = nullptr;
};

TEST_F(ui_GameOver, LostCellsAreCountedOnRealDeathsAndShownOnBoth) {
    struct Case {
        rt::Int carried;
        bool real;
        rt::Int lostAfter;
        const char* line;  // null: no lost-cells line
        bool achievement;
    } cases[] = {
        {0, true, 10, nullptr, false},
        {1, true, 11, "5f63ef6efe66e180995af384d844216e3256f22d", false},
        {99, true, 109, "eddd951eb21f9c728f6125c84600ee12c62e69ec", false},
        {100, true, 110, "eddd951eb21f9c728f6125c84600ee12c62e69ec", true},
        {250, false, 10, "eddd951eb21f9c728f6125c84600ee12c62e69ec", false},
    };
    for (const Case& c : cases) {
        stats->dezizLost = 10;
        log->unlocked = new rt::Array<EAchievement>();
        ui::GameOver* g = ui::GameOver::create(u"You died", c.real, nullptr, c.carried, stats);
        EXPECT_EQ(ui::GameOver::ME, g);
        EXPECT_EQ(stats->dezizLost, c.lostAfter) << c.carried;
        EXPECT_EQ(log->unlocked->contains(EAchievement::FEAT_DEATH_LOST_100_DEZIZ), c.achievement) << c.carried;
        // Top line, title, the lost-cells line when there is one, bottom line.
        EXPECT_EQ(g->f->numChildren(), c.line ? 4 : 3) << c.carried;
        if (c.line) {
            ASSERT_NE(g->cellText, nullptr);
            EXPECT_EQ(g->cellText->rawText.toStdString(), c.line);
            EXPECT_EQ(g->cellText->textColor, ui::GameOver::CELLS_COLOR);
            EXPECT_EQ(g->f->getChildAt(2), g->cellText);
        } else {
            EXPECT_EQ(g->cellText, nullptr);
        }
        EXPECT_EQ(g->mainText->textColor, ui::GameOver::TITLE_COLOR);
        g->destroy();
        frames(1);
        EXPECT_EQ(ui::GameOver::ME, nullptr);
    }
}

TEST_F(ui_GameOver, CountOfSeveralCellsFillsThePlaceholder) {
    // With the real catalogue the number stands in the text.
    Lang::set(u"en");
    ui::GameOver* g = ui::GameOver::create(u"Dead", true, nullptr, 42, stats);
    ASSERT_NE(g->cellText, nullptr);
    EXPECT_NE(g->cellText->rawText.indexOf(u"42"), -1) << g->cellText->rawText.toStdString();
    EXPECT_EQ(g->cellText->rawText.indexOf(u"::"), -1);
}

TEST_F(ui_GameOver, SpaceBeforeAMarkBecomesANoBreakSpace) {
    const std::string nb = "\xC2\xA0";
    struct Case {
        const char* title;
        std::string want;
    } cases[] = {
        {"Dead !", "Dead" + nb + "!"},
        {"Dead!", "Dead!"},
        {"Why ? Now : here ; there", "Why" + nb + "? Now" + nb + ": here" + nb + "; there"},
        {"Life / Death", "Life" + nb + "/" + nb + "Death"},
        {"Life/Death", "Life/Death"},
        {"Twice  !", "Twice " + nb + "!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::GameOver::keepMarksOnTheirLine(rt::String::fromUtf8(c.title)).toStdString(), c.want) << c.title;
    ui::GameOver* g = ui::GameOver::create(u"Game over !", false, nullptr, 0, stats);
    EXPECT_EQ(g->mainText->rawText.toStdString(), "Game over" + nb + "!");
}

TEST_F(ui_GameOver, CardFadesInAndSitsOnAQuarterOfTheStage) {
    Main::ME->pixelScale = 2;
    ui::GameOver* g = ui::GameOver::create(u"You died", true, nullptr, 5, stats);
    EXPECT_EQ(g->root->alpha, 0);
    frames(45);
    EXPECT_GT(g->root->alpha, 0);
    EXPECT_LT(g->root->alpha, 1);
    frames(60);
    EXPECT_EQ(g->root->alpha, 1);

    struct Case {
        rt::Int w, h;
        rt::Float scale;
    } cases[] = {{1200, 600, 2}, {800, 1000, 3}};
    for (const Case& c : cases) {
        stage(c.w, c.h);
        Main::ME->pixelScale = c.scale;
        g->onResize();
        EXPECT_EQ(g->f->minWidth, c.w);
        EXPECT_EQ(g->f->maxWidth, c.w);
        EXPECT_EQ(g->f->verticalSpacing, static_cast<rt::Int>(10 * c.scale));
        EXPECT_EQ(g->f->getProperties(g->mainText)->paddingTop, -static_cast<rt::Int>(10 * c.scale));
        EXPECT_DOUBLE_EQ(g->topLine->get_scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(g->topLine->get_scaleY(), c.scale);
        EXPECT_DOUBLE_EQ(g->botLine->get_scaleY(), -c.scale);
        rt::Float want = 0.25 * c.h - 0.5 * std::ceil(g->f->calculatedHeight);
        EXPECT_DOUBLE_EQ(g->f->get_y(), want);
    }
    // Detaching the card leaves the process running.
    g->dispose();
    EXPECT_EQ(g->root->parent, nullptr);
    EXPECT_FALSE(g->destroyed);
}

}  // namespace
