// The modal message: the input delay, closing by confirm or cancel once, the current pop-up
// (ME) when pop-ups stack, the game's pause, and a box that stays inside its bounds however
// often it is laid out.
#include "ui/ModalPopUp.h"

#include <cmath>

#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/Tile.h"
#include "pr/Game.h"
#include "src/ui/ScreenFixture.h"
#include "tool/ControllerAccess.h"
#include "ui/ControlLabel.h"
#include "ui/FlowBox.h"
#include "ui/UIBox.h"

namespace {

constexpr rt::Int KEY_OK = 65, KEY_BACK = 66;

struct TestGame : pr::Game {
    static TestGame* make() {
        auto* g = new TestGame();
        g->libs::Process::construct(Main::ME);
        return g;
    }
};

rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

class ui_ModalPopUp : public uitest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ui::ModalPopUp::ME = nullptr;
        pr::Game::ME = nullptr;
        bindKey(ui::ModalPopUp::ACTION_CLOSE, KEY_OK);
        bindKey(ui::ModalPopUp::ACTION_CANCEL, KEY_BACK);
    }
    void TearDown() override {
        ui::ModalPopUp::ME = nullptr;
        pr::Game::ME = nullptr;
        ScreenTest::TearDown();
    }
    ui::ModalPopUp* open(bool pauseGame = true) {
        ui::ModalPopUp* p = ui::ModalPopUp::create(pauseGame);
        p->onClose = [this] { closed++; };
        return p;
    }
    int closed = 0;
};

}  // namespace

TEST_F(ui_ModalPopUp, InputIsIgnoredForTheFirstMomentThenConfirmOrCancelCloses) {
    struct Case {
        rt::Int key;
        rt::Int waitFrames;  // before the press
        bool closes;
    } cases[] = {
        {KEY_OK, 2, false},  // inside 0.15 s
        {KEY_BACK, 2, false},
        {KEY_OK, 10, true},
        {KEY_BACK, 10, true},  // cancel closes as well
    };
    for (const Case& c : cases) {
        closed = 0;
        ui::ModalPopUp* p = open();
        EXPECT_EQ(ctrl()->exclusiveId, p->controller->id) << "the input is the pop-up's alone";
        frames(c.waitFrames);
        pressThenFrame({c.key});
        EXPECT_EQ(p->closing, c.closes) << c.key << " after " << c.waitFrames;
        if (!c.closes) {
            // The same key once the delay is over does close it.
            frames(10);
            pressThenFrame({c.key});
            EXPECT_TRUE(p->closing);
        }
        frames(30);
        EXPECT_EQ(closed, 1) << "onClose once the fade ends";
        EXPECT_TRUE(p->isDisposed());
        EXPECT_TRUE(ctrl()->exclusiveId.isNull()) << "disposal gives the input back";
    }
}

TEST_F(ui_ModalPopUp, RepeatedPressesAndTapsStartOneClosing) {
    ui::ModalPopUp* p = open();
    frames(10);
    p->controlIcon->interactive->onRelease(nullptr);
    ASSERT_TRUE(p->closing);
    g2d::Layers* root = p->root;  // the process lets it go when disposed
    rt::Float yAfterFirst = root->get_y();
    frames(2);
    pressThenFrame({KEY_OK});
    p->controlIcon->interactive->onRelease(nullptr);
    p->close();
    frames(30);
    EXPECT_EQ(closed, 1);
    EXPECT_NEAR(root->get_y(), yAfterFirst + 50, 1e-9) << "one sink of 50 pixels";

    ui::ModalPopUp* early = open();
    early->controlIcon->interactive->onRelease(nullptr);  // a tap inside the input delay
    EXPECT_FALSE(early->closing);
}

