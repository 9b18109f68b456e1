#include "gcore/App.h"

#include "g3d/Engine.h"
#include "g3d/impl/RenderContext.h"
#include "g3d/scene/Scene.h"
#include "gcore/Key.h"
#include "gcore/MainLoop.h"
#include "gcore/System.h"
#include "gcore/Timer.h"

namespace gcore {

App::App() {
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
    // The 2D scene's resize check comes with the 2D scene graph; until then there is no 2D
    // scene and a resize reaches nothing here.
    engine->onResized = [self, flag] {
        if (!self->s2d) return;
        if (flag->ready) self->onResize();
    };
    s3d = new g3d::scene::Scene();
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
}

void App::init() {}

void App::mainLoop() {
    if (System::appInBackground) return;
    Timer::update();
    if (isDisposed) return;
    update(Timer::dt);
    if (isDisposed) return;
    rt::Float dt = Timer::dt;
    if (s3d) s3d->ctx->elapsedTime = dt;
    engine->render(this);
}

void App::update(rt::Float dt) {}

}  // namespace gcore
