#include "tool/FrameProfiler.h"

#include <gtest/gtest.h>

#include "rt/Clock.h"
#include "rt/Error.h"

namespace {

// Run time and whole frame time of record k, in 1/4000 s.
rt::Int runOf(tool::FrameProfiler* p, rt::Int k) { return p->frames->get(k * 4) | (p->frames->get(k * 4 + 1) << 8); }
rt::Int frameOf(tool::FrameProfiler* p, rt::Int k) {
    return p->frames->get(k * 4 + 2) | (p->frames->get(k * 4 + 3) << 8);
}

class tool_FrameProfiler : public testing::Test {
protected:
    void SetUp() override { rt::Clock::setManual(10); }
    void TearDown() override { rt::Clock::setReal(); }
};

}  // namespace

TEST_F(tool_FrameProfiler, RecordsRunAndFrameTimesInQuarterMilliseconds) {
    auto* p = new tool::FrameProfiler();
    p->afterPresent();  // the first pass only starts the clock
    EXPECT_EQ(p->index, 0);
    EXPECT_EQ(p->last, 10);
    struct Case {
        rt::Float run;    // seconds before the present
        rt::Float total;  // seconds from present to present
        rt::Int runUnits;
        rt::Int frameUnits;
    };
    // Binary fractions of a second, so that clock differences are exact; units are truncated.
    const Case cases[] = {
        {1 / 256.0, 1 / 64.0, 15, 62},
        {1 / 128.0, 1 / 32.0, 31, 125},
        {20.0, 30.0, 65535, 65535},  // clamped to 16 bits
    };
    for (rt::Int k = 0; k < 3; k++) {
        const Case& c = cases[k];
        rt::Clock::advance(c.run);
        EXPECT_NEAR(p->beforePresent(), c.run, 1e-9);
        rt::Clock::advance(c.total - c.run);
        p->afterPresent();
        EXPECT_EQ(runOf(p, k), c.runUnits) << k;
        EXPECT_EQ(frameOf(p, k), c.frameUnits) << k;
        EXPECT_EQ(p->lastRun, -1);
    }
    EXPECT_EQ(p->index, 3);
    // A pass without a frame body (a forced frame) records no run time.
    rt::Clock::advance(3 / 512.0);
    p->afterPresent();
    EXPECT_EQ(runOf(p, 3), 0);
    EXPECT_EQ(frameOf(p, 3), 23);
}

TEST_F(tool_FrameProfiler, TwoMarksWithoutAPresentBetweenFail) {
    auto* p = new tool::FrameProfiler();
    EXPECT_EQ(p->beforePresent(), -1);  // nothing measured yet: answers `last`
    EXPECT_EQ(p->beforePresent(), -1);  // and nothing to refuse
    p->afterPresent();
    p->beforePresent();
    EXPECT_THROW(p->beforePresent(), rt::Error);
    p->reset();
    EXPECT_EQ(p->index, 0);
    EXPECT_EQ(p->last, -1);
    EXPECT_EQ(p->lastRun, -1);
}

TEST_F(tool_FrameProfiler, RecordsWrapAroundAfterTheLastSlot) {
    auto* p = new tool::FrameProfiler();
    p->afterPresent();
    for (rt::Int k = 0; k < p->length + 1; k++) {
        rt::Clock::advance(k == p->length ? 1 / 1024.0 : 1 / 512.0);
        p->afterPresent();
    }
    EXPECT_EQ(p->index, p->length + 1);
    EXPECT_EQ(frameOf(p, 0), 3);  // the 1801st frame overwrote the first
    EXPECT_EQ(frameOf(p, 1), 7);
}
