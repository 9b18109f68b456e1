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
    // One frame of `seconds`.
    static void frame(rt::Float seconds) {
        rt::Clock::advance(seconds);
        Timer::update();
    }
};

}  // namespace

TEST_F(gcore_Timer, InitialSettingsSmoothAndRejectLongFrames) {
    EXPECT_DOUBLE_EQ(Timer::dt, 1 / 60.0);
    frame(0.6);  // too long: counts as 1/60 and keeps dt
    EXPECT_DOUBLE_EQ(Timer::elapsedTime, 1 / 60.0);
    EXPECT_DOUBLE_EQ(Timer::dt, 1 / 60.0);
    frame(0.016);
    EXPECT_NEAR(Timer::dt, 0.016 + 0.95 * (1 / 60.0 - 0.016), 1e-12);
    EXPECT_EQ(Timer::frameCount, 2);
}

TEST_F(gcore_Timer, TheGamesSettingsGiveTheRawFrameTime) {
    Timer::smoothFactor = 0;
    Timer::maxDeltaTime = 0.1;
    struct Case {
        rt::Float frame;
        rt::Float dt;
    };
    // A frame of exactly maxDeltaTime repeats the previous dt.
    for (Case c : {Case{0.02, 0.02}, Case{0.03, 0.03}, Case{0.1, 0.03}, Case{0.25, 0.03}, Case{0.01, 0.01}}) {
        frame(c.frame);
        EXPECT_NEAR(Timer::dt, c.dt, 1e-9) << c.frame;
    }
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
