#include "gcore/App.h"

#include "g2d/Scene.h"
#include "g3d/Engine.h"
#include "g3d/impl/RenderContext.h"
#include "g3d/scene/Scene.h"
#include "gcore/Key.h"
#include "gcore/MainLoop.h"
#include "gcore/SceneEvents.h"
#include "gcore/System.h"
#include "gcore/Timer.h"

namespace gcore {

App::App() { start(); }

void App::start() {
    App* self = this;
    if (g3d::Engine::CURRENT) {
        engine = g3d::Engine::CURRENT;
        engine->onReady = rt::Fn<void()>::bind(self, &App::setup);
        MainLoop::delay(rt::Fn<void()>::bind(self, &App::setup), 0);
        return;
    }
    System::start([self] {
        self->engine = new g3d::Engine();
        self->engine->onReady = rt::Fn<void()>::bind(self, &App::setup);
        self->engine->init();
    });
}

void App::setup() {
    struct Flag : rt::Object {
        bool ready = false;
    };
    auto* flag = new Flag();
    App* self = this;
    engine->onReady = [] { staticHandler(); };
    // The 2D scene follows every resize; the game hears only of those after its init.
    engine->onResized = [self, flag] {
        if (!self->s2d) return;
        self->s2d->checkResize();
        if (flag->ready) self->onResize();
    };
    s3d = new g3d::scene::Scene();
    s2d = new g2d::Scene();
    sevents = new SceneEvents();
    sevents->addScene(s2d);
    sevents->addScene(s3d);
    loadAssets([self, flag] {
        flag->ready = true;
        self->init();
        Timer::skip();
        self->mainLoop();
        System::setLoop(rt::Fn<void()>::bind(self, &App::mainLoop));
        Key::initialize();
    });
}

void App::loadAssets(rt::Fn<void()> onLoaded) { onLoaded(); }

void App::staticHandler() {}

void App::onResize() {}

void App::render(g3d::Engine* e) {
    if (s3d) s3d->render(e);
    if (s2d) s2d->render(e);
}

void App::init() {}

void App::mainLoop() {
    if (System::appInBackground) return;
    Timer::update();
    if (sevents) sevents->checkEvents();
    if (isDisposed) return;
    update(Timer::dt);
    if (isDisposed) return;
    // The update may have changed the frame time.
    rt::Float dt = Timer::dt;
    if (s2d) s2d->setElapsedTime(dt);
    if (s3d) s3d->ctx->elapsedTime = dt;
    engine->render(this);
}

void App::update(rt::Float dt) {}

}  // namespace gcore
