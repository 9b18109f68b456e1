#include "pl/TouchController.h"

#include <gtest/gtest.h>

#include <string>

#include "Main.h"
#include "g2d/Interactive.h"
#include "g2d/col/Point.h"
#include "gcore/Pad.h"
#include "pl/input/ButtonTouch.h"
#include "pl/input/JoystickTouch.h"
#include "rt/Array.h"
#include "rt/Error.h"
#include "rt/Map.h"
#include "src/pl/TouchScene.h"
#include "support/VirtualPads.h"

using pl::TouchController;
using TC = pl::TouchController;

namespace {

// The one-letter state of a key: P pressed, D down, M moved, R released, - not bound.
char state(rt::Int key) {
    if (TC::isPressed(key)) return 'P';
    if (TC::isDown(key)) return 'D';
    if (TC::isMoved(key)) return 'M';
    if (TC::isReleased(key)) return 'R';
    return '-';
}

std::string states(std::initializer_list<rt::Int> keys) {
    std::string s;
    for (rt::Int k : keys) s += state(k);
    return s;
}

// A scene with the jump button (key 0, no delay) at (600, 400), the dodge button (key 1, swipe,
// delay 0.25 s) at (700, 300), both 80 x 80, and the joystick (radius 50) at (100, 400), its
// centre at (150, 450).
struct Hud : fixture::TouchScene {
    g2d::Interactive* jump = area(600, 400, 80, 80);
    g2d::Interactive* dodge = area(700, 300, 80, 80);
    g2d::Interactive* stick = area(100, 400, 100, 100, true);
    Hud() {
        TC::bindButton(0, jump, std::nullopt, -1);
        TC::bindButton(1, dodge, true, 0.25);
        TC::bindJoystick(stick);
    }
};

}  // namespace

TEST(pl_TouchController, KeysNeverBoundAnswerFalse) {
    fixture::TouchScene f;
    for (rt::Int key : {0, 1, 17, 22, 99, -1}) {
        EXPECT_FALSE(TC::isPressed(key));
        EXPECT_FALSE(TC::isDown(key));
        EXPECT_FALSE(TC::isMoved(key));
        EXPECT_FALSE(TC::isReleased(key));
        EXPECT_FALSE(TC::isButtonActive(key));
        EXPECT_FALSE(TC::rawJoystickIsPressed(key));
        EXPECT_FALSE(TC::checkJoystickStatus(key));
        EXPECT_FALSE(TC::checkJoystickRawStatus(key));
        EXPECT_EQ(TC::movedHDirectionButton(key), 0);
        TC::forceButtonReset(key);
    }
    f.frame();
    EXPECT_FALSE(TC::isReleased(0));
    EXPECT_TRUE(TC::get_hasActiveTouch());
    EXPECT_FALSE(TC::get_hasAnyActiveButton());
}

TEST(pl_TouchController, ActionsMapToTouchKeys) {
    const rt::Int keys[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 21, 17, 20, 18};
    for (rt::Int a = 0; a <= 13; a++) EXPECT_EQ(TC::getTouchMapping(a), keys[a]) << a;
    EXPECT_EQ(TC::getTouchMapping(16), 22);
    EXPECT_EQ(TC::getTouchMapping(28), 4);
    for (rt::Int a : {14, 15, 17, 20, 27, 29, -1, 100}) EXPECT_EQ(TC::getTouchMapping(a), std::nullopt) << a;
}

