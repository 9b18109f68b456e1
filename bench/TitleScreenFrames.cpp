// The desktop program's title screen, headless, as the launcher runs it (offscreen GL over the
// software rasteriser, the clock moved by one frame step per pass): the cost of one whole pass
// of the frame loop (events, update, drawing, the GPU finishing its frames in flight) at the
// title screen's frame 100 and at its frame 3,000. A screen that does not change must cost the
// same at both: the counters median_vs_frame_100 and fast_vs_frame_100 of the second are the
// ratios of the medians and of the fastest tenths, and a slow growth (a queue or a pool that
// only grows) shows as ratios above 1. Frames of the program before the title screen (the
// splash) are not counted.
//
// Most of a frame is the software rasteriser filling pixels on every core, so on a shared
// machine other work stretches single frames: the fastest tenth (fast_ms) is the figure least
// disturbed by it. The CPU column is the main thread's own time: the game's update and the
// engine's draw calls. draws and triangles (per frame, averaged) do not depend on the machine:
// the same figures at both positions mean the same picture work.
//
// Both arguments run in one program, one after the other: the second continues the run of the
// first. The whole run takes the splash plus about 3,200 frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "ProgramInit.h"
#include "Boot.h"
#include "g3d/Engine.h"
#include "gcore/MainEvent.h"
#include "gcore/System.h"
#include "platform/Launcher.h"
#include "pr/TitleScreen.h"

namespace {

constexpr rt::Int EARLY_FRAME = 100;
constexpr rt::Int LATE_FRAME = 3000;
constexpr rt::Int MEASURED = 300;       // frames timed at each position
constexpr rt::Int SPLASH_LIMIT = 5000;  // passes before the title screen must be up

// The program, started once and stepped pass by pass.
class Program {
public:
    static Program& get() {
        static Program p;
        return p;
    }
    // Runs passes until the title screen has shown `frame` frames; false when it never came or
    // the program ended.
    bool reach(rt::Int frame) {
        while (titleFrames < frame)
            if (!pass()) return false;
        return true;
    }
    // One pass of the frame loop.
    bool pass() {
        if (!gcore::System::runMainLoopPass()) return false;
        if (pr::TitleScreen::ME)
            titleFrames++;
        else if (++splashPasses > SPLASH_LIMIT)
            return false;
        return true;
    }
    ~Program() { std::filesystem::remove_all(documents); }

    rt::Int titleFrames = 0;
    rt::Int splashPasses = 0;
    char documents[64] = "/tmp/vevodo-bench-title-XXXXXX";

private:
    Program() {
        if (!mkdtemp(documents)) std::abort();
        char* argv[] = {const_cast<char*>("vevodo"), const_cast<char*>("--headless"),
                        const_cast<char*>("--documents"), documents};
        platform::Launcher::parse(4, argv);
        platform::Launcher::prepare();
        ProgramInit::registerTypes();
        ProgramInit::classInit();
        ProgramInit::initStatics();
        Boot::main();
        // The benchmark runs the passes itself.
        gcore::System::mainLoopEvent->stop();
    }
};

double earlyMedianMs = 0;
double earlyFastMs = 0;

void BM_TitleScreenFrame(benchmark::State& state) {
    Program& program = Program::get();
    rt::Int at = static_cast<rt::Int>(state.range(0));
    if (!program.reach(at)) {
        state.SkipWithError("the title screen never showed, or the program ended");
        return;
    }
    double ms[MEASURED];
    rt::Int n = 0;
    double draws = 0, triangles = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        bool ok = program.pass();
        auto t1 = std::chrono::steady_clock::now();
        if (!ok) {
            state.SkipWithError("the program ended");
            return;
        }
        if (n < MEASURED) ms[n++] = std::chrono::duration<double, std::milli>(t1 - t0).count();
        if (g3d::Engine* e = g3d::Engine::CURRENT) {
            draws += e->drawCalls;
            triangles += e->drawTriangles;
        }
    }
    // Order statistics: frames the machine stalled on must not decide the ratios.
    std::sort(ms, ms + n);
    double median = n > 0 ? ms[n / 2] : 0;
    double fast = n > 0 ? ms[n / 10] : 0;
    state.counters["median_ms"] = median;
    state.counters["fast_ms"] = fast;
    state.counters["title_frame"] = static_cast<double>(at);
    if (n > 0) {
        state.counters["draws"] = draws / n;
        state.counters["triangles"] = triangles / n;
    }
    if (at == EARLY_FRAME) {
        earlyMedianMs = median;
        earlyFastMs = fast;
    } else if (earlyMedianMs > 0 && earlyFastMs > 0) {
        state.counters["median_vs_frame_100"] = median / earlyMedianMs;
        state.counters["fast_vs_frame_100"] = fast / earlyFastMs;
    }
}
BENCHMARK(BM_TitleScreenFrame)
    ->Arg(EARLY_FRAME)
    ->Arg(LATE_FRAME)
    ->Iterations(MEASURED)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
