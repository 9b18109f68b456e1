#include "platform/FrameDriver.h"

#include <SDL.h>

#include <cstdio>
#include <limits>

#include "g3d/Engine.h"
#include "g3d/impl/Driver.h"
#include "gcore/MainEvent.h"
#include "gcore/MainLoop.h"
#include "gcore/System.h"
#include "platform/InputScript.h"
#include "platform/Screenshot.h"

namespace platform {

FrameDriver* FrameDriver::install(rt::Int frames, rt::String screenshot) {
    auto* d = new FrameDriver();
    d->frames = frames;
    d->screenshot = screenshot;
    FrameDriver* self = d;
    d->wrapper = [self] {
        self->inner();
        self->afterFrame();
    };
    // The lowest priority: after every other event of the pass, right before the frame.
    gcore::MainLoop::add([self] { self->watch(); }, std::numeric_limits<rt::Int>::min())->isBlocking = false;
    return d;
}

void FrameDriver::watch() {
    // Before the pass reads its events: the events of the pass about to run.
    if (script) script->feed(count + 1);
    rt::Fn<void()> current = gcore::System::getCurrentLoop();
    if (current.isNull() || current == wrapper) return;
    inner = current;
    gcore::System::setLoop(wrapper);
}

void FrameDriver::afterFrame() {
    count++;
    if (frames < 0 || count != frames) return;
    g3d::Engine* engine = g3d::Engine::CURRENT;
    // The frame is drawn and not yet presented: its pixels are still in the back buffer.
    if (!screenshot.isNull() && engine && engine->ready) {
        rt::Bytes* pixels = engine->driver->captureRenderBuffer(engine->width, engine->height);
        Screenshot::save(screenshot, pixels, engine->width, engine->height);
    }
    std::printf("quitting after %d frames\n", static_cast<int>(count));
    std::fflush(stdout);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

}  // namespace platform
