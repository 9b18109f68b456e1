#include "gcore/Timer.h"

#include <gtest/gtest.h>

#include "rt/Clock.h"

namespace {

using gcore::Timer;

// Frames measured on the drivable clock, with the game's settings (no smoothing, 0.1 s limit)
// and with the engine's defaults.
TEST(gcore_Timer, FrameTimeIsMeasuredSmoothedAndNeverJumps) {
    struct Case {
        const char* name;
        rt::Float smooth, maxDelta, previousDT, frame;
        rt::Float dt, elapsed;
    };
    Case cases[] = {
        {"raw frame", 0, 0.1, 1.0 / 60, 0.02, 0.02, 0.02},
        {"stall keeps the previous dt", 0, 0.1, 1.0 / 60, 0.15, 1.0 / 60, 1.0 / 60},
        {"exactly the limit is a stall", 0, 0.1, 0.025, 0.1, 0.025, 1.0 / 60},
        {"smoothed", 0.95, 0.5, 0.02, 0.04, 0.04 + 0.95 * (0.02 - 0.04), 0.04},
    };
    for (const Case& c : cases) {
        rt::Clock::setManual(50);
        Timer::wantedFPS = 60;
        Timer::smoothFactor = c.smooth;
        Timer::maxDeltaTime = c.maxDelta;
        Timer::currentDT = c.previousDT;
        Timer::lastTimeStamp = rt::Clock::stamp();
        rt::Clock::advance(c.frame);
        Timer::update();
        EXPECT_NEAR(Timer::dt, c.dt, 1e-12) << c.name;
        EXPECT_NEAR(Timer::elapsedTime, c.elapsed, 1e-12) << c.name;
        EXPECT_DOUBLE_EQ(Timer::lastTimeStamp, 50 + c.frame) << c.name;
    }
    rt::Clock::setReal();
    Timer::smoothFactor = 0.95;
    Timer::maxDeltaTime = 0.5;
}

}  // namespace

TEST(gcore_Timer, EachUpdateCountsOneFrame) {
    rt::Int before = gcore::Timer::frameCount;
    gcore::Timer::update();
    gcore::Timer::update();
    EXPECT_EQ(gcore::Timer::frameCount, before + 2);
}
