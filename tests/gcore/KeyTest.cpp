#include "gcore/Key.h"

#include <gtest/gtest.h>

#include "gcore/Event.h"
#include "gcore/Timer.h"
#include "gcore/Window.h"
#include "rt/Array.h"
#include "sdl/Event.h"

using gcore::Key;
using gcore::Timer;
using gcore::Window;

namespace {

constexpr rt::Int NO_CHAR = 1 << 30;

class gcore_Key : public testing::Test {
protected:
    void SetUp() override {
        Window::inst = Window::detached(800, 600);
        Window::initChars();
        Key::ALLOW_KEY_REPEAT = false;
        Timer::frameCount = 0;
        Key::initialize();
    }
    void TearDown() override {
        Key::dispose();
        Window::inst = nullptr;
    }
    // Native events arrive in the pump, then the frame's timer update counts the frame.
    static void pump(std::initializer_list<std::pair<rt::Int, rt::Int>> events) {
        for (auto [type, code] : events) {
            auto* e = new sdl::Event();
            e->type = type;
            if (type == 3 || type == 4)
                e->button = code;
            else if (type == 5)
                e->wheelDelta = code;
            else
                e->keyCode = code;
            Window::inst->onEvent(e);
        }
        Timer::frameCount++;
    }
};

}  // namespace

TEST_F(gcore_Key, PressedOnlyInTheFrameOfTheEventPump) {
    EXPECT_FALSE(Key::isPressed(65));  // before any frame nothing reads as pressed
    pump({{7, 97}});
    EXPECT_TRUE(Key::isDown(65));
    EXPECT_TRUE(Key::isPressed(65));
    pump({{7, 97}});  // auto-repeat: the first stamp stays
    EXPECT_TRUE(Key::isDown(65));
    EXPECT_FALSE(Key::isPressed(65));
    pump({{8, 97}});
    EXPECT_FALSE(Key::isDown(65));

    Key::ALLOW_KEY_REPEAT = true;
    pump({{7, 97}});
    pump({{7, 97}});
    EXPECT_TRUE(Key::isPressed(65));
}

TEST_F(gcore_Key, DownAndUpInOnePumpIsNeitherDownNorPressed) {
    pump({{7, 98}, {8, 98}});
    EXPECT_FALSE(Key::isDown(66));
    EXPECT_FALSE(Key::isPressed(66));
    EXPECT_FALSE(Key::isDown(5000));  // past the end of the table
    EXPECT_FALSE(Key::isDown(67));    // never recorded
}

TEST_F(gcore_Key, SidedModifiersRecordBothCodes) {
    pump({{7, NO_CHAR | 228}});  // right control
    EXPECT_TRUE(Key::isDown(17));
    EXPECT_TRUE(Key::isDown(529));
    EXPECT_FALSE(Key::isDown(273));
    pump({{8, NO_CHAR | 228}});
    EXPECT_FALSE(Key::isDown(17));
    EXPECT_FALSE(Key::isDown(529));
}

TEST_F(gcore_Key, MouseButtonsAndWheel) {
    pump({{3, 1}, {3, 3}});  // left (not recorded) and right (code 1)
    EXPECT_FALSE(Key::isDown(0));
    EXPECT_TRUE(Key::isPressed(1));
    pump({{4, 3}, {4, 1}});
    EXPECT_FALSE(Key::isDown(1));
    EXPECT_LT((*Key::keyPressed)[0], 0);  // a left release is recorded

    pump({{5, 1}});  // native +1: toward the user is negative, code 5
    EXPECT_TRUE(Key::isDown(5));
    EXPECT_FALSE(Key::isDown(6));
    pump({{5, -2}});
    EXPECT_TRUE(Key::isDown(6));
    pump({});
    EXPECT_TRUE(Key::isDown(5));  // wheel codes are never released
}

TEST_F(gcore_Key, InitializeAgainForgetsEverything) {
    pump({{7, 97}});
    ASSERT_TRUE(Key::isDown(65));
    Key::initialize();
    EXPECT_FALSE(Key::isDown(65));
    EXPECT_EQ(Window::inst->eventTargets->length(), 1);  // listening once, not twice
    Key::dispose();
    EXPECT_FALSE(Key::initDone);
    EXPECT_EQ(Window::inst->eventTargets->length(), 0);
}