TEST(pl_TouchController, BindingNamesTheAreasAndRefusesTakenKeys) {
    fixture::TouchScene f;
    auto* a = f.area(0, 0, 10, 10);
    TC::bindButton(3, a, std::nullopt, 0);
    EXPECT_EQ(a->name.toStdString(), "Touch(3)");
    EXPECT_TRUE(TC::isReleased(3));
    ASSERT_NE(TC::swipeDir->get(3), nullptr);
    EXPECT_FALSE(TC::buttons->get(3)->isSwipe);
    try {
        TC::bindButton(3, f.area(0, 0, 10, 10), std::nullopt, 0);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message().toStdString(), "Touch key 3 is already mapped to a button");
    }
    // A direction key bound as a button: the joystick is bound, the keys before 20 too.
    TC::bindButton(20, f.area(0, 0, 10, 10), std::nullopt, 0);
    auto* s = f.area(0, 0, 50, 50, true);
    try {
        TC::bindJoystick(s);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message().toStdString(), "Joystick emulated-key 20 is already mapped to a button");
    }
    EXPECT_EQ(s->name.toStdString(), "Touch(JOYSTICK)");
    ASSERT_NE(TC::joystick, nullptr);
    EXPECT_TRUE(TC::rawVirtualPadState->exists(18));
    EXPECT_FALSE(TC::rawVirtualPadState->exists(21));
    try {
        TC::bindJoystick(f.area(0, 0, 50, 50, true));
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message().toStdString(), "Touch joystick is already bound");
    }

    TC::clearBindings();
    EXPECT_EQ(TC::frameState->size() + TC::rawVirtualPadState->size() + TC::swipeDir->size() + TC::buttons->size(), 0);
    EXPECT_EQ(TC::joystick, nullptr);
    EXPECT_FALSE(TC::isReleased(3));
}

TEST(pl_TouchController, AButtonWithoutDelayIsPressedThenDownThenReleased) {
    Hud f;
    f.frame();
    EXPECT_EQ(states({0, 1, 17, 18, 20, 21}), "RRRRRR");
    f.down(620, 420);
    f.frame();
    EXPECT_EQ(state(0), 'P');
    EXPECT_TRUE(TC::isDown(0));
    EXPECT_TRUE(TC::get_hasAnyActiveButton());
    f.frame();
    EXPECT_EQ(state(0), 'D');
    f.frame();
    EXPECT_EQ(state(0), 'D');
    f.up(620, 420);
    f.frame();
    EXPECT_EQ(state(0), 'R');
    EXPECT_FALSE(TC::get_hasAnyActiveButton());
    f.frame();
    EXPECT_EQ(state(0), 'R');
}

TEST(pl_TouchController, ATapShorterThanTheDelayGivesOnePressedFrameAfterTheLift) {
    Hud f;
    f.down(720, 320);
    f.frame(0.05);
    EXPECT_EQ(state(1), 'R');  // held less than the delay: not yet a press
    f.up(720, 320);
    f.frame(0.05);
    EXPECT_EQ(state(1), 'P');
    f.frame();
    EXPECT_EQ(state(1), 'R');
    EXPECT_FALSE(TC::buttons->get(1)->pressed);
    f.frame();
    EXPECT_EQ(state(1), 'R');

    // Held past the delay: pressed from then on, up at the first frame after the lift.
    f.down(720, 320);
    f.frame();  // the push arrives at the start of this frame
    EXPECT_EQ(state(1), 'R');
    f.frame(0.2);
    EXPECT_EQ(state(1), 'R');
    f.frame(0.1);
    EXPECT_EQ(state(1), 'P');
    f.frame();
    EXPECT_EQ(state(1), 'D');
    f.up(720, 320);
    f.frame();
    EXPECT_EQ(state(1), 'R');
}

