// The goggles overlay: a finger drag becomes an offset (right and up positive), other fingers
// are ignored, and the cancel hint counts only when no drag is under way or just ended.
#include "ui/FlaskGogglesUI.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "g2d/Interactive.h"
#include "gcore/Event.h"
#include "src/ui/ScreenFixture.h"
#include "ui/ControlLabel.h"

namespace {

class ui_FlaskGogglesUI : public uitest::ScreenTest {
protected:
    static gcore::Event* touch(std::int64_t finger, rt::Float x, rt::Float y) {
        return new gcore::Event(gcore::EventKind::EPush, x, y, finger);
    }
    static ui::ControlLabel* hint(ui::FlaskGogglesUI* g) {
        return dynamic_cast<ui::ControlLabel*>(g->fControlLabel->children->get(0));
    }
};

}  // namespace

TEST_F(ui_FlaskGogglesUI, ADragGivesTheOffsetOfItsOwnFingerOnly) {
    ui::FlaskGogglesUI* g = ui::FlaskGogglesUI::create();
    EXPECT_EQ(g->touchArea->width, 1200);
    EXPECT_EQ(g->touchArea->height, 600);
    g2d::Interactive* a = g->touchArea;
    a->onPush(touch(3, 100, 100));
    EXPECT_EQ(g->moveX, 0);
    EXPECT_FALSE(g->isDragging()) << "a push alone is no drag";
    a->onPush(touch(4, 500, 500));  // a second finger
    a->onMove(touch(3, 60, 40));
    EXPECT_EQ(g->moveX, -40) << "left is negative";
    EXPECT_EQ(g->moveY, 60) << "up is positive";
    EXPECT_TRUE(g->isDragging());
    a->onMove(touch(4, 900, 900));
    a->onRelease(touch(4, 900, 900));
    EXPECT_EQ(g->moveX, -40) << "the second finger is ignored";
    a->onRelease(touch(3, 60, 40));
    EXPECT_EQ(g->moveX, 0);
    EXPECT_EQ(g->moveY, 0);
    EXPECT_EQ(g->fingerId, -1);
    // A new finger can start the next drag.
    a->onPush(touch(4, 10, 10));
    a->onMove(touch(4, 30, 10));
    EXPECT_EQ(g->moveX, 20);
}

TEST_F(ui_FlaskGogglesUI, TheCancelHintCountsOnlyAwayFromADrag) {
    ui::FlaskGogglesUI* g = ui::FlaskGogglesUI::create();
    ui::ControlLabel* cancel = hint(g);
    ASSERT_NE(cancel, nullptr);
    g2d::Interactive* a = g->touchArea;
    a->onPush(touch(1, 100, 100));
    a->onMove(touch(1, 120, 100));
    cancel->onRelease(nullptr);
    EXPECT_FALSE(g->cancelIsPressed) << "during a drag";
    a->onRelease(touch(1, 120, 100));
    frames(3);
    cancel->onRelease(nullptr);
    EXPECT_FALSE(g->cancelIsPressed) << "just after a drag";
    frames(6);
    cancel->onRelease(nullptr);
    EXPECT_TRUE(g->cancelIsPressed) << "0.1 s after the drag";
}
