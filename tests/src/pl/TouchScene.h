#pragma once
// A live 2D scene the size of an 800 x 600 window, with the event router between the window and
// the scene, fed by real finger events: each is pushed into SDL's queue and reaches the areas as
// in a frame, through the platform's translation, the window, the router and the hit test.
// `frame` then runs the touch controller's update as the game's frame does. The clock is
// driven by hand and the touch controller starts with no bindings and no controller seen.
#include <SDL.h>

#include <cstdint>

#include "g2d/Interactive.h"
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/col/Point.h"
#include "g3d/RecordingDriver.h"
#include "gcore/SceneEvents.h"
#include "gcore/Window.h"
#include "pl/TouchController.h"
#include "rt/Clock.h"
#include "rt/Map.h"
#include "sdl/Event.h"
#include "sdl/Sdl.h"
#include "support/Headless.h"

namespace fixture {

struct TouchScene {
    g3d::test::EngineFixture* gfx = nullptr;
    g2d::Scene* scene = nullptr;
    gcore::SceneEvents* events = nullptr;

    TouchScene() {
        testsupport::startHeadlessSdl();
        testsupport::resetEngine(1000);
        gfx = new g3d::test::EngineFixture();  // the window object (800 x 600) and a renderer
        scene = new g2d::Scene();
        scene->onAdd();
        events = new gcore::SceneEvents(gcore::Window::inst);
        events->addScene(scene);
        scene->setEvents(events);
        resetTouch();
    }
    ~TouchScene() { resetTouch(); }

    static void resetTouch() {
        pl::TouchController::clearBindings();
        pl::TouchController::wasEnabled.reset();
        pl::TouchController::lastKnownControllerCount = 0;
        pl::TouchController::onTouchActivated = nullptr;
    }

    // An area of the scene at (x, y).
    g2d::Interactive* area(rt::Float x, rt::Float y, rt::Float w, rt::Float h, bool ellipse = false) {
        auto* i = g2d::Interactive::create(w, h, scene);
        i->isEllipse = ellipse;
        i->setPosition(x, y);
        return i;
    }

    // A finger event at a window pixel position, queued in SDL.
    static void finger(Uint32 type, float px, float py, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = px / 800.0f;
        e.tfinger.y = py / 600.0f;
        e.tfinger.fingerId = id;
        SDL_PushEvent(&e);
    }
    static void down(float x, float y, SDL_FingerID id = 1) { finger(SDL_FINGERDOWN, x, y, id); }
    static void move(float x, float y, SDL_FingerID id = 1) { finger(SDL_FINGERMOTION, x, y, id); }
    static void up(float x, float y, SDL_FingerID id = 1) { finger(SDL_FINGERUP, x, y, id); }

    // Delivers every queued event to the scene, as the start of a frame does.
    void deliver() {
        sdl::Sdl::processEvents([](sdl::Event* e) { return gcore::Window::inst->onEvent(e); });
        scene->ctx->start();
        scene->sync(scene->ctx);
        events->checkEvents();
    }
    // One frame: seconds pass, the events reach the areas, then the touch controller's update.
    void frame(rt::Float seconds = 1 / 60.0) {
        rt::Clock::advance(seconds);
        deliver();
        pl::TouchController::update();
    }
};

}  // namespace fixture