TEST(pl_TouchController, ASwipeOnTheDodgeKeyReleasesEverythingElse) {
    // Finger moves from (720, 340): the dodge key's swipe direction on x (y is up-positive).
    struct Case {
        float dx, dy;
        bool swiped;
        rt::Int h;
    };
    const Case cases[] = {
        {9, 0, false, 0},    // under the swipe distance
        {10, 0, true, 0},    // exactly the distance: a swipe of no direction
        {11, 0, true, 1},
        {-15, 4, true, -1},
        {0, 12, true, 0},    // vertical only (down on screen)
    };
    for (const Case& c : cases) {
        Hud f;
        f.down(620, 420, 1);  // jump held by another finger
        f.frame();
        f.down(720, 340, 2);
        f.frame();
        EXPECT_EQ(states({0, 1}), "DR");  // the dodge press waits for its delay
        f.move(720 + c.dx, 340 + c.dy, 2);
        f.frame();
        if (!c.swiped) {
            EXPECT_EQ(states({0, 1}), "DR") << c.dx;
            continue;
        }
        EXPECT_EQ(states({0, 1, 17, 18, 20, 21}), "RMRRRR") << c.dx << "," << c.dy;
        EXPECT_EQ(TC::movedHDirectionButton(1), c.h) << c.dx;
        EXPECT_FALSE(TC::buttons->get(0)->pressed);  // the other button is freed
        EXPECT_TRUE(TC::buttons->get(1)->pressed);   // the swiping finger keeps its own
        // Still beyond the distance: the key stays swiped.
        f.frame();
        EXPECT_EQ(state(1), 'M');
        // Lifted: up at the next frame.
        f.up(720 + c.dx, 340 + c.dy, 2);
        f.frame();
        EXPECT_EQ(state(1), 'R');
        EXPECT_FALSE(TC::buttons->get(1)->pressed);
    }
}

TEST(pl_TouchController, TheSwipeDistanceFollowsThePixelScale) {
    Hud f;
    auto* main = new Main();
    main->pixelScale = 2;
    Main::ME = main;
    f.down(720, 340);
    f.frame();
    f.move(735, 340);  // 15: a swipe at scale 1, not at scale 2
    f.frame();
    EXPECT_EQ(state(1), 'R');
    f.move(741, 340);
    f.frame();
    EXPECT_EQ(state(1), 'M');
    EXPECT_EQ(TC::movedHDirectionButton(1), 1);
    Main::ME = nullptr;
}

TEST(pl_TouchController, TheStickGivesDirectionKeysFineAndCoarse) {
    Hud f;
    f.down(175, 450);  // half right
    f.frame();
    EXPECT_EQ(states({17, 18, 20, 21}), "RPRR");
    EXPECT_FALSE(TC::rawJoystickIsPressed(18));
    f.frame();
    EXPECT_EQ(state(18), 'D');
    f.move(190, 450);  // 0.8 right: past the coarse threshold too
    f.frame();
    EXPECT_EQ(state(18), 'D');
    EXPECT_TRUE(TC::rawJoystickIsPressed(18));
    f.frame();
    EXPECT_FALSE(TC::rawJoystickIsPressed(18));  // held: no longer a new press
    f.up(190, 450);
    f.frame();
    EXPECT_EQ(states({17, 18, 20, 21}), "RRRR");

    // Each case: the stick, then which of left, right, down, up are held ('1').
    struct Case {
        rt::Float x, y;
        const char* fine;
        const char* coarse;
    };
    const Case cases[] = {
        {0, -1, "0010", "0010"},      // straight down
        {0.9, -0.1, "0100", "0100"},  // right and slightly down: |x| >= 0.8 kills down
        {0.7, -0.5, "0110", "0000"},  // down-right below the coarse threshold on both axes
        {-0.45, 0.3, "1001", "0000"},
        {0.3, 0.001, "0001", "0000"}, // any upward push is up (no vertical dead zone)
        {0.4, 0, "0000", "0000"},     // the horizontal dead zone is exclusive
        {0, 0, "0000", "0000"},
    };
    for (const Case& c : cases) {
        TC::joystick->coords = {c.x, c.y};
        std::string fine, coarse;
        for (rt::Int k : {17, 18, 20, 21}) {
            fine += TC::checkJoystickStatus(k) ? '1' : '0';
            coarse += TC::checkJoystickRawStatus(k) ? '1' : '0';
        }
        EXPECT_EQ(fine, c.fine) << c.x << "," << c.y;
        EXPECT_EQ(coarse, c.coarse) << c.x << "," << c.y;
    }
}

