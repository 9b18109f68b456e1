#include "tool/FPoint.h"

#include <gtest/gtest.h>

#include "src/SaveBlobFixture.h"
#include "tool/CPoint.h"

TEST(tool_FPoint, NormalizeScalesToOneAndLeavesZeroAlone) {
    tool::FPoint p(3, 4);
    EXPECT_EQ(p.magnitude(), 5);
    EXPECT_EQ(p.normalize(), &p);
    EXPECT_DOUBLE_EQ(p.x, 0.6);
    EXPECT_DOUBLE_EQ(p.y, 0.8);

    tool::FPoint z(0, 0);
    EXPECT_EQ(z.normalize(), &z);
    EXPECT_EQ(z.x, 0);
    EXPECT_EQ(z.y, 0);

    tool::FPoint q(2, -1);
    q.scale(3);
    EXPECT_EQ(q.dot(&p), 6 * 0.6 - 3 * 0.8);
}

TEST(tool_FPoint, SavesItsCoordinatesAsFloats) {
    fixture::useGameClasses();
    tool::FPoint* back = fixture::roundTrip(new tool::FPoint(1.25, -0.1));
    EXPECT_EQ(back->x, 1.25);
    EXPECT_FLOAT_EQ(back->y, -0.1f);
}

TEST(tool_CPoint, CloneIsIndependent) {
    tool::CPoint a(3, 7);
    tool::CPoint* b = a.clone();
    b->cx = 9;
    EXPECT_EQ(a.cx, 3);
    EXPECT_EQ(b->cy, 7);
}
