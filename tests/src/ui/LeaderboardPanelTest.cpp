#include "ui/LeaderboardPanel.h"

#include <cmath>
#include <string>

#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/Layers.h"
#include "g2d/Mask.h"
#include "g2d/Tile.h"
#include "libs/AsyncHttp.h"
#include "libs/HttpFixture.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "rt/Clock.h"
#include "rt/Json.h"
#include "rt/Trace.h"
#include "src/ui/ScreenFixture.h"
#include "support/LoopbackServer.h"
#include "tool/ControllerAccess.h"
#include "tool/ServerApi.h"
#include "ui/FlowBox.h"

namespace {

constexpr rt::Int KEY_PREV = 65, KEY_NEXT = 66, KEY_DOWN = 67, KEY_MINE = 68;

// One board entry in the server's form.
std::string entry(int pos, const std::string& name, int score, int state, bool mine = false, bool friendOf = false) {
    return R"({"pos":)" + std::to_string(pos) + R"(,"name":")" + name + R"(","score":)" + std::to_string(score) +
           R"(,"state":)" + std::to_string(state) + R"(,"isMine":)" + (mine ? "true" : "false") + R"(,"isFriend":)" +
           (friendOf ? "true" : "false") + R"(,"date":"x","run":1,"time":300})";
}

std::string board(const std::string& entries) {
    return R"({"date":"2024-05-17","index":2488,"seed":7,"scores":[)" + entries + "]}";
}

// A leaderboard under a screen of the 1200 x 600 stage at pixel scale 2, with the owner's
// access reading the day and scroll keys.
class ui_LeaderboardPanel : public uitest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Main::ME->pixelScale = 2;
        Main::ME->options->uniqId = u"install-1";
        Lang::set(u"en");  // names are drawn in the charset their letters need
        Lang::t->emptyDictionary();
        bindKey(ui::LeaderboardPanel::ACT_PREV_DAY, KEY_PREV);
        bindKey(ui::LeaderboardPanel::ACT_NEXT_DAY, KEY_NEXT);
        bindKey(ui::LeaderboardPanel::ACT_SCROLL_DOWN, KEY_DOWN);
        bindKey(ui::LeaderboardPanel::ACT_MINE, KEY_MINE);
        owner = ui::Process::create(Main::ME);
        owner->createRoot();
        hintsRebuilt = 0;
    }
    void TearDown() override {
        tool::ServerApi::HOST = rt::String();
        ScreenTest::TearDown();
    }
    ui::LeaderboardPanel* make() {
        rt::Int* counter = &hintsRebuilt;
        panel = ui::LeaderboardPanel::create(owner, ctrl()->createAccess(u"title"), [counter] { (*counter)++; });
        return panel;
    }
    void answer(const std::string& json) {
        panel->endLoading(tool::Result::Data(rt::Json::parse(rt::String::fromUtf8(json))));
    }
    // The texts of every row of the list, "|" between a row's texts; "(gap)" for the gap row.
    std::string rows() {
        std::string out;
        for (rt::Int i = 0; i < panel->entryFlow->numChildren(); i++) {
            auto* row = dynamic_cast<g2d::Flow*>(panel->entryFlow->getChildAt(i));
            if (!row) {
                out += "(pattern)\n";
                continue;
            }
            bool first = true;
            for (rt::Int k = 0; k < row->numChildren(); k++) {
                auto* t = dynamic_cast<ui::Text*>(row->getChildAt(k));
                if (!t) continue;
                out += (first ? "" : "|") + t->rawText.toStdString();
                first = false;
            }
            out += "\n";
        }
        return out;
    }
    // The i-th text of a row (an alternate row's background comes first among its children).
    static ui::Text* textAt(g2d::Flow* row, rt::Int i) {
        for (rt::Int k = 0; k < row->numChildren(); k++) {
            auto* t = dynamic_cast<ui::Text*>(row->getChildAt(k));
            if (t && i-- == 0) return t;
        }
        return nullptr;
    }

    ui::Process* owner = nullptr;
    ui::LeaderboardPanel* panel = nullptr;
    rt::Int hintsRebuilt = 0;
};

