#include <gtest/gtest.h>

#include <cmath>

#include "../HelpersFixture.h"
#include "tool/mv/MvFly.h"

TEST(tool_mv_MvFly, StepsTowardTheTargetAndReportsArrivalWithin8Pixels) {
    fixture::HelperLevel w;
    Entity* e = w.entity(5, 5);
    auto* fly = tool::mv::MvFly::create(e);
    rt::Float px = (e->cx + e->xr) * 24, py = (e->cy + e->yr) * 24 - e->hei * 0.5;
    rt::Int reached = 0;
    fly->onTargetReached = [&reached] { reached++; };

    fly->gotoPixel(px + 8, py, true);  // exactly 8 pixels: still moves
    fly->speed = 0.5;
    fly->update();
    EXPECT_NEAR(e->dx, 0.5, 1e-12);
    EXPECT_EQ(reached, 0);

    e->dx = 0;
    fly->gotoPixel(px + 7.9, py, true);
    fly->update();
    fly->update();
    EXPECT_EQ(reached, 2) << "called every step while near, the target kept";
    EXPECT_EQ(e->dx, 0);
    EXPECT_TRUE(fly->hasTarget());

    // goto always selects the accelerating mode.
    tool::CPoint* cell = fly->target;
    fly->goto_(5, 10);
    EXPECT_FALSE(fly->linear);
    EXPECT_EQ(fly->target, cell) << "the target point is reused";
    EXPECT_EQ(cell->cy, 10);
    fly->update();
    EXPECT_GT(e->dy, 0);
    EXPECT_LT(e->dy, 0.04 + 1e-12);
    fly->stop();
    EXPECT_FALSE(fly->hasTarget());
}
