#include "Boot.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "Main.h"
#include "Options.h"
#include "g2d/Bitmap.h"
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/mat/Texture.h"
#include "gcore/Key.h"
#include "gcore/MainLoop.h"
#include "gcore/System.h"
#include "gcore/Timer.h"
#include "gcore/Window.h"
#include "gsl/ShaderList.h"
#include "libs/Delayer.h"
#include "libs/Process.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "pl/RenderScaler.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "shader/Base2d.h"
#include "src/SaveDirFixture.h"
#include "support/Headless.h"
#include "tool/LogUtils.h"
#include "gcore/Event.h"
#include "gcore/snd/Manager.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "ui/Console.h"
#include "tool/FrameProfiler.h"

namespace {

// A boot object after init, with no window and no renderer, on a hand-driven clock; a root
// process shows what the process tree receives.
class BootFrame : public testing::Test {
public:
    static void* operator new(std::size_t bytes) { return rt::gcAllocRoot(bytes); }
    static void operator delete(void* p) { rt::gcFreeRoot(p); }

protected:
    void SetUp() override {
        testsupport::resetEngine();
        boot = new Boot();
        boot->init();
        // Nothing runs the main loop here: the root process is not made.
        while (gcore::MainLoop::pending) gcore::MainLoop::pending->stop();
        gcore::Timer::skip();
        probe = libs::Process::create();
    }
    void TearDown() override {
        probe->disposeImmediately();
        Boot::ME = nullptr;
        Main::ME = nullptr;
        testsupport::resetEngine();
        rt::Clock::setReal();
    }
    // One frame that took `seconds`: the frame timer measures it, then the boot's update.
    void frame(rt::Float seconds = 1 / 60.0) {
        rt::Clock::advance(seconds);
        gcore::Timer::update();
        boot->update(gcore::Timer::dt);
    }
    void frames(rt::Int n) {
        for (rt::Int i = 0; i < n; i++) frame();
    }

    Boot* boot = nullptr;
    libs::Process* probe = nullptr;
};

}  // namespace

TEST_F(BootFrame, InitSetsUpTheControllerTimersAndFrameTimer) {
    EXPECT_EQ(Boot::ME, boot);
    ASSERT_NE(boot->controller, nullptr);
    ASSERT_NE(boot->bootController, nullptr);
    EXPECT_TRUE(boot->bootController->id.startsWith(u"boot"));
    EXPECT_EQ(gcore::Timer::maxDeltaTime, 0.1);
    EXPECT_EQ(gcore::Timer::smoothFactor, 0);
    EXPECT_EQ(gcore::Timer::wantedFPS, 60);
    ASSERT_NE(boot->frameProfiler, nullptr);
    EXPECT_EQ(boot->frameProfiler->length, 1800);
    EXPECT_EQ(boot->frameProfiler->frames->length(), 7200);
    EXPECT_EQ(boot->speed, 1);
}

TEST_F(BootFrame, TmodFollowsTheFrameTimeAndAStallRepeatsThePreviousOne) {
    struct Case {
        rt::Float seconds;
        rt::Float tmod;
    };
    // 0.15 s is past the longest accepted frame (0.1 s): the previous tmod again, never 9.
    const Case cases[] = {{1 / 60.0, 1}, {0.15, 1}, {1 / 30.0, 2}, {0.15, 2}, {0.5, 2}, {1 / 120.0, 0.5}};
    for (const Case& c : cases) {
        frame(c.seconds);
        EXPECT_NEAR(probe->tmod, c.tmod, 1e-9) << c.seconds;
    }
}

TEST_F(BootFrame, GameSpeedSlowsTheProcessTreeButNotTheBootTimers) {
    struct Flag : rt::Object {
        rt::Int calls = 0;
        rt::Float value = 0;
    };
    auto* f = new Flag();
    boot->speed = 0.3;
    // Due one frame on: a delayer runs what is due at its next update, by the third frame.
    boot->delayer->addF(u"x", [f] { f->calls++; }, 1);
    boot->tw->create(f, &Flag::value, 0.0, 1.0, libs::misc::TType::TLinear, 1000);
    frame();
    EXPECT_NEAR(probe->tmod, 0.3, 1e-9);
    EXPECT_NEAR(probe->ftime, 0.3, 1e-9);
    frames(2);
    EXPECT_EQ(f->calls, 1);  // at 0.3 a frame it would still wait
    EXPECT_NEAR(f->value, 3 / 60.0, 1e-6);
    frames(57);
    EXPECT_NEAR(probe->ftime, 18, 1e-6);
    EXPECT_NEAR(f->value, 1, 1e-6);  // the 1 s tween has run its 60 frames
}

