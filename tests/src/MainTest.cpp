// The root process: its pixel scale, the overlay around screen changes (transitions, fades and
// the loading screen), saving and exit without a profile, and the road from the splash screen to
// the initialised assets.
#include "Main.h"

#include <gtest/gtest.h>

#include <string>

#include "Assets.h"
#include "Audio.h"
#include "Const.h"
#include "Options.h"
#include "g2d/BlendMode.h"
#include "g2d/Graphics.h"
#include "g2d/Layers.h"
#include "g2d/col/Point.h"
#include "g3d/Engine.h"
#include "gcore/Window.h"
#include "mobile/Cloud.h"
#include "mobile/Social.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "pl/SplashScreen.h"
#include "pr/Game.h"
#include "pr/TitleScreen.h"
#include "src/RootProcessFixture.h"
#include "tool/signals/MainSignals.h"
#include "ui/Loading.h"

namespace {

// A screen that counts its updates.
class CountingScreen : public libs::Process {
public:
    static CountingScreen* create() { return static_cast<CountingScreen*>((new CountingScreen())->construct(nullptr)); }
    void update() override { updates++; }
    int updates = 0;
};

class MainRoot : public fixture::RootProcess {
protected:
    // A maker that counts its calls and answers a new counting screen, or none.
    rt::Fn<libs::Process*()> maker(int* calls, bool none = false) {
        return [calls, none]() -> libs::Process* {
            (*calls)++;
            return none ? nullptr : CountingScreen::create();
        };
    }
};

}  // namespace

TEST_F(MainRoot, ThePixelScaleFollowsTheWindowInQuarterSteps) {
    Main* m = root();
    struct Case {
        rt::Int w, h;
        double scale;
    };
    for (Case c : {Case{2532, 1170, 3.25}, Case{2048, 1536, 3}, Case{1334, 750, 2}, Case{640, 360, 1},
                   Case{800, 600, 1.25}}) {
        gcore::Window::inst = gcore::Window::detached(c.w, c.h);
        libs::Process::CUSTOM_STAGE_WIDTH = 320;
        libs::Process::CUSTOM_STAGE_HEIGHT = 200;
        m->onResize();
        EXPECT_DOUBLE_EQ(m->pixelScale, c.scale) << c.w << "x" << c.h;
        // The stage is the window again.
        EXPECT_EQ(libs::Process::CUSTOM_STAGE_WIDTH, -1);
        EXPECT_EQ(libs::Process::CUSTOM_STAGE_HEIGHT, -1);
    }
}

TEST_F(MainRoot, MakesTheHiddenOverlayAndTheBandsUnderTheScene) {
    g3d::Engine::CURRENT->backgroundColor = 0xFF102030;
    Main* m = root();
    EXPECT_EQ(Main::ME, m);
    EXPECT_EQ(m->name.toStdString(), "Main");
    EXPECT_EQ(m->root->parent, scene);
    EXPECT_EQ(m->mask->parent, m->root);
    EXPECT_FALSE(m->mask->visible);
    EXPECT_EQ(m->root->getChildLayer(m->mask), Const::ROOT_DP_MAIN_MASK);
    EXPECT_EQ(m->root->getChildLayer(m->vpMask), 1000);
    EXPECT_EQ(m->vpMask->blendMode, g2d::BlendMode::None);
    EXPECT_EQ(m->audio->parent, m);
    ASSERT_NE(m->options, nullptr);
    EXPECT_EQ(m->user, nullptr);
    EXPECT_FALSE(g3d::Engine::CURRENT->backgroundColor.has_value());
    // Resized at once: the window of 800 x 600 gives 1.25.
    EXPECT_DOUBLE_EQ(m->pixelScale, 1.25);
    // Listeners added after a load are not called for it.
    int heard = 0;
    m->mainSignals->userLoaded->add([&heard] { heard++; });
    EXPECT_EQ(heard, 0);
    m->onNextLoad(nullptr);  // the empty default
    m->disposeImmediately();
    EXPECT_EQ(Main::ME, nullptr);
}

