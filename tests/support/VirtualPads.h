#pragma once
// Game controllers for tests: SDL's virtual joysticks, which the game-controller layer maps like
// a standard pad (buttons 0..14 and axes 0..5 in SDL's controller order) and which send the same
// device, button and axis events as a controller plugged in. They have no haptic device. Also
// puts the engine's pad registry back as it is at program start.
#include <SDL.h>

#include "gcore/MainEvent.h"
#include "gcore/Pad.h"
#include "gcore/Window.h"
#include "rt/Array.h"
#include "rt/Map.h"
#include "sdl/Event.h"
#include "sdl/GameController.h"
#include "sdl/Sdl.h"
#include "support/Headless.h"

namespace testsupport {

// One virtual device, driven through its own joystick handle.
struct VirtualPad {
    SDL_Joystick* joy = nullptr;
    SDL_JoystickID id = -1;

    // A controller (mapped = true) or a plain joystick SDL has no controller mapping for.
    explicit VirtualPad(bool mapped = true) {
        int index = SDL_JoystickAttachVirtual(mapped ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN,
                                              gcore::Pad::AXIS_COUNT, gcore::Pad::BUTTON_COUNT, 0);
        joy = SDL_JoystickOpen(index);
        id = SDL_JoystickInstanceID(joy);
    }
    void button(int b, bool down) {
        SDL_JoystickSetVirtualButton(joy, b, down ? 1 : 0);
        SDL_JoystickUpdate();
    }
    void axis(int a, Sint16 v) {
        SDL_JoystickSetVirtualAxis(joy, a, v);
        SDL_JoystickUpdate();
    }
    // Unplugs it: SDL reports the controller's removal at the next pump.
    void unplug() {
        for (int i = 0; i < SDL_NumJoysticks(); i++) {
            if (SDL_JoystickGetDeviceInstanceID(i) != id) continue;
            SDL_JoystickClose(joy);
            SDL_JoystickDetachVirtual(i);
            joy = nullptr;
            return;
        }
    }
    ~VirtualPad() {
        if (joy) unplug();
    }
};

// Hands every pending SDL event through the platform's translation to the window, as a pass of
// the frame loop does.
inline void pumpToWindow() {
    SDL_PumpEvents();
    sdl::Sdl::processEvents([](sdl::Event* e) { return gcore::Window::inst->onEvent(e); });
}

// Headless SDL, a window object over no native window, and an empty pad registry.
inline void resetPads() {
    startHeadlessSdl();
    resetEngine();
    gcore::Window::inst = gcore::Window::detached(800, 600);
    // Virtual devices an earlier test left plugged in go, with their events.
    for (int i = SDL_NumJoysticks() - 1; i >= 0; i--)
        if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (gcore::Pad::pads)
        for (const auto& entry : *gcore::Pad::pads)
            if (entry.value->d) entry.value->d->close();
    gcore::Pad::pads = new rt::Map<rt::Int, gcore::Pad*>();
    gcore::Pad::initDone = false;
    gcore::Pad::waitPad = nullptr;
    gcore::Pad::controllerChanged = new rt::Array<rt::Fn<void()>>();
    if (gcore::Pad::syncEvent) gcore::Pad::syncEvent->stop();
    gcore::Pad::syncEvent = nullptr;
}

}  // namespace testsupport
