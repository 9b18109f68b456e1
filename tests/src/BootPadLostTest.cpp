#include "Boot.h"

#include <gtest/gtest.h>

#include "Assets.h"
#include "Audio.h"
#include "libs/Delayer.h"
#include "libs/misc/Tweenie.h"
#include "pr/Game.h"
#include "src/ui/UiFixture.h"
#include "ui/Confirmation.h"
#include "ui/ModalPopUp.h"
#include "ui/Process.h"
#include "ui/Text.h"

namespace {

// The root process with a display root in the test scene.
struct SceneMain : Main {
    static SceneMain* make(g2d::Object* scene) {
        auto* m = new SceneMain();
        m->libs::Process::construct(nullptr);
        m->options = new Options();
        m->createRoot(scene);
        m->secondDone = true;  // no start-up screens: the test's own screen is the current one
        return m;
    }
};

// A game session under the root process.
struct TestGame : pr::Game {
    static TestGame* make() {
        auto* g = new TestGame();
        g->libs::Process::construct(Main::ME);
        return g;
    }
};

// The title screen's situation: a root process, the shared assets, no game.
class BootPadLost : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ui::Process::ALL = new rt::Array<ui::Process*>();
        Main::ME = SceneMain::make(scene);
        Lang::t->emptyDictionary();
        Boot::ME->delayer = new libs::Delayer(60);
        Boot::ME->tw = new libs::misc::Tweenie(60);
    }
    void TearDown() override {
        pr::Game::ME = nullptr;
        ui::ModalPopUp::ME = nullptr;
        if (!Main::ME->isDisposed()) Main::ME->disposeImmediately();
        Audio::ME = nullptr;
        ui::Process::ALL = new rt::Array<ui::Process*>();
        Assets::initDone = false;
        UiTest::TearDown();
    }
    ui::Confirmation* notice() {
        ui::Confirmation* found = nullptr;
        for (libs::Process* p : *Main::ME->children)
            if (auto* c = dynamic_cast<ui::Confirmation*>(p)) found = c;
        return found;
    }
};

}  // namespace

TEST_F(BootPadLost, WithNoGameTheNoticeShowsAtOnceAndPausesNothing) {
    Assets::initDone = false;
    Boot::ME->onPadDisabled();
    EXPECT_EQ(notice(), nullptr) << "nothing before the shared assets exist";

    Assets::initDone = true;
    Boot::ME->onPadDisabled();
    ui::Confirmation* c = notice();
    ASSERT_NE(c, nullptr);
    // The catalogue of the test is empty: the message ids stand for their texts.
    EXPECT_EQ(c->text->text, rt::String(Boot::MSG_PAD_LOST));
    EXPECT_EQ(c->clNo, nullptr) << "a single button";
    EXPECT_FALSE(Boot::ME->delayer->hasId(u"recallDelay"));
    EXPECT_FALSE(Main::ME->paused);
}

TEST_F(BootPadLost, TheNoticeWaitsForTheLoadingScreenAndAGamesModalPopUp) {
    Assets::initDone = true;
    pr::Game* game = TestGame::make();
    pr::Game::ME = game;

    struct Case {
        const char* what;
        bool loading;
        bool modal;
    };
    for (Case c : {Case{"loading screen", true, false}, Case{"modal pop-up", false, true}}) {
        SCOPED_TRACE(c.what);
        Main::ME->isLoading = c.loading;
        ui::ModalPopUp::ME = c.modal ? ui::ModalPopUp::create(false) : nullptr;
        Boot::ME->onPadDisabled();
        EXPECT_EQ(notice(), nullptr);
        EXPECT_TRUE(Boot::ME->delayer->hasId(u"recallDelay"));
        Boot::ME->delayer->update(2);
        EXPECT_EQ(notice(), nullptr) << "still held back: retried again";
        EXPECT_TRUE(Boot::ME->delayer->hasId(u"recallDelay"));

        Main::ME->isLoading = false;
        ui::ModalPopUp::ME = nullptr;
        Boot::ME->delayer->update(2);
        ASSERT_NE(notice(), nullptr) << "shown once nothing holds it back";
        EXPECT_FALSE(Boot::ME->delayer->hasId(u"recallDelay"));
        notice()->destroy();
        Main::ME->children->remove(notice());
    }
}

TEST_F(BootPadLost, ARunningGameIsPausedBehindTheNoticeAndResumedByItsButton) {
    Assets::initDone = true;
    pr::Game* game = TestGame::make();
    pr::Game::ME = game;

    Boot::ME->onPadDisabled();
    ui::Confirmation* c = notice();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(game->paused);
    c->onValidate();  // the button's answer
    EXPECT_FALSE(game->paused);

    // A game already paused by someone else stays paused after the notice.
    game->pause();
    Boot::ME->onPadDisabled();
    ui::Confirmation* second = nullptr;
    for (libs::Process* p : *Main::ME->children)
        if (auto* k = dynamic_cast<ui::Confirmation*>(p); k && k != c) second = k;
    ASSERT_NE(second, nullptr);
    second->onValidate();
    EXPECT_TRUE(game->paused);
}