TEST_F(BootFrame, SlowMotionKeepsTheStrongerSlowDownUnlessForced) {
    boot->slowMo(1, 0.2);
    EXPECT_EQ(boot->speed, 0.2);
    boot->slowMo(1, 0.5);
    EXPECT_EQ(boot->speed, 0.2);  // a weaker request is ignored
    frames(30);
    boot->slowMo(1, 0.5, true);
    EXPECT_EQ(boot->speed, 0.5);
    // The first request's reset, due by now, was cancelled: only the forced one's runs.
    frames(33);
    EXPECT_EQ(boot->speed, 0.5);
    frames(26);
    EXPECT_EQ(boot->speed, 0.5);
    frames(3);
    EXPECT_EQ(boot->speed, 1);
    boot->slowMo(1, 0.5);
    EXPECT_EQ(boot->speed, 0.5);
    boot->cancelSlowMo();
    EXPECT_EQ(boot->speed, 1);
    EXPECT_FALSE(boot->delayer->hasId(u"slowMo"));
}

TEST_F(BootFrame, SlowMotionHonoursTheOptionUnlessAskedNotTo) {
    Main::ME = new Main();
    Main::ME->options = new Options();
    Main::ME->options->disableSlowMo = true;
    boot->slowMo(1, 0.5);
    EXPECT_EQ(boot->speed, 1);
    boot->slowMo(1, 0.5, false, false);
    EXPECT_EQ(boot->speed, 0.5);
}

TEST_F(BootFrame, SmoothedSlowMotionStepsInHoldsAndStepsOut) {
    // No step at all: the speed goes to the factor and straight back.
    boot->slowMoTweenie(0, 0, 0, 0.5);
    EXPECT_EQ(boot->speed, 1);
    EXPECT_EQ(boot->tw->count(), 0);
    EXPECT_EQ(boot->delayer->delays->length(), 0);

    // Held at once for 0.5 s, then back at once.
    boot->slowMoTweenie(0, 0.5, 0, 0.25);
    EXPECT_EQ(boot->speed, 0.25);
    frames(28);
    EXPECT_EQ(boot->speed, 0.25);
    frames(4);
    EXPECT_EQ(boot->speed, 1);

    // Eased in over 0.5 s, eased out over 0.5 s.
    boot->slowMoTweenie(0.5, 0, 0.5, 0.2);
    frames(15);
    EXPECT_LT(boot->speed, 1);
    EXPECT_GT(boot->speed, 0.2);
    frames(16);
    EXPECT_NEAR(boot->speed, 0.2, 0.01);
    frames(15);
    EXPECT_GT(boot->speed, 0.3);
    EXPECT_LT(boot->speed, 1);
    frames(17);
    EXPECT_NEAR(boot->speed, 1, 1e-9);
}

TEST_F(BootFrame, PlainSlowMotionStopsASmoothedOneWhereItIs) {
    boot->slowMoTweenie(0.5, 0, 0.5, 0.2);
    frames(10);
    libs::misc::Tween* running = boot->tSlowStop;
    boot->slowMo(1, 0.1);
    EXPECT_TRUE(running->done);
    EXPECT_EQ(boot->speed, 0.1);
    frames(58);
    EXPECT_EQ(boot->speed, 0.1);  // neither the stopped tween nor its chain moves it
    frames(4);
    EXPECT_EQ(boot->speed, 1);
}

TEST_F(BootFrame, AnOpenConsoleLocksTheControllerAndClosingItSilencesInputBriefly) {
    auto* console = new ui::Console();
    console->bg = new g2d::Bitmap();
    ui::Console::ME = console;
    frame();
    EXPECT_TRUE(boot->controller->isLocked);
    console->bg->visible = false;
    frame();
    EXPECT_FALSE(boot->controller->isLocked);
    EXPECT_NEAR(boot->controller->suspendTimer, rt::Clock::stamp() + 0.07, 1e-9);
    // No console at all: nothing is locked again.
    console->bg->visible = true;
    ui::Console::ME = nullptr;
    frame();
    EXPECT_FALSE(boot->controller->isLocked);
}

TEST_F(BootFrame, ClosingIsRefusedDuringAForcedFrame) {
    EXPECT_TRUE(boot->onExit());
    Boot::isInForceRender = true;
    EXPECT_FALSE(boot->onExit());
    Boot::isInForceRender = false;
}