TEST(pl_TouchController, JoystickReadingsWithDeadZones) {
    fixture::TouchScene f;
    // No joystick: everything reads 0.
    EXPECT_EQ(TC::getJoystickValue(16, false), 0);
    TC::bindJoystick(f.area(0, 0, 100, 100, true));
    TC::joystick->coords = {0.5, -0.3};
    struct Case {
        rt::Int key;
        bool raw;
        std::optional<rt::Float> dz;
        rt::Float expected;
    };
    const Case cases[] = {
        {16, false, std::nullopt, 0.5}, {16, true, std::nullopt, 1},  {17, false, 0.6, 0},
        {18, true, 0.6, 0},             {16, false, -1, 0.5},         {19, false, std::nullopt, -0.3},
        {19, true, std::nullopt, -1},   {19, true, 0.3, 0},           {20, false, std::nullopt, -0.3},
        {21, true, std::nullopt, -1},   {22, false, std::nullopt, 0}, {0, true, std::nullopt, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TC::getJoystickValue(c.key, c.raw, c.dz), c.expected) << c.key << " " << c.raw;
    TC::joystick->coords = {0.85, -0.3};
    EXPECT_EQ(TC::getJoystickValue(20, false), 0);      // too far sideways for down
    EXPECT_DOUBLE_EQ(TC::getJoystickValue(21, false), -0.3);  // up allows |x| up to 1
}

TEST(pl_TouchController, AForcedResetPutsAButtonUpAtOnce) {
    Hud f;
    f.down(620, 420);
    f.down(175, 450, 2);
    f.frame();
    EXPECT_EQ(states({0, 18}), "PP");
    TC::forceButtonReset(0);
    TC::forceButtonReset(18);  // joystick keys are left alone
    EXPECT_EQ(states({0, 18}), "RP");
    EXPECT_FALSE(TC::buttons->get(0)->pressed);
    f.frame();
    EXPECT_EQ(states({0, 18}), "RD");  // the finger still on it no longer counts
}

namespace {

// The controller watch over the real pad registry, with a journal of the touch HUD's switch.
class pl_TouchControllerPads : public testing::Test {
protected:
    void SetUp() override {
        testsupport::resetPads();
        fixture::TouchScene::resetTouch();
        gcore::Pad::wait([](gcore::Pad*) {});
        auto* log = switched;
        TC::onTouchActivated = [log](bool on) { log->push(on); };
    }
    void TearDown() override {
        fixture::TouchScene::resetTouch();
        testsupport::resetPads();
    }
    rt::Array<bool>* switched = new rt::Array<bool>();
};

}  // namespace

TEST_F(pl_TouchControllerPads, ControllersSwitchTheTouchControlsOffAndOn) {
    TC::update();  // the first check only records
    EXPECT_EQ(switched->length(), 0);
    EXPECT_EQ(TC::wasEnabled, true);
    EXPECT_FALSE(TC::get_hasActivePad());

    testsupport::VirtualPad a;
    testsupport::pumpToWindow();
    TC::update();
    ASSERT_EQ(switched->length(), 1);
    EXPECT_FALSE((*switched)[0]);
    EXPECT_EQ(TC::lastKnownControllerCount, 1);
    EXPECT_TRUE(TC::get_hasActivePad());

    testsupport::VirtualPad b;
    testsupport::pumpToWindow();
    TC::update();
    EXPECT_EQ(TC::lastKnownControllerCount, 2);
    EXPECT_EQ(switched->length(), 1);

    a.unplug();
    testsupport::pumpToWindow();
    TC::update();
    EXPECT_EQ(switched->length(), 1);
    b.unplug();
    testsupport::pumpToWindow();
    TC::update();
    ASSERT_EQ(switched->length(), 2);
    EXPECT_TRUE((*switched)[1]);
    EXPECT_EQ(TC::lastKnownControllerCount, 0);

    // Without a touch HUD the watch still keeps count.
    TC::onTouchActivated = nullptr;
    testsupport::VirtualPad c;
    testsupport::pumpToWindow();
    TC::checkInputModeChanges();
    EXPECT_EQ(TC::wasEnabled, false);
}