TEST_F(ui_ModalPopUp, TheNewestPopUpIsCurrentAndOnlyItClearsThatPlace) {
    ui::ModalPopUp* first = open();
    EXPECT_EQ(ui::ModalPopUp::ME, first);
    ui::ModalPopUp* second = open();
    EXPECT_EQ(ui::ModalPopUp::ME, second) << "a new pop-up replaces the current one";
    first->close();
    EXPECT_EQ(ui::ModalPopUp::ME, second) << "closing the older one leaves the newer current";
    second->close();
    EXPECT_EQ(ui::ModalPopUp::ME, nullptr);

    ui::ModalPopUp* third = open();
    third->disposeImmediately();
    EXPECT_EQ(ui::ModalPopUp::ME, nullptr) << "disposal leaves the place too";
}

TEST_F(ui_ModalPopUp, PausesTheRunningGameWhenAskedAndResumesItOnClose) {
    TestGame* game = TestGame::make();
    pr::Game::ME = game;
    for (bool pauseGame : {true, false}) {
        ui::ModalPopUp* p = open(pauseGame);
        EXPECT_EQ(game->paused, pauseGame);
        frames(10);
        p->close();
        EXPECT_FALSE(game->paused) << "resumed at once, before the fade";
        frames(30);
        EXPECT_TRUE(p->isDisposed());
    }
    pr::Game::ME = nullptr;
    ui::ModalPopUp* outside = open();  // no game: nothing to pause
    outside->close();
    EXPECT_FALSE(game->paused);
}

TEST_F(ui_ModalPopUp, HiddenUntilTheFirstUpdateThenSpringsUpToItsPlace) {
    ui::ModalPopUp* p = open();
    EXPECT_FALSE(p->root->visible);
    EXPECT_EQ(p->root->get_y(), 0);
    frames(1);
    EXPECT_TRUE(p->root->visible);
    EXPECT_GT(p->root->get_y(), 0) << "starts from below";
    frames(20);
    EXPECT_NEAR(p->root->get_y(), 0, 1e-9);
}

TEST_F(ui_ModalPopUp, BoxIsAtMostHalfTheStageWideAtLeastFortyPercentHighAndStable) {
    ui::ModalPopUp* shortOne = open();
    shortOne->text(u"Locked.");
    rt::Int h0 = ceilInt(shortOne->fb->calculatedHeight);
    EXPECT_EQ(h0, 240) << "40 % of 600";
    for (int i = 0; i < 5; i++) shortOne->onResize();
    EXPECT_EQ(ceilInt(shortOne->fb->calculatedHeight), h0) << "laying out again changes nothing";

    rt::String longText = u"";
    for (int i = 0; i < 60; i++) longText = longText + u"The door stays shut. ";
    ui::ModalPopUp* longOne = open();
    longOne->icon(g2d::Tile::fromColor(0xFF0000, 8, 8));
    for (int i = 0; i < 3; i++) longOne->text(longText, 0xFFCC00, i == 0);
    rt::Int w = ceilInt(longOne->fb->calculatedWidth);
    rt::Int h = ceilInt(longOne->fb->calculatedHeight);
    EXPECT_LE(w, 600) << "never wider than half the stage";
    EXPECT_GT(h, 240);
    longOne->onResize();
    longOne->onResize();
    EXPECT_EQ(ceilInt(longOne->fb->calculatedHeight), h);
    EXPECT_EQ(longOne->texts->length(), 3);
    EXPECT_EQ(longOne->icons->length(), 1);
    EXPECT_EQ(longOne->fb->get_x(), (1200 - w) >> 1);
    EXPECT_EQ(longOne->fb->get_y(), (600 - h) >> 1);
    // The hint row sits inside the frame, centred under the content.
    g2d::Flow* row = longOne->flowControl;
    rt::Int rowBottom = static_cast<rt::Int>(row->get_y()) + ceilInt(row->calculatedHeight);
    EXPECT_LE(rowBottom, longOne->fb->get_y() + longOne->fb->box->hei + longOne->fb->box->padV);
    EXPECT_GE(row->get_y(), longOne->fb->get_y());
    EXPECT_EQ(row->get_x(), longOne->fb->get_x() + ((w - ceilInt(row->calculatedWidth)) >> 1));
}