namespace {

// The boot object over a real GL ES context (the test window's size), drawing its 2D scene.
class BootRender : public gltest::GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        engine->end();
        boot = new Boot();
        boot->engine = engine;
        boot->s2d = new g2d::Scene();
        Boot::ME = boot;
        pl::RenderScaler::scale = 1;
    }
    void TearDown() override {
        pl::RenderScaler::scale = 1;
        Boot::ME = nullptr;
        Boot::isInForceRender = false;
        Main::ME = nullptr;
        GpuTest::TearDown();
    }
    // Draws one frame and reads the screen before it is presented.
    rt::Bytes* frame() {
        boot->s2d->checkResize();
        engine->render(boot);
        return engine->driver->captureRenderBuffer(engine->width, engine->height);
    }
    rt::UInt pixel(rt::Bytes* p, rt::Int x, rt::Int y) {
        rt::Int at = (y * engine->width + x) * 4;
        return (static_cast<rt::UInt>(p->get(at)) << 16) | (p->get(at + 1) << 8) | p->get(at + 2);
    }

    Boot* boot = nullptr;
};

}  // namespace

TEST_F(BootRender, ReducedResolutionDrawsIntoAClearedTextureStretchedOverTheScreen) {
    rt::Int w = engine->width, h = engine->height;
    ASSERT_GT(w, 0);
    // A red block in scene units: 100 units from the left, a third of the height tall, centred.
    auto* block = g2d::Bitmap::create(g2d::Tile::fromColor(0xFF0000, 200, h / 3), boot->s2d);
    block->setPosition(100, h / 3);
    engine->backgroundColor = static_cast<rt::Int>(0xFF0000FF);
    pl::RenderScaler::scale = 0.5;
    rt::Bytes* p = frame();
    ASSERT_NE(boot->tex, nullptr);
    EXPECT_EQ(boot->tex->width, w / 2);
    EXPECT_EQ(boot->tex->height, h / 2);
    EXPECT_EQ(boot->s2d->ctx->renderTargetScale, 0.5);
    // The block lands where it would at full size; around it the texture's clear colour covers
    // the whole screen (the screen's own blue never shows).
    EXPECT_EQ(pixel(p, 200, h / 2), 0xFF0000u);
    EXPECT_EQ(pixel(p, 50, h / 2), 0x202020u);
    EXPECT_EQ(pixel(p, w - 10, 10), 0x202020u);
    EXPECT_EQ(pixel(p, w / 2, h - 10), 0x202020u);

    // The texture keeps the size of its first use.
    g3d::mat::Texture* first = boot->tex;
    pl::RenderScaler::scale = 0.25;
    frame();
    EXPECT_EQ(boot->tex, first);
    EXPECT_EQ(boot->tex->width, w / 2);

    // At scale 1 the scene is drawn straight to the screen.
    pl::RenderScaler::scale = 1;
    p = frame();
    EXPECT_EQ(pixel(p, 200, h / 2), 0xFF0000u);
    EXPECT_EQ(pixel(p, 50, h / 2), 0x0000FFu);
}

TEST_F(BootRender, TheBaseShaderOfTheSceneIsTheGamesOwn) {
    boot->init();
    while (gcore::MainLoop::pending) gcore::MainLoop::pending->stop();
    auto* base = dynamic_cast<shader::Base2d*>(boot->s2d->ctx->baseShader);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->priority, 100);
    EXPECT_EQ(boot->s2d->ctx->baseShaderList->s, base);
    EXPECT_EQ(boot->s2d->ctx->baseShaderList->next, nullptr);
    EXPECT_EQ(base->flipY__, engine->driver->hasFeature(g3d::impl::Feature::BottomLeftCoords) ? 1 : 0);
    // And it draws.
    g2d::Bitmap::create(g2d::Tile::fromColor(0x00FF00, 40, 40), boot->s2d);
    rt::Bytes* p = frame();
    EXPECT_EQ(pixel(p, 20, 20), 0x00FF00u);
}

TEST_F(BootRender, ForcedFramesComeAtMostEveryFortyMillisecondsAndRunNoUpdate) {
    struct Count : rt::Object {
        rt::Int bodies = 0;
    };
    auto* n = new Count();
    gcore::System::setLoop([n] { n->bodies++; });
    gcore::Timer::skip();
    rt::Int before = gcore::Timer::frameCount;
    rt::Clock::advance(0.05);
    Boot::tryRender();
    EXPECT_EQ(gcore::Timer::frameCount, before + 1);
    rt::Clock::advance(0.02);
    Boot::tryRender();  // 0.02 s after the forced frame: none
    EXPECT_EQ(gcore::Timer::frameCount, before + 1);
    rt::Clock::advance(0.021);
    Boot::tryRender();
    EXPECT_EQ(gcore::Timer::frameCount, before + 2);
    EXPECT_EQ(n->bodies, 0);  // the loop body sat out both passes
    EXPECT_FALSE(gcore::System::getCurrentLoop().isNull());
    EXPECT_FALSE(Boot::isInForceRender);
}

