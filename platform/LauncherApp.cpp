#include "platform/LauncherApp.h"

#include <SDL.h>

#include "g3d/Engine.h"
#include "g3d/impl/Driver.h"
#include "gcore/System.h"
#include "gcore/Window.h"
#include "platform/Screenshot.h"
#include "sdl/Window.h"

namespace platform {

LauncherApp::LauncherApp(rt::Int frames, rt::String screenshot) : frames(frames), screenshot(screenshot) {}

void LauncherApp::init() {
    gcore::Window::getInstance()->window->set_title(u"Vevodo");
    gcore::System::lockFPS(60);
    engine->backgroundColor = colorOf(0);
}

rt::Int LauncherApp::colorOf(rt::Int frame) {
    rt::Int phase = frame % 128;
    rt::Int green = 48 + (phase < 64 ? phase : 127 - phase);
    return static_cast<rt::Int>(0xFF000000u | (32u << 16) | (static_cast<rt::UInt>(green) << 8) | 96u);
}

void LauncherApp::update(rt::Float dt) {
    updates++;
    engine->backgroundColor = colorOf(updates);
    if (frames >= 0 && updates == frames) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

void LauncherApp::mainLoop() {
    gcore::App::mainLoop();
    // The frame is drawn and not yet presented: its pixels are still in the back buffer.
    if (!screenshot.isNull() && updates == frames) {
        rt::Bytes* pixels = engine->driver->captureRenderBuffer(engine->width, engine->height);
        Screenshot::save(screenshot, pixels, engine->width, engine->height);
    }
}

}  // namespace platform
