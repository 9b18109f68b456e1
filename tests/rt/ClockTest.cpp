#include "rt/Clock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cmath>

#include "rt/Date.h"

namespace {

// The clock is process-wide: every test leaves it real and unpinned.
class rt_Clock : public testing::Test {
protected:
    void TearDown() override {
        rt::Clock::setReal();
        rt::Clock::clearWallOverride();
    }
};

void sleepMs(long ms) {
    timespec t{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0) {
    }
}

}  // namespace

TEST_F(rt_Clock, ManualTimeMovesOnlyByAdvance) {
    rt::Clock::setManual(10.0);
    EXPECT_TRUE(rt::Clock::isManual());
    EXPECT_EQ(rt::Clock::stamp(), 10.0);
    sleepMs(15);
    EXPECT_EQ(rt::Clock::stamp(), 10.0) << "real time leaked into manual mode";

    // Quarter seconds are exact in binary: any drift would show.
    for (int i = 0; i < 400; i++) rt::Clock::advance(0.25);
    EXPECT_EQ(rt::Clock::stamp(), 110.0);
    rt::Clock::advance(-10.0);
    EXPECT_EQ(rt::Clock::stamp(), 100.0);

    // A scripted run restarts from its own start, whatever the previous run left.
    rt::Clock::setManual(0.0);
    EXPECT_EQ(rt::Clock::stamp(), 0.0);
}

TEST_F(rt_Clock, SameScriptGivesSameStamps) {
    // The frame loop of a headless run: two runs must read identical times at every frame.
    auto run = [](rt::Float* out) {
        rt::Clock::setManual(3.0);
        for (int frame = 0; frame < 120; frame++) {
            out[frame] = rt::Clock::stamp();
            rt::Clock::advance(1.0 / 60.0);
        }
    };
    rt::Float first[120];
    rt::Float second[120];
    run(first);
    sleepMs(5);
    run(second);
    for (int i = 0; i < 120; i++) ASSERT_EQ(first[i], second[i]) << "frame " << i;
    EXPECT_NEAR(first[119], 3.0 + 119.0 / 60.0, 1e-9);
}

TEST_F(rt_Clock, RealModeIsMonotonicAndFollowsTime) {
    rt::Clock::advance(1000.0);  // ignored outside manual mode
    rt::Float prev = rt::Clock::stamp();
    for (int i = 0; i < 10000; i++) {
        rt::Float now = rt::Clock::stamp();
        ASSERT_GE(now, prev);
        prev = now;
    }
    rt::Float before = rt::Clock::stamp();
    sleepMs(20);
    EXPECT_GE(rt::Clock::stamp() - before, 0.019);
}

TEST_F(rt_Clock, SetRealLeavesManualTime) {
    rt::Clock::setManual(-5.0);
    rt::Clock::setReal();
    EXPECT_FALSE(rt::Clock::isManual());
    rt::Float lo = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    rt::Float s = rt::Clock::stamp();
    rt::Float hi = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    EXPECT_GE(s, lo);
    EXPECT_LE(s, hi);
}

TEST_F(rt_Clock, WallClockCanBePinned) {
    rt::Clock::setManual(0.0);
    rt::Clock::setWallOverride(1719835200000.0);
    rt::Clock::advance(3600.0);
    EXPECT_EQ(rt::Clock::nowMs(), 1719835200000.0) << "a pinned wall clock does not advance";
    EXPECT_EQ(rt::Date::now().getTime(), 1719835200000.0);

    rt::Clock::clearWallOverride();
    rt::Float lo = static_cast<rt::Float>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    rt::Float ms = rt::Clock::nowMs();
    EXPECT_GE(ms, lo);
    EXPECT_LE(ms, lo + 5000.0);
    EXPECT_EQ(ms, std::floor(ms)) << "whole milliseconds";
}
