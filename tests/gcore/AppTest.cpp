#include "gcore/App.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g3d/Engine.h"
#include "g3d/impl/Driver.h"
#include "g3d/impl/RenderContext.h"
#include "g3d/scene/Scene.h"
#include "gcore/Event.h"
#include "gcore/Key.h"
#include "gcore/SceneEvents.h"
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
    // With deferLoad the assets "load" until the test calls pendingLoad.
    void loadAssets(rt::Fn<void()> onLoaded) override {
        if (deferLoad)
            pendingLoad = onLoaded;
        else
            gcore::App::loadAssets(onLoaded);
    }
    bool deferLoad = false;
    rt::Fn<void()> pendingLoad;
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
    // The platform resizes the window; SDL queues its size-changed event for the next pass.
    static void resizeWindow(rt::Int w, rt::Int h) { SDL_SetWindowSize(gcore::Window::inst->window->win, w, h); }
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
    resizeWindow(640, 360);
    ASSERT_TRUE(pass());
    EXPECT_EQ(seen->width, 640);
    EXPECT_EQ(app->engine->width, 640);
    EXPECT_EQ(app->engine->height, 360);
    EXPECT_EQ(app->s2d->width, 640);
    EXPECT_EQ(app->s2d->height, 360);
    EXPECT_EQ(app->resizes, 1);
}

TEST_F(gcore_App, AResizeBeforeInitReachesTheSceneButNotTheGame) {
    app->deferLoad = true;
    ASSERT_TRUE(pass());
    ASSERT_NE(app->s2d, nullptr);
    ASSERT_FALSE(app->pendingLoad.isNull());
    EXPECT_EQ(app->inits, 0);
    resizeWindow(640, 360);
    ASSERT_TRUE(pass());
    EXPECT_EQ(app->s2d->width, 640);
    EXPECT_EQ(app->s2d->height, 360);
    EXPECT_EQ(app->resizes, 0);
    EXPECT_EQ(app->updates, 0);  // no frame runs while loading
    app->pendingLoad();
    EXPECT_EQ(app->inits, 1);
    EXPECT_EQ(app->updates, 1);  // the first frame
    resizeWindow(800, 450);
    ASSERT_TRUE(pass());
    EXPECT_EQ(app->s2d->width, 800);
    EXPECT_EQ(app->resizes, 1);
}

TEST_F(gcore_App, TheScenesAreBuiltWithTheRouterAskingThe2DSceneFirst) {
    ASSERT_TRUE(pass());
    ASSERT_NE(app->s2d, nullptr);
    ASSERT_NE(app->sevents, nullptr);
    EXPECT_EQ(app->s2d->width, app->engine->width);
    EXPECT_EQ(app->s2d->height, app->engine->height);
    ASSERT_EQ(app->sevents->scenes->length(), 2);
    EXPECT_EQ((*app->sevents->scenes)[0], static_cast<gcore::InteractiveScene*>(app->s2d));
    EXPECT_EQ((*app->sevents->scenes)[1], static_cast<gcore::InteractiveScene*>(app->s3d));
    EXPECT_EQ(app->s2d->events, app->sevents);
    EXPECT_EQ(app->s3d->events, app->sevents);
    // Both scenes received the frame time and ran both frames.
    EXPECT_EQ(app->s2d->ctx->elapsedTime, Timer::dt);
    EXPECT_EQ(app->s2d->ctx->frame, 2);
    EXPECT_EQ(app->s3d->ctx->frame, 2);
}

TEST_F(gcore_App, WindowEventsReachTheSceneInTheNextFrame) {
    ASSERT_TRUE(pass());
    struct Seen : rt::Object {
        rt::Array<gcore::EventKind>* kinds = new rt::Array<gcore::EventKind>();
        rt::Int updatesAtDelivery = -1;
    };
    auto* seen = new Seen();
    CountingApp* a = app;
    app->s2d->eventListeners->push([seen, a](gcore::Event* e) {
        seen->kinds->push(e->kind);
        seen->updatesAtDelivery = a->updates;
    });
    gcore::Window::inst->event(new gcore::Event(gcore::EventKind::EPush, 10, 10));
    EXPECT_TRUE(seen->kinds->isEmpty());  // queued until the frame
    ASSERT_TRUE(pass());
    ASSERT_EQ(seen->kinds->length(), 1);
    EXPECT_EQ((*seen->kinds)[0], gcore::EventKind::EPush);
    EXPECT_EQ(seen->updatesAtDelivery, 2);  // before the frame's update
    // In the background the events wait for the first frame after the return.
    System::appInBackground = true;
    gcore::Window::inst->event(new gcore::Event(gcore::EventKind::ERelease, 10, 10));
    ASSERT_TRUE(pass());
    EXPECT_EQ(seen->kinds->length(), 1);
    System::appInBackground = false;
    ASSERT_TRUE(pass());
    ASSERT_EQ(seen->kinds->length(), 2);
    EXPECT_EQ((*seen->kinds)[1], gcore::EventKind::ERelease);
}

TEST_F(gcore_App, QuitEndsTheLoop) {
    ASSERT_TRUE(pass());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(pass());
}