TEST_F(MainRoot, ATransitionDestroysTheOldScreenOnceOpaqueAndMakesTheNewOneAFrameLater) {
    Main* m = root();
    CountingScreen* old = CountingScreen::create();
    m->curProcess = old;
    int calls = 0;
    m->transition(0x102030, maker(&calls), true, 0.3);
    EXPECT_TRUE(old->paused);
    EXPECT_TRUE(m->mask->visible);
    EXPECT_DOUBLE_EQ(m->mask->alpha, 0);
    EXPECT_TRUE(m->isLoading);
    // 0.3 s is 18 frames at 60 a second: the old screen is destroyed at the end of the 18th.
    frames(17);
    EXPECT_LT(m->mask->alpha, 1);
    EXPECT_EQ(m->curProcess, old);
    EXPECT_FALSE(old->isDisposed());
    frames(1);
    EXPECT_DOUBLE_EQ(m->mask->alpha, 1);
    EXPECT_EQ(m->curProcess, nullptr);
    EXPECT_TRUE(old->isDisposed());
    EXPECT_EQ(calls, 0);
    frames(1);
    ASSERT_EQ(calls, 1);
    ASSERT_NE(m->curProcess, nullptr);
    EXPECT_FALSE(m->isLoading);
    // The overlay fades out over one second (its first step in the frame that made the screen),
    // then hides.
    frames(58);
    EXPECT_TRUE(m->mask->visible);
    EXPECT_GT(m->mask->alpha, 0);
    frames(1);
    EXPECT_DOUBLE_EQ(m->mask->alpha, 0);
    EXPECT_FALSE(m->mask->visible);
    EXPECT_EQ(calls, 1);
}

TEST_F(MainRoot, WithoutPausingTheOldScreenRunsUntilTheOverlayIsOpaque) {
    Main* m = root();
    CountingScreen* old = CountingScreen::create();
    m->curProcess = old;
    int calls = 0;
    m->transition(std::nullopt, maker(&calls), false);
    EXPECT_FALSE(old->paused);
    // It ran every frame until the one whose fade made the overlay opaque destroyed it.
    frames(18);
    EXPECT_EQ(old->updates, 17);
    EXPECT_TRUE(old->isDisposed());
}

TEST_F(MainRoot, ALaterTransitionReplacesOneStillFadingSoOnlyTheLaterScreenIsMade) {
    Main* m = root();
    CountingScreen* old = CountingScreen::create();
    m->curProcess = old;
    int first = 0, second = 0;
    m->transition(std::nullopt, maker(&first));
    frames(10);
    double reached = m->mask->alpha;
    EXPECT_GT(reached, 0);
    m->transition(std::nullopt, maker(&second));
    EXPECT_DOUBLE_EQ(m->mask->alpha, 0);  // the later fade starts from transparent
    frames(17);
    EXPECT_FALSE(old->isDisposed());  // the earlier fade's end never came
    frames(1);
    EXPECT_TRUE(old->isDisposed());
    frames(120);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(MainRoot, AMakerThatAnswersNoneLeavesTheOverlayAndTheLoadingScreenUp) {
    Main* m = root();
    m->curProcess = CountingScreen::create();
    int calls = 0;
    m->transition(std::nullopt, maker(&calls, true));
    frames(200);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m->curProcess, nullptr);
    EXPECT_TRUE(m->mask->visible);
    EXPECT_DOUBLE_EQ(m->mask->alpha, 1);
    EXPECT_TRUE(m->isLoading);
    // A later transition without a current screen makes its screen at once and fades out.
    int later = 0;
    m->transition(std::nullopt, maker(&later));
    EXPECT_EQ(later, 1);
    EXPECT_NE(m->curProcess, nullptr);
    EXPECT_FALSE(m->isLoading);
    frames(60);
    EXPECT_FALSE(m->mask->visible);
}

TEST_F(MainRoot, PreparedAssetsAreInitialisedOnlyOnceTheOldScreenIsGone) {
    Main* m = root();
    m->curProcess = CountingScreen::create();
    m->prepareAssets = true;
    bool initDoneWhenMade = false;
    m->transition(std::nullopt, [&initDoneWhenMade]() -> libs::Process* {
        initDoneWhenMade = Assets::initDone;
        return CountingScreen::create();
    });
    frames(18);
    EXPECT_FALSE(Assets::initDone);
    EXPECT_TRUE(m->prepareAssets);
    frames(1);
    EXPECT_TRUE(initDoneWhenMade);
    EXPECT_FALSE(m->prepareAssets);
    ASSERT_NE(Assets::ui, nullptr);  // the shared libraries are loaded
}

TEST_F(MainRoot, WithoutACurrentScreenTheAssetsAndTheScreenComeAtOnce) {
    Main* m = root();
    m->prepareAssets = true;
    int calls = 0;
    m->transition(std::nullopt, maker(&calls));
    EXPECT_TRUE(Assets::initDone);
    EXPECT_FALSE(m->prepareAssets);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(m->mask->visible);
    EXPECT_DOUBLE_EQ(m->mask->alpha, 1);
    frames(60);
    EXPECT_FALSE(m->mask->visible);
}

