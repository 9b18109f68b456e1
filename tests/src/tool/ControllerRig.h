#pragma once
// An input controller over real input paths: SDL's virtual game controllers for the pads, key
// events pushed into SDL's queue for the keyboard and finger events on a live scene for the
// touch controls (a jump button bound to touch key 0 and the on-screen stick). Each `frame`
// passes time on the hand-driven clock, delivers the queued events to the window (pads, keys,
// fingers), counts the frame, then runs the controller's step and the touch controls' update,
// in the order of the game's frame. Starts with no game pad slot, no controller and no root
// process, as at program start.
#include <SDL.h>

#include "Main.h"
#include "Options.h"
#include "g2d/Interactive.h"
#include "gcore/Key.h"
#include "gcore/Timer.h"
#include "gcore/Window.h"
#include "libs/gfx/GamePad.h"
#include "pl/TouchController.h"
#include "rt/Array.h"
#include "rt/Clock.h"
#include "src/pl/TouchScene.h"
#include "support/VirtualPads.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"

namespace fixture {

// The pad registry and the game pad slots back to program start; runs before the scene is made.
struct FreshPads {
    FreshPads() {
        testsupport::resetPads();
        libs::gfx::GamePad::ALL = new rt::Array<libs::gfx::GamePad*>();
        libs::gfx::GamePad::AVAILABLE_DEVICES = nullptr;
        tool::Controller::ALL = new rt::Array<tool::Controller*>();
        tool::Controller::UNIQ_ID = 0;
        Main::ME = nullptr;
    }
};

struct ControllerRig {
    // SDL's controller buttons and axes as the virtual pads number them.
    static constexpr int BTN_A = 0, BTN_B = 1, BTN_X = 2, BTN_DPAD_LEFT = 13;
    static constexpr int AXIS_LEFT_X = 0, AXIS_LEFT_Y = 1;
    // Engine key codes of the letters, with the SDL key each comes from.
    static constexpr rt::Int KEY_A = 65, KEY_B = 66;

    FreshPads pads;
    TouchScene scene;
    g2d::Interactive* jumpArea = nullptr;  // touch key 0 at (600, 400), 80 x 80
    g2d::Interactive* stickArea = nullptr;  // the stick, centre (150, 450), radius 50
    tool::Controller* c = nullptr;

    ControllerRig() {
        gcore::Window::initChars();
        gcore::Key::ALLOW_KEY_REPEAT = false;
        gcore::Key::initialize();
        jumpArea = scene.area(600, 400, 80, 80);
        stickArea = scene.area(100, 400, 100, 100, true);
        pl::TouchController::bindButton(0, jumpArea, std::nullopt, -1);
        pl::TouchController::bindJoystick(stickArea);
        c = new tool::Controller();
    }
    ~ControllerRig() {
        Main::ME = nullptr;
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        TouchScene::resetTouch();
    }

    // Options in force, as the root process holds them.
    Options* withOptions() {
        Main::ME = new Main();
        Main::ME->options = new Options();
        return Main::ME->options;
    }

    static void key(SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    }
    static void fingerDown(float x, float y) { TouchScene::down(x, y); }
    static void fingerUp(float x, float y) { TouchScene::up(x, y); }

    // One frame of the game after `seconds` pass.
    void frame(rt::Float seconds = 1 / 64.0) {
        rt::Clock::advance(seconds);
        SDL_PumpEvents();
        scene.deliver();
        gcore::Timer::frameCount++;
        tool::Controller::beforeUpdate();
        pl::TouchController::update();
    }
    // Frames until `seconds` have passed, in steps of `step`.
    void frames(rt::Float seconds, rt::Float step = 1 / 64.0) {
        for (rt::Float t = step; t <= seconds + 1e-9; t += step) frame(step);
    }
    libs::gfx::GamePad* slot(int i) const { return (*c->allGamepads)[i]; }
};

}  // namespace fixture