TEST_F(ui_LeaderboardPanel, OneGapRowMarksTheFirstJumpInRanks) {
    make();
    std::string entries;
    for (int pos = 1; pos <= 10; pos++) entries += entry(pos, "P" + std::to_string(pos), 1000 - pos, 1) + ",";
    entries += entry(57, "Me", 420, 8, true) + "," + entry(60, "Pal", 400, 4, false, true);
    answer(board(entries));
    std::string want;
    for (int pos = 1; pos <= 10; pos++) want += std::to_string(pos) + "|P" + std::to_string(pos) + "|" + std::to_string(1000 - pos) + "\n";
    want += "6eae3a5b062c6d0d79f070c26e6d62486b40cb46\n57|Me|420\n60|Pal|400\n";
    std::string got = rows();
    EXPECT_EQ(got.substr(0, want.size()), want);
    ASSERT_EQ(panel->entryLines->length(), 12);

    struct Case {
        rt::Int line;
        rt::Int color;
        const char16_t* icon;
    } cases[] = {{0, 0xFFFFFF, u"leaderboardStar"}, {10, 0xFFF260, u"leaderboardDeath"}, {11, 0x95F6FF, u"leaderboardTime"}};
    for (const Case& c : cases) {
        g2d::Flow* row = panel->entryLines->get(c.line);
        for (rt::Int k = 0; k < 3; k++) EXPECT_EQ(textAt(row, k)->textColor, c.color) << c.line;
        auto* icon = static_cast<g2d::Bitmap*>(row->getChildAt(row->numChildren() - 1));
        g2d::Tile* want = Assets::ui->getTile(rt::String::fromUnits(c.icon), 0);
        EXPECT_EQ(icon->tile->x, want->x) << c.line;
        EXPECT_EQ(icon->tile->y, want->y) << c.line;
    }
    // Rows alternate their background, the gap row included.
    EXPECT_EQ(panel->entryLines->get(0)->backgroundTile, nullptr);
    EXPECT_EQ(panel->entryLines->get(1)->backgroundTile, panel->altTile);
    EXPECT_EQ(panel->entryLines->get(10)->backgroundTile, panel->altTile);  // after the plain gap row

    // The list is longer than the window: the own entry is brought to the window's middle.
    rt::Float want57 = panel->entryLines->get(10)->get_y() - panel->entryMask->height * 0.5;
    EXPECT_DOUBLE_EQ(panel->scrollTgt, want57);
}

TEST_F(ui_LeaderboardPanel, StateIconsFollowTheOutcomeFlags) {
    struct Case {
        rt::Int state;
        const char* icon;
    } cases[] = {{1, "leaderboardStar"}, {5, "leaderboardStar"}, {4, "leaderboardTime"}, {12, "leaderboardTime"},
                 {8, "leaderboardDeath"}, {72, "leaderboardDeath"}, {0, "leaderboardDeath"}};
    for (const Case& c : cases) EXPECT_EQ(ui::LeaderboardPanel::stateIcon(c.state).toStdString(), c.icon) << c.state;
}

TEST_F(ui_LeaderboardPanel, LongNameIsCutByWholeCharactersOfTheEscapedText) {
    make();
    std::string name = "Tom & Jerry <the longest name that anyone ever typed into a profile of this game>";
    answer(board(entry(1, name, 5, 1) + "," + entry(2, "Bo", 4, 1)));
    std::string shown = textAt(panel->entryLines->get(0), 1)->rawText.toStdString();
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    std::string escaped = "Tom &amp; Jerry &lt;the longest";
    std::string kept = shown.substr(0, shown.size() - 3);
    EXPECT_EQ(escaped.substr(0, std::min(escaped.size(), kept.size())), kept.substr(0, std::min(escaped.size(), kept.size())));
    EXPECT_LT(kept.size(), 40u);
    EXPECT_EQ(textAt(panel->entryLines->get(1), 1)->rawText.toStdString(), "Bo");
}

TEST_F(ui_LeaderboardPanel, ShortListIsFollowedByThePatternAndDoesNotScroll) {
    make();
    frames(10);
    answer(board(entry(1, "A", 3, 1) + "," + entry(2, "B", 2, 8)));
    EXPECT_EQ(rows(), "1|A|3\n2|B|2\n(pattern)\n");
    auto* pattern = static_cast<g2d::Bitmap*>(panel->entryFlow->getChildAt(2));
    EXPECT_TRUE(pattern->tileWrap);
    EXPECT_DOUBLE_EQ(pattern->alpha, 0.075);
    EXPECT_EQ(pattern->tile->width, panel->entryMask->width / 2);
    rt::Float handleY = panel->scrollerHnd->get_y();
    keyEvent(gcore::EventKind::EKeyDown, KEY_DOWN);
    for (rt::Int f = 0; f < 30; f++) {
        gcore::Timer::frameCount++;
        frames(1);
    }
    keyEvent(gcore::EventKind::EKeyUp, KEY_DOWN);
    EXPECT_EQ(panel->scrollTgt, 0);
    EXPECT_EQ(panel->scrollPos, 0);
    EXPECT_EQ(panel->scrollerHnd->get_y(), handleY);

    // Without an own entry, focusing it changes nothing; an empty board leaves only the pattern.
    panel->scrollTgt = 0;
    panel->focusMine();
    EXPECT_EQ(panel->scrollTgt, 0);
    answer(board(""));
    EXPECT_EQ(rows(), "(pattern)\n");
    EXPECT_EQ(panel->dateCont->numChildren(), 1);
}