TEST_F(MainRoot, FadesShowAndHideTheOverlayOverTheirDurations) {
    Main* m = root();
    int done = 0;
    m->fadeIn(0x204060, nullptr, 0.3, [&done] { done++; });
    EXPECT_TRUE(m->mask->visible);
    EXPECT_TRUE(m->isLoading);
    EXPECT_DOUBLE_EQ(m->mask->alpha, 0);
    frames(17);
    EXPECT_EQ(done, 0);
    frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(m->mask->alpha, 1);
    libs::gfx::slib::assets::Atlas::LOADING_TICK_FUN = [] {};
    m->fadeOut();
    EXPECT_FALSE(m->isLoading);
    EXPECT_TRUE(libs::gfx::slib::assets::Atlas::LOADING_TICK_FUN.isNull());  // the loading tick is cleared
    frames(59);
    EXPECT_TRUE(m->mask->visible);
    frames(1);
    EXPECT_FALSE(m->mask->visible);
    frames(10);
    EXPECT_EQ(done, 1);
}

TEST_F(MainRoot, WithoutAProfileNothingIsSavedAndTheProgramMayClose) {
    Main* m = root();
    EXPECT_FALSE(m->writeSave());
    EXPECT_FALSE(m->waitToSave);
    EXPECT_TRUE(m->onExit());
    // A game without a profile does not hold the exit either.
    pr::Game::ME = new pr::Game();
    EXPECT_TRUE(m->onExit());
    // A pending save without a profile is dropped on the next frame.
    m->waitToSave = true;
    frames(1);
    EXPECT_FALSE(m->waitToSave);
}

TEST_F(MainRoot, GlobalPointsAreRelativeToTheDisplayRoot) {
    Main* m = root();
    g2d::Object* o = g2d::Object::create(m->root);
    o->setPosition(10, 20);
    o->set_scaleX(2);
    o->set_scaleY(2);
    m->root->setPosition(100, 50);
    g2d::col::Point* p = m->localToGlobal(o, 3, 4);
    EXPECT_DOUBLE_EQ(p->x, 16);
    EXPECT_DOUBLE_EQ(p->y, 28);
}

// From the first update to the title screen: the splash, its end hook, the overlay in the
// splash's colour, the assets initialised in the frame after the splash is gone, then the title
// screen made in that frame and the overlay fading out over it.
TEST_F(MainRoot, TheSplashHandsOverToTheTitleScreenOnceTheAssetsAreInitialised) {
    Main* m = root(true);
    frames(1);
    auto* splash = dynamic_cast<pl::SplashScreen*>(m->curProcess);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->root->parent, m->root);
    EXPECT_EQ(m->root->getChildLayer(splash->root), Const::ROOT_DP_MAIN);
    // The launch video reports its end: the logos follow.
    runMainLoop();
    int guard = 0;
    while (!m->isLoading && guard++ < 2000) frames(1);
    ASSERT_TRUE(m->isLoading) << "the splash never ended";
    EXPECT_TRUE(splash->paused);
    EXPECT_TRUE(m->prepareAssets);
    EXPECT_NE(Assets::loading, nullptr);  // loaded by the splash's warm-up
    ASSERT_NE(m->loading, nullptr);
    EXPECT_EQ(m->loading->parent, m->mask);
    EXPECT_FALSE(Assets::initDone);
    // One second to the opaque overlay, then the splash goes and the assets come a frame later.
    frames(60);
    EXPECT_TRUE(splash->isDisposed());
    EXPECT_EQ(m->curProcess, nullptr);
    EXPECT_FALSE(Assets::initDone);
    frames(1);
    EXPECT_TRUE(Assets::initDone);
    EXPECT_FALSE(m->prepareAssets);
    auto* title = dynamic_cast<pr::TitleScreen*>(m->curProcess);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(pr::TitleScreen::ME, title);
    EXPECT_EQ(title->root->parent, m->root);
    EXPECT_TRUE(title->isMainMenu);
    EXPECT_FALSE(m->isLoading);
    frames(120);
    EXPECT_FALSE(m->mask->visible);
    EXPECT_FALSE(title->isDisposed());
    // The title screen signed in to the game service and set the cloud up: later tests start
    // without either.
    mobile::Social::reset();
    mobile::Cloud::reset();
}

TEST_F(MainRoot, TheSplashsEndGoesToTheTitleScreenUnlessADebugBlockSaysOtherwise) {
    Main* m = root();
    struct Case {
        const char* block;  // "none", "true", "false" or "absent" (a block without the flag)
        bool transition;
    };
    for (Case c : {Case{"none", true}, Case{"true", true}, Case{"false", false}, Case{"absent", false}}) {
        std::string b = c.block;
        rt::DynRecord* debug = nullptr;
        if (b != "none") {
            debug = new rt::DynRecord();
            if (b != "absent") debug->set(u"gotoTitleScreen", rt::Dyn(b == "true"));
        }
        m->options->debug = debug;
        m->mask->set_visible(false);
        m->curProcess = CountingScreen::create();
        m->onSplashEnd(0);
        EXPECT_EQ(m->mask->visible, c.transition) << c.block;
        EXPECT_EQ(m->curProcess->paused, c.transition) << c.block;
    }
}
