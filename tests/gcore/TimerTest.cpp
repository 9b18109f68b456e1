#include "gcore/Timer.h"

#include <gtest/gtest.h>

#include "rt/Clock.h"

using gcore::Timer;

namespace {

class gcore_Timer : public testing::Test {
protected:
    void SetUp() override {
        rt::Clock::setManual(1000.0);
        Timer::wantedFPS = 60;
        Timer::maxDeltaTime = 0.5;
        Timer::smoothFactor = 0.95;
        Timer::frameCount = 0;
        Timer::elapsedTime = 0;
        Timer::reset();
    }
    void TearDown() override {
        rt::Clock::setReal();
        Timer::smoothFactor = 0.95;
        Timer::maxDeltaTime = 0.5;
    }
    // One frame of `seconds`.
    static void frame(rt::Float seconds) {
        rt::Clock::advance(seconds);
        Timer::update();
    }
};

}  // namespace

// Frames measured on the drivable clock, with the game's settings (no smoothing, 0.1 s limit)
// and with the engine's defaults.
TEST_F(gcore_Timer, FrameTimeIsMeasuredSmoothedAndNeverJumps) {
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
        {"engine defaults: a frame of 0.6 s", 0.95, 0.5, 1.0 / 60, 0.6, 1.0 / 60, 1.0 / 60},
        {"engine defaults: 0.016 s", 0.95, 0.5, 1.0 / 60, 0.016, 0.016 + 0.95 * (1.0 / 60 - 0.016), 0.016},
    };
    for (const Case& c : cases) {
        rt::Clock::setManual(50);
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
    EXPECT_EQ(Timer::frameCount, 6);  // every update counts, a stall included
}

TEST_F(gcore_Timer, SkipAndResetMeasureFromNow) {
    frame(0.02);
    rt::Clock::advance(3.0);  // loading
    Timer::skip();
    frame(0.01);
    EXPECT_NEAR(Timer::elapsedTime, 0.01, 1e-9);
    Timer::reset();
    EXPECT_DOUBLE_EQ(Timer::fps(), 60.0);
    EXPECT_DOUBLE_EQ(Timer::dt, 1 / 60.0);
}