TEST_F(ui_LeaderboardPanel, HeldScrollKeyStepsThenRepeatsFast) {
    make();
    frames(10);
    std::string entries;
    for (int pos = 1; pos <= 40; pos++) entries += (pos > 1 ? "," : "") + entry(pos, "P", 1, 1);
    answer(board(entries));
    panel->scrollTgt = 0;
    keyEvent(gcore::EventKind::EKeyDown, KEY_DOWN);
    rt::Array<rt::Float>* seen = new rt::Array<rt::Float>();
    for (rt::Int f = 0; f < 20; f++) {
        gcore::Timer::frameCount++;
        frames(1);
        seen->push(panel->scrollTgt);
    }
    keyEvent(gcore::EventKind::EKeyUp, KEY_DOWN);
    EXPECT_EQ(seen->get(0), 32);   // one step of 16 units at once
    EXPECT_EQ(seen->get(10), 32);  // none before 0.2 s
    EXPECT_EQ(seen->get(13), 64);
    EXPECT_GE(seen->get(19), 96);
    EXPECT_GT(panel->scrollPos, 0);
    EXPECT_LE(panel->scrollPos, panel->scrollTgt);
}

TEST_F(ui_LeaderboardPanel, ErrorKeepsTheBoardAndUnlocksTheInput) {
    make();
    answer(board(entry(1, "A", 3, 1)));
    rt::String log;
    rt::Trace::output = [&log](const rt::String& l) { log += l; };
    panel->beginLoading(true);
    EXPECT_TRUE(panel->isLocked);
    panel->endLoading(tool::Result::Error(u"NetworkError(refused)"));
    EXPECT_FALSE(panel->isLocked);
    EXPECT_FALSE(panel->loading);
    EXPECT_EQ(panel->loadingFadeTgt, 0);
    EXPECT_TRUE(log.contains(u"NetworkError(refused)"));
    EXPECT_EQ(rows().substr(0, 6), "1|A|3\n");
    // An answer after the panel is gone is ignored.
    panel->destroy();
    frames(1);
    panel->endLoading(tool::Result::Data(rt::Json::parse(rt::String::fromUtf8(board(entry(9, "Z", 1, 1))))));
    EXPECT_EQ(rows().substr(0, 6), "1|A|3\n");
}

TEST_F(ui_LeaderboardPanel, DaysStepBackAndForwardButNeverPastToday) {
    rt::Clock::setReal();  // the server's replies come through main-loop events on the real clock
    libs::AsyncHttp::WORKER = nullptr;  // the engine's reset stopped an earlier worker's steps
    vvtest::LoopbackServer server(httptest::reply(httptest::response(
        "200 OK", "Content-Type: application/json\r\n", board(entry(1, "A", 3, 1)))));
    ASSERT_TRUE(server.ok());
    tool::ServerApi::HOST = rt::String::fromUtf8("http://127.0.0.1:" + std::to_string(server.port()));
    make();
    panel->set_visible(true);
    EXPECT_EQ(hintsRebuilt, 1);
    EXPECT_TRUE(panel->isLocked);
    EXPECT_EQ(panel->loadingFadePos, 1);
    ASSERT_TRUE(httptest::pumpUntil([this] { return !panel->isLocked; }));
    EXPECT_EQ(server.connections(), 1);
    httptest::pumpFor(0.15);  // past the access's silence

    pressThenFrame({KEY_NEXT});
    EXPECT_EQ(panel->rewindDays, 0);
    EXPECT_FALSE(panel->isLocked);
    pressThenFrame({KEY_PREV});
    EXPECT_EQ(panel->rewindDays, 1);
    EXPECT_TRUE(panel->isLocked);
    EXPECT_DOUBLE_EQ(panel->loadingFadePos, 0.2);  // the day steps fade the label in from 0
    ASSERT_TRUE(httptest::pumpUntil([this] { return !panel->isLocked; }));
    ASSERT_EQ(server.connections(), 2);
    EXPECT_NE(server.requests()[1].find("rewindDays=1"), std::string::npos);
    pressThenFrame({KEY_NEXT});
    EXPECT_EQ(panel->rewindDays, 0);
    ASSERT_TRUE(httptest::pumpUntil([this] { return !panel->isLocked; }));
    EXPECT_EQ(server.connections(), 3);

    // Shown, the panel slides in to the right edge; hidden, out past it.
    for (rt::Int f = 0; f < 120; f++) frames(1);
    rt::Float shown = 1200 - std::ceil(panel->mainFlow->calculatedWidth) + 16;
    EXPECT_NEAR(panel->root->get_x(), shown, 1);
    panel->set_visible(false);
    EXPECT_EQ(hintsRebuilt, 2);
    for (rt::Int f = 0; f < 120; f++) frames(1);
    EXPECT_NEAR(panel->root->get_x(), 1200, 1);
    EXPECT_EQ(server.connections(), 3);
}

}  // namespace
