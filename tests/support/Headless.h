#pragma once
// Test helpers for code that needs SDL or a GL context: SDL's offscreen video driver with
// Mesa's software renderer (kept to a few threads so parallel tests share the cores), no sound
// card, and a reset of the engine's globals so each test starts from program start.
#include <SDL.h>

#include <cstdlib>

#include "g3d/Engine.h"
#include "gcore/Key.h"
#include "gcore/MainEvent.h"
#include "gcore/MainLoop.h"
#include "gcore/System.h"
#include "gcore/Timer.h"
#include "gcore/Window.h"
#include "nativeui/UI.h"
#include "rt/Clock.h"
#include "sdl/Sdl.h"
#include "sdl/Window.h"

namespace testsupport {

// Starts SDL headless (once per process) and empties its event queue.
inline void startHeadlessSdl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    sdl::Sdl::init();
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// Puts the engine's globals back as they are at program start (the window and context of an
// earlier test are destroyed) and drives the clock by hand from `start` seconds.
inline void resetEngine(rt::Float start = 100.0) {
    while (gcore::MainLoop::pending) gcore::MainLoop::pending->stop();
    gcore::System::loopFunc = nullptr;
    gcore::System::mainLoopEvent = nullptr;
    gcore::System::appInBackground = false;
    gcore::System::dismissErrors = false;
    gcore::System::reportError = nullptr;
    gcore::Key::dispose();
    gcore::Key::keyPressed = nullptr;
    if (gcore::Window::inst && gcore::Window::inst->window) gcore::Window::inst->window->destroy();
    gcore::Window::inst = nullptr;
    g3d::Engine::CURRENT = nullptr;
    sdl::Sdl::inBackground = false;
    sdl::Window::lastPresent = 0;
    sdl::Window::sleepFor = nullptr;
    sdl::Window::setFrameRateLimit(30);
    nativeui::UI::showBox = nullptr;
    rt::Clock::setManual(start);
    gcore::Timer::wantedFPS = 60;
    gcore::Timer::maxDeltaTime = 0.5;
    gcore::Timer::smoothFactor = 0.95;
    gcore::Timer::lastTimeStamp = start;
    gcore::Timer::elapsedTime = 0;
    gcore::Timer::frameCount = 0;
    gcore::Timer::dt = gcore::Timer::currentDT = 1 / 60.0;
}

}  // namespace testsupport
