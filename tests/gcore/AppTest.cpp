#include "gcore/App.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "g3d/Engine.h"
#include "g3d/impl/Driver.h"
#include "g3d/impl/RenderContext.h"
#include "g3d/scene/Scene.h"
#include "gcore/Key.h"
#include "gcore/System.h"
#include "gcore/Timer.h"
#include "gcore/Window.h"
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Error.h"
#include "support/Headless.h"

using gcore::System;
using gcore::Timer;

namespace {

// An application that counts what the engine asks of it.
class CountingApp : public gcore::App {
public:
    void init() override {
        inits++;
        engine->backgroundColor = static_cast<rt::Int>(0xFF336699u);
    }
    void update(rt::Float dt) override {
        updates++;
        loopSetAtUpdate->push(!System::getCurrentLoop().isNull());
        if (throwAt == updates) throw rt::Error(u"update failed");
    }
    void onResize() override { resizes++; }
    rt::Int inits = 0;
    rt::Int updates = 0;
    rt::Int resizes = 0;
    rt::Int throwAt = -1;
    rt::Array<bool>* loopSetAtUpdate = new rt::Array<bool>();
};

class gcore_App : public testing::Test {
protected:
    void SetUp() override {
        testsupport::startHeadlessSdl();
        testsupport::resetEngine();
        System::classInit();
        app = new CountingApp();
        // The test runs the passes itself.
        System::mainLoopEvent->stop();
        sdl::Window::sleepFor = [](rt::Float) {};
    }
    void TearDown() override { testsupport::resetEngine(); }
    // One pass of the frame loop, one frame step later.
    bool pass() {
        rt::Clock::advance(1 / 60.0);
        return System::runMainLoopPass();
    }
    CountingApp* app = nullptr;
};

}  // namespace

TEST_F(gcore_App, FirstFrameRunsInsideSetupAndTheLoopRunsTheNext) {
    EXPECT_NE(app->engine, nullptr);
    EXPECT_EQ(g3d::Engine::CURRENT, app->engine);
    EXPECT_FALSE(app->engine->ready);  // the driver reports 1 ms later, from the main loop
    EXPECT_EQ(app->inits, 0);
    ASSERT_TRUE(pass());
    EXPECT_TRUE(app->engine->ready);
    EXPECT_EQ(app->inits, 1);
    ASSERT_EQ(app->updates, 2);
    EXPECT_FALSE((*app->loopSetAtUpdate)[0]);  // the first frame, inside setup
    EXPECT_TRUE((*app->loopSetAtUpdate)[1]);   // the second, from the loop
    EXPECT_TRUE(gcore::Key::initDone);
    EXPECT_NE(app->s3d, nullptr);
    EXPECT_EQ(app->engine->width, gcore::Window::inst->get_width());
    EXPECT_EQ(Timer::frameCount, 2);
    // The 3D scene's context received the frame time of the loop's frame.
    EXPECT_EQ(app->s3d->ctx->elapsedTime, Timer::dt);
    EXPECT_EQ(app->s3d->ctx->frame, 2);

    for (int i = 0; i < 3; i++) ASSERT_TRUE(pass());
    EXPECT_EQ(app->updates, 5);
    EXPECT_EQ(app->inits, 1);
}

TEST_F(gcore_App, TheFrameClearsToTheBackgroundColour) {
    ASSERT_TRUE(pass());
    // Draw a frame and read it before the next present.
    app->engine->render(app);
    rt::Int w = app->engine->width, h = app->engine->height;
    rt::Bytes* pixels = app->engine->driver->captureRenderBuffer(w, h);
    ASSERT_EQ(pixels->length(), w * h * 4);
    for (rt::Int at : {0, (h / 2 * w + w / 2) * 4, (w * h - 1) * 4}) {
        EXPECT_EQ(pixels->get(at), 0x33);
        EXPECT_EQ(pixels->get(at + 1), 0x66);
        EXPECT_EQ(pixels->get(at + 2), 0x99);
        EXPECT_EQ(pixels->get(at + 3), 0xFF);
    }
}

TEST_F(gcore_App, NothingHappensInTheBackground) {
    ASSERT_TRUE(pass());
    rt::Int frames = Timer::frameCount;
    System::appInBackground = true;
    for (int i = 0; i < 3; i++) ASSERT_TRUE(pass());
    EXPECT_EQ(app->updates, 2);
    EXPECT_EQ(Timer::frameCount, frames);
    System::appInBackground = false;
    ASSERT_TRUE(pass());
    EXPECT_EQ(app->updates, 3);
}

TEST_F(gcore_App, AnUpdateErrorIsReportedOnceAndTheNextFrameRuns) {
    struct Reports : rt::Object {
        rt::Int n = 0;
    };
    auto* reports = new Reports();
    System::reportError = [reports](const rt::Error&) { reports->n++; };
    app->throwAt = 3;
    for (int i = 0; i < 3; i++) ASSERT_TRUE(pass());
    EXPECT_EQ(reports->n, 1);
    EXPECT_EQ(app->updates, 4);
}

TEST_F(gcore_App, ResizeUpdatesTheSizeBeforeTheListenersRun) {
    ASSERT_TRUE(pass());
    struct Seen : rt::Object {
        rt::Int width = 0;
    };
    auto* seen = new Seen();
    gcore::Window::inst->addResizeEvent([seen] { seen->width = gcore::Window::inst->windowWidth; });
    SDL_SetWindowSize(gcore::Window::inst->window->win, 640, 360);
    SDL_Event changed{};
    changed.type = SDL_WINDOWEVENT;
    changed.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_PushEvent(&changed);
    ASSERT_TRUE(pass());
    EXPECT_EQ(seen->width, 640);
    EXPECT_EQ(app->engine->width, 640);
    EXPECT_EQ(app->engine->height, 360);
    // Without a 2D scene the application hears of no resize.
    EXPECT_EQ(app->resizes, 0);
}

TEST_F(gcore_App, QuitEndsTheLoop) {
    ASSERT_TRUE(pass());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(pass());
}
