#include "pl/input/ButtonTouch.h"

#include <gtest/gtest.h>

#include "g2d/Interactive.h"
#include "g2d/col/Point.h"
#include "rt/Clock.h"
#include "src/pl/TouchScene.h"

using pl::input::ButtonTouch;

namespace {

// A button of hold delay `delay` on a 100 x 80 area at (200, 300) of a live scene.
struct Button : fixture::TouchScene {
    g2d::Interactive* hit = area(200, 300, 100, 80);
    ButtonTouch* b;
    explicit Button(rt::Float delay) : b(new ButtonTouch(hit, delay, false)) {}
    std::string points() const {
        return b->startPoint->toString().toStdString() + " " + b->currentPoint->toString().toStdString();
    }
};

}  // namespace

TEST(pl_input_ButtonTouch, FingersOnTheAreaPlaceTheButtonInSceneSpaceWithYUp) {
    Button f(-1);
    EXPECT_FALSE(f.hit->propagateEvents);  // no delay: its events stop at the button
    f.down(210, 320, 7);
    f.deliver();
    EXPECT_TRUE(f.b->pressed);
    EXPECT_EQ(f.b->fingerId, 7);
    EXPECT_FALSE(f.b->moved);
    EXPECT_EQ(f.points(), "{210,-320} {210,-320}");
    EXPECT_TRUE(f.b->isPressed());
    EXPECT_TRUE(f.b->canRelease());

    // Another finger's move is not this button's.
    f.move(250, 330, 8);
    f.deliver();
    EXPECT_FALSE(f.b->moved);
    f.move(250, 330, 7);
    f.deliver();
    EXPECT_TRUE(f.b->moved);
    EXPECT_EQ(f.points(), "{210,-320} {250,-330}");
    EXPECT_TRUE(f.b->isMoved(40));
    EXPECT_FALSE(f.b->isMoved(40.5));
    EXPECT_TRUE(f.b->isMoved(10));  // on y alone

    // Another finger's lift leaves it; its own lift frees it at once.
    f.up(250, 330, 8);
    f.deliver();
    EXPECT_TRUE(f.b->pressed);
    f.up(250, 330, 7);
    f.deliver();
    EXPECT_FALSE(f.b->pressed);
    EXPECT_EQ(f.b->fingerId, -1);
    EXPECT_EQ(f.points(), "{0,0} {0,0}");
}

TEST(pl_input_ButtonTouch, AMoveOfNoDistanceStillCountsAsMoved) {
    Button f(-1);
    f.b->press(3, std::nullopt, 5, 5);
    EXPECT_FALSE(f.b->isMoved(std::nullopt));
    f.b->move(3, 5, 5);
    EXPECT_TRUE(f.b->isMoved(std::nullopt));
    EXPECT_FALSE(f.b->isMoved(0.5));
    // A new press starts over, and absent coordinates keep the current point.
    f.b->press(4);
    EXPECT_FALSE(f.b->moved);
    EXPECT_EQ(f.points(), "{5,5} {5,5}");
}

TEST(pl_input_ButtonTouch, ASecondFingerTakesThePressedButtonOver) {
    Button f(-1);
    f.down(210, 310, 1);
    f.down(260, 350, 2);
    f.deliver();
    EXPECT_EQ(f.b->fingerId, 2);
    EXPECT_EQ(f.points(), "{260,-350} {260,-350}");
    f.up(210, 310, 1);  // the first finger no longer holds it
    f.deliver();
    EXPECT_TRUE(f.b->pressed);
}

TEST(pl_input_ButtonTouch, AHoldDelaySeparatesATapFromAHold) {
    // Delay 0.25 s. Each case: seconds held, then whether the lift frees it at once; a lift at
    // exactly the delay frees it too.
    struct Case {
        double held;
        bool pressedBeforeLift;
        bool freedByLift;
    };
    const Case cases[] = {{0.125, false, false}, {0.25, true, true}, {0.5, true, true}};
    for (const Case& c : cases) {
        Button f(0.25);
        EXPECT_TRUE(f.hit->propagateEvents);  // a delayed button lets its events go on below
        f.down(210, 310);
        f.deliver();
        rt::Clock::advance(c.held);
        EXPECT_EQ(f.b->isPressed(), c.pressedBeforeLift) << c.held;
        f.up(210, 310);
        f.deliver();
        EXPECT_EQ(!f.b->pressed, c.freedByLift) << c.held;
        if (!c.freedByLift) {
            // Lifted early: pressed, waiting for release, and reported pressed from now on.
            EXPECT_TRUE(f.b->needRelease);
            EXPECT_TRUE(f.b->isPressed());
            EXPECT_TRUE(f.b->canRelease());
            // A release with no finger is the controller's: it frees a waiting button.
            f.b->release();
            EXPECT_FALSE(f.b->pressed);
            EXPECT_FALSE(f.b->needRelease);
        }
    }
}

TEST(pl_input_ButtonTouch, AReleaseWithoutAFingerOnlyFreesAWaitingButton) {
    struct Case {
        rt::Float delay;
        bool skipDelay;
    };
    for (Case c : {Case{-1, false}, Case{0, false}, Case{0.5, false}, Case{0.5, true}}) {
        Button f(c.delay);
        f.b->press(1, c.skipDelay, 0, 0);
        f.b->release();
        EXPECT_TRUE(f.b->pressed) << c.delay;
        EXPECT_EQ(f.b->fingerId, 1);
    }
    // Delay 0: the press counts at once and may be lifted at once.
    Button zero(0);
    EXPECT_TRUE(zero.hit->propagateEvents);
    zero.b->press(1, std::nullopt, 0, 0);
    EXPECT_TRUE(zero.b->isPressed());
    EXPECT_TRUE(zero.b->canRelease());
    zero.b->release(1);
    EXPECT_FALSE(zero.b->pressed);
    // Skipping the delay lets a lift count at once, though the press still waits for it.
    Button skip(0.5);
    skip.b->press(1, true, 0, 0);
    EXPECT_FALSE(skip.b->isPressed());
    rt::Clock::advance(0.01);
    EXPECT_TRUE(skip.b->canRelease());
    skip.b->release(1);
    EXPECT_FALSE(skip.b->pressed);
    EXPECT_FALSE(skip.b->needRelease);
}

TEST(pl_input_ButtonTouch, DescribesItselfAndItsArea) {
    Button f(0.25);
    f.hit->name = u"Touch(1)";
    rt::Clock::setManual(12.5);
    f.b->press(9, std::nullopt, 1.5, -2);
    EXPECT_EQ(f.b->toString().toStdString(),
              "ButtonTouch { fingerId: 9, [ startPoint: {1.5,-2}, currentPoint: {1.5,-2} ], pressed: true, moved: false, "
              "needRelease: false, delay: 0.25, lastPushTime: 12.5, minimumReleaseTime: 12.75 } bound to Touch(1)");
    f.b->interactive = nullptr;
    EXPECT_NE(f.b->toString().indexOf(u" bound to NULL"), -1);
}
