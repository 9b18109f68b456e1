#include <gtest/gtest.h>

#include "gcore/BitmapData.h"
#include "gcore/Cursor.h"
#include "gcore/CustomCursor.h"
#include "gcore/System.h"
#include "gcore/Timer.h"

using gcore::Cursor;
using gcore::System;

TEST(gcore_System_Cursor, NativeCursorStateFollowsTheRequests) {
    System::setNativeCursor(Cursor::Default());
    System::setNativeCursor(Cursor::Hide());
    EXPECT_FALSE(System::cursorVisible);
    System::setNativeCursor(Cursor::Hide());  // unchanged: nothing happens
    EXPECT_FALSE(System::cursorVisible);
    System::setNativeCursor(Cursor::Button());
    EXPECT_TRUE(System::cursorVisible);
    EXPECT_TRUE(System::currentNativeCursor == Cursor::Button());

    auto* frames = rt::Array<gcore::BitmapData*>::of({new gcore::BitmapData(4, 4), new gcore::BitmapData(4, 4),
                                                       new gcore::BitmapData(4, 4)});
    auto* cc = new gcore::CustomCursor(frames, 10, 1, 1);
    System::setNativeCursor(Cursor::Custom(cc));
    EXPECT_EQ(System::currentCustomCursor, cc);  // animated: several frames
    ASSERT_NE(cc->alloc, nullptr);
    EXPECT_EQ(cc->alloc->length(), 3);  // one native cursor (or none without a display) per frame
    gcore::Timer::elapsedTime = 0.25;
    System::updateCursor();
    EXPECT_EQ(cc->frameIndex, 2);

    auto* still = new gcore::CustomCursor(rt::Array<gcore::BitmapData*>::of({new gcore::BitmapData(4, 4)}), 10, 0, 0);
    System::setNativeCursor(Cursor::Custom(still));
    EXPECT_EQ(System::currentCustomCursor, nullptr);
    EXPECT_FALSE(Cursor::Custom(still) == Cursor::Custom(cc));
    System::setNativeCursor(Cursor::Default());
}
