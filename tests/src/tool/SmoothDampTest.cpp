#include "tool/SmoothDamp.h"

#include <gtest/gtest.h>

#include <cmath>

// From rest, a minute of steps at 60 a second closes in on the target without ever passing it,
// and settles there.
TEST(tool_SmoothDamp, ApproachesTheTargetWithoutPassingIt) {
    struct Case {
        rt::Float from, to;
    };
    for (Case c : {Case{0, 10}, Case{10, -4}}) {
        rt::Float v = 0;
        rt::Float x = c.from;
        rt::Float dist = std::fabs(c.to - c.from);
        for (int i = 0; i < 3600; i++) {
            x = tool::SmoothDamp::update(x, c.to, v, 0.3, 1000, 1.0 / 60);
            rt::Float d = std::fabs(c.to - x);
            ASSERT_LE(d, dist + 1e-12) << "step " << i << " went away from the target";
            ASSERT_EQ(c.to > c.from ? x <= c.to : x >= c.to, true) << "step " << i << " passed the target";
            dist = d;
        }
        EXPECT_NEAR(x, c.to, 1e-6);
        EXPECT_NEAR(v, 0, 1e-6);
    }
    rt::Float v = 0;
    rt::Float first = tool::SmoothDamp::update(0, 10, v, 0.3, 1000, 1.0 / 60);
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 10);
    EXPECT_GT(v, 0);
}

// A step that would carry the value past the target lands on it exactly, with no speed left.
TEST(tool_SmoothDamp, AStepPastTheTargetStopsOnIt) {
    rt::Float v = 500;
    EXPECT_EQ(tool::SmoothDamp::update(9.9, 10, v, 0.3, 1000, 1.0 / 60), 10);
    EXPECT_EQ(v, 0);
    v = -500;
    EXPECT_EQ(tool::SmoothDamp::update(-9.9, -10, v, 0.3, 1000, 1.0 / 60), -10);
    EXPECT_EQ(v, 0);
}

TEST(tool_SmoothDamp, LimitsAndDegenerateSteps) {
    // maxSpeed caps the distance the spring pulls over: far targets are approached as if they
    // were maxSpeed x smoothTime away.
    rt::Float vFar = 0, vNear = 0;
    rt::Float far = tool::SmoothDamp::update(0, 1000, vFar, 0.5, 2, 0.1);
    rt::Float near = tool::SmoothDamp::update(0, 1, vNear, 0.5, 2, 0.1);
    EXPECT_DOUBLE_EQ(far, near);
    EXPECT_DOUBLE_EQ(vFar, vNear);
    // A zero smooth time is taken as 0.0001: the value all but jumps to the target.
    rt::Float v = 0;
    rt::Float x = tool::SmoothDamp::update(0, 3, v, 0, 1e9, 1.0 / 60);
    EXPECT_NEAR(x, 3, 1e-3);
    EXPECT_LT(x, 3);
    // At the target with a step of 0 the speed is 0 / 0.
    v = 0;
    EXPECT_EQ(tool::SmoothDamp::update(5, 5, v, 0.3, 10, 0), 5);
    EXPECT_TRUE(std::isnan(v));
    v = 0;
    EXPECT_TRUE(std::isnan(tool::SmoothDamp::update(0, 5, v, std::nan(""), 10, 0.1)));
}
