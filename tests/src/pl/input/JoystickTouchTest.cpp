#include "pl/input/JoystickTouch.h"

#include <cmath>

#include <gtest/gtest.h>

#include "g2d/Interactive.h"
#include "gcore/SceneEvents.h"
#include "src/SaveDirFixture.h"
#include "src/pl/TouchScene.h"
#include "tool/LogUtils.h"

using pl::input::JoystickTouch;

namespace {

// A joystick on a round area of radius 50 at (100, 400) of a live scene.
struct Stick : fixture::TouchScene {
    g2d::Interactive* hit = area(100, 400, 100, 100, true);
    JoystickTouch* j = new JoystickTouch(hit);
    std::string at() const {
        char s[64];
        std::snprintf(s, sizeof s, "%.3f,%.3f", j->coords.x + 0.0, j->coords.y + 0.0);
        return s;
    }
};

}  // namespace

TEST(pl_input_JoystickTouch, TheStickIsNormalisedToTheUnitDiscWithYUp) {
    Stick f;
    struct Case {
        rt::Float x, y;
        const char* coords;
    };
    const Case cases[] = {
        {50, 50, "0.000,0.000"},      // centre
        {100, 50, "1.000,0.000"},     // right edge
        {50, 0, "0.000,1.000"},       // top edge: up is positive
        {75, 75, "0.500,-0.500"},     // inside: scaled by the radius
        {-950, -950, "-0.707,0.707"}, // far to the upper left: onto the rim
        {50, 300, "0.000,-1.000"},    // far below
    };
    for (const Case& c : cases) {
        f.j->moveTo(c.x, c.y);
        EXPECT_EQ(f.at(), c.coords) << c.x << "," << c.y;
    }
}

TEST(pl_input_JoystickTouch, OneFingerDragsTheStickUntilItLifts) {
    Stick f;
    EXPECT_EQ(f.at(), "0.000,0.000");
    f.down(175, 450, 4);  // 25 right of the centre (150, 450)
    f.deliver();
    EXPECT_EQ(f.at(), "0.500,0.000");
    EXPECT_EQ(f.j->dragId, 4);
    ASSERT_NE(f.events->currentDrag, nullptr);

    // Anywhere on the screen the same finger moves the stick, projected onto the rim.
    f.move(150, 300, 4);
    f.deliver();
    EXPECT_EQ(f.at(), "0.000,1.000");
    // Another finger's events leave it where it is, its release included.
    f.down(600, 100, 5);
    f.move(650, 150, 5);
    f.up(650, 150, 5);
    f.deliver();
    EXPECT_EQ(f.at(), "0.000,1.000");
    ASSERT_NE(f.events->currentDrag, nullptr);

    f.up(150, 300, 4);
    f.deliver();
    EXPECT_EQ(f.at(), "0.000,0.000");
    EXPECT_EQ(f.events->currentDrag, nullptr);
    // After the lift, moves outside the area reach the stick no more.
    f.move(100, 100, 4);
    f.deliver();
    EXPECT_EQ(f.at(), "0.000,0.000");
}

namespace {
class pl_input_JoystickTouchLog : public fixture::SaveDir {};
}  // namespace

TEST_F(pl_input_JoystickTouchLog, WarnsWhenTheAreaIsNotACircle) {
    fixture::TouchScene scene;
    struct Case {
        rt::Float w, h;
        bool ellipse;
        const char* warning;  // none for a circle
    };
    const Case cases[] = {
        {80, 80, true, nullptr},
        {80, 60, true, "WARNING JoystickTouch is meant to be used with a circular interactive (elliptic with same "
                       "height and width)."},
        {80, 80, false, "WARNING JoystickTouch is meant to be bound to an elliptic interactive. It has not been "
                        "tested with custom colliders or rectangle interactives."},
    };
    for (const Case& c : cases) {
        rt::String before = tool::LogUtils::get();
        new JoystickTouch(scene.area(0, 0, c.w, c.h, c.ellipse));
        rt::String added = tool::LogUtils::get().substring(before.length());
        if (c.warning)
            EXPECT_NE(added.indexOf(rt::String::fromUtf8(c.warning)), -1) << added.toStdString();
        else
            EXPECT_EQ(added.length(), 0) << added.toStdString();
    }
}
