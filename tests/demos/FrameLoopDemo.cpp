// The engine's frame loop, headless, end to end: opens the offscreen window, runs 120 frames of
// a counting application that clears to a colour, reads the last frame's pixels back, checks
// them, and quits through an injected quit event, as a person closing the window would. The
// process status tells the result: 0 when every check held.
//
//   frame_loop_demo              the run above
//   frame_loop_demo --fail-at N  update N throws: the error report must end the run with status 1
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "g3d/Engine.h"
#include "g3d/impl/Driver.h"
#include "gcore/App.h"
#include "gcore/MainEvent.h"
#include "gcore/MainLoop.h"
#include "gcore/System.h"
#include "gcore/Timer.h"
#include "nativeui/UI.h"
#include "rt/Bytes.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Gc.h"

namespace {

constexpr rt::Int FRAMES = 120;
constexpr rt::UInt COLOR = 0xFF2080C0u;
constexpr rt::Float FRAME_STEP = 1.0 / 60.0;

[[noreturn]] void fail(const char* what) { throw rt::Error(rt::String(u"frame loop demo: ") + rt::String::fromUtf8(what)); }

class CountingApp : public gcore::App {
public:
    explicit CountingApp(rt::Int failAt) : failAt(failAt) {}

    void init() override {
        // The game's timer settings: the frame time is the measured time.
        gcore::Timer::smoothFactor = 0;
        gcore::Timer::maxDeltaTime = 0.1;
        gcore::System::lockFPS(60);
        engine->backgroundColor = static_cast<rt::Int>(COLOR);
    }

    void update(rt::Float dt) override {
        updates++;
        if (updates == failAt) throw rt::Error(u"update failed on purpose");
        if (updates == FRAMES) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }

    void mainLoop() override {
        gcore::App::mainLoop();
        if (updates != FRAMES) return;
        if (gcore::Timer::frameCount != FRAMES) fail("the timer did not count every frame");
        // Every frame of the loop is one frame step of the driven clock.
        if (std::fabs(gcore::Timer::dt - FRAME_STEP) > 1e-9) fail("the frame time is not the clock's step");
        rt::Int w = engine->width, h = engine->height;
        if (w != 1024 || h != 768) fail("the window is not the offscreen display's size");
        rt::Bytes* pixels = engine->driver->captureRenderBuffer(w, h);
        const std::uint8_t want[4] = {(COLOR >> 16) & 0xFF, (COLOR >> 8) & 0xFF, COLOR & 0xFF, COLOR >> 24};
        for (rt::Int i = 0; i < w * h; i++)
            if (std::memcmp(pixels->data() + i * 4, want, 4) != 0) fail("a pixel is not the clear colour");
        std::printf("frame loop demo: %d frames, %dx%d pixels read back\n", FRAMES, w, h);
        std::fflush(stdout);
    }

    rt::Int updates = 0;
    rt::Int failAt = -1;
};

}  // namespace

int main(int argc, char** argv) {
    rt::init();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    rt::Int failAt = -1;
    if (argc == 3 && std::strcmp(argv[1], "--fail-at") == 0) failAt = std::atoi(argv[2]);

    gcore::System::classInit();
    nativeui::UI::initRoot();
    rt::Clock::setManual(1.0);
    gcore::MainLoop::add([] { rt::Clock::advance(FRAME_STEP); }, std::numeric_limits<rt::Int>::max())->isBlocking =
        false;
    new CountingApp(failAt);
    gcore::MainLoop::runEventLoop();
    // The loop ends the process itself; getting here means it stopped without a quit.
    std::fprintf(stderr, "frame loop demo: the main loop returned\n");
    return 3;
}