TEST_F(BootRender, AnErrorInAForcedFrameLeavesTheLoopAndClosingAsTheyWere) {
    // A node whose frame fails, as a broken asset would in the middle of loading.
    struct Failing : g2d::Object {
        void sync(g2d::RenderContext* ctx) override { throw rt::Error(u"broken asset"); }
    };
    boot->s2d->addChild(new Failing());
    struct Count : rt::Object {
        rt::Int bodies = 0;
    };
    auto* n = new Count();
    rt::Fn<void()> body = [n] { n->bodies++; };
    gcore::System::setLoop(body);
    rt::Clock::advance(0.05);
    EXPECT_THROW(Boot::tryRender(), rt::Error);
    // The frame loop reports the error and goes on: the game still updates and may still close.
    EXPECT_FALSE(Boot::isInForceRender);
    EXPECT_TRUE(gcore::System::getCurrentLoop() == body);
    EXPECT_TRUE(boot->onExit());
}

TEST_F(BootRender, AQuitDuringAForcedFrameIsRefused) {
    gcore::Window::inst->onClose = [this] { return boot->onExit(); };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    rt::Clock::advance(0.05);
    Boot::tryRender();
    // The forced pass saw the quit and the boot object said no; the next normal pass says yes.
    SDL_PushEvent(&quit);
    EXPECT_FALSE(gcore::System::mainLoop());
}

TEST_F(BootRender, F11TogglesFullScreenAndStoresTheDisplayMode) {
    Main::ME = new Main();
    Main::ME->options = new Options();
    gcore::Key::keyPressed = new rt::Array<rt::Int>();
    boot->controller = new tool::Controller();
    boot->delayer = new libs::Delayer(60);
    boot->tw = new libs::misc::Tweenie(60);
    gcore::Timer::frameCount = 5;  // key stamps start at 1
    bool was = engine->fullScreen;
    gcore::Key::keyPressed->set(Boot::KEY_FULL_SCREEN, gcore::Timer::frameCount);
    boot->update(gcore::Timer::dt);
    EXPECT_EQ(engine->fullScreen, !was);
    EXPECT_EQ(Main::ME->options->displayMode, engine->fullScreen ? 2 : 0);
    gcore::Timer::frameCount++;
    gcore::Key::keyPressed->set(Boot::KEY_FULL_SCREEN, gcore::Timer::frameCount);
    boot->update(gcore::Timer::dt);
    EXPECT_EQ(engine->fullScreen, was);
    EXPECT_EQ(Main::ME->options->displayMode, engine->fullScreen ? 2 : 0);
    engine->set_fullScreen(false);
}

namespace {

// The boot object in a documents folder of its own, with the log started and a sound manager
// without an output device.
class BootLifeCycle : public fixture::SaveDir {};

}  // namespace

TEST_F(BootLifeCycle, BackgroundPausesTheSoundAndWritesTheLogForegroundResumes) {
    auto* boot = new Boot();
    gcore::snd::Manager* sound = gcore::snd::Manager::get();
    tool::LogUtils::logWarning(u"before the background");
    EXPECT_EQ(read(tool::LogUtils::logDir + tool::LogUtils::logFile), "");

    gcore::Event background(gcore::EventKind::EWillEnterBackground);
    boot->listenAppsEvent(&background);
    EXPECT_TRUE(sound->suspended);
    EXPECT_NE(read(tool::LogUtils::logDir + tool::LogUtils::logFile).find("before the background"), std::string::npos);

    for (gcore::EventKind k : {gcore::EventKind::EWillEnterForeground, gcore::EventKind::EDidEnterForeground}) {
        boot->listenAppsEvent(&background);
        gcore::Event e(k);
        boot->listenAppsEvent(&e);
        EXPECT_FALSE(sound->suspended) << static_cast<int>(k);
    }
    // Other kinds change nothing.
    gcore::Event push(gcore::EventKind::EPush);
    boot->listenAppsEvent(&push);
    EXPECT_FALSE(sound->suspended);
}
