#include "sdl/GameController.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "support/VirtualPads.h"

using sdl::GameController;
using testsupport::VirtualPad;

namespace {

// The device index of a virtual device, -1 once it is gone.
int deviceIndexOf(const VirtualPad& v) {
    for (int i = 0; i < SDL_NumJoysticks(); i++)
        if (SDL_JoystickGetDeviceInstanceID(i) == v.id) return i;
    return -1;
}

class sdl_GameController : public testing::Test {
protected:
    void SetUp() override { testsupport::resetPads(); }
};

}  // namespace

TEST_F(sdl_GameController, AJoystickWithoutMappingIsCountedButNotOpened) {
    rt::Int before = GameController::getCount();
    VirtualPad plain(false);
    VirtualPad mapped;
    EXPECT_EQ(GameController::getCount(), before + 2);
    EXPECT_EQ(GameController::open(deviceIndexOf(plain)), nullptr);
    auto* c = new GameController(deviceIndexOf(plain));
    EXPECT_EQ(c->ptr, nullptr);
    auto* m = new GameController(deviceIndexOf(mapped));
    ASSERT_NE(m->ptr, nullptr);
    EXPECT_FALSE(m->rumbleInitialized);
    EXPECT_EQ(GameController::getId(m->ptr), mapped.id);
    EXPECT_EQ(GameController::getDeviceId(deviceIndexOf(mapped)), mapped.id);
    EXPECT_EQ(GameController::getDeviceId(GameController::getCount()), -1);
    EXPECT_STREQ(GameController::getName(m->ptr), "Virtual Controller");
    m->close();
    EXPECT_EQ(m->ptr, nullptr);
    m->close();  // twice is harmless
}

TEST_F(sdl_GameController, ReadsRawAxesAndButtonsInSdlsOrder) {
    VirtualPad v;
    auto* c = new GameController(deviceIndexOf(v));
    ASSERT_NE(c->ptr, nullptr);
    v.axis(1, -32768);
    v.axis(2, 1234);
    v.button(3, true);
    EXPECT_EQ(GameController::getAxis(c->ptr, 1), -32768);
    EXPECT_LT(GameController::getAxis(c->ptr, 1) / 32767.0, -1.0);  // full negative deflection
    EXPECT_EQ(GameController::getAxis(c->ptr, 2), 1234);
    EXPECT_TRUE(GameController::getButton(c->ptr, 3));
    EXPECT_FALSE(GameController::getButton(c->ptr, 2));
    c->close();
}

TEST_F(sdl_GameController, RumbleWithoutAHapticDeviceIsTriedOnce) {
    VirtualPad v;  // virtual devices have no haptic side
    auto* c = new GameController(deviceIndexOf(v));
    ASSERT_NE(c->ptr, nullptr);
    SDL_ClearError();
    EXPECT_FALSE(c->rumble(0.5, 100));
    EXPECT_TRUE(c->rumbleInitialized);
    EXPECT_EQ(c->haptic, nullptr);
    EXPECT_STRNE(SDL_GetError(), "");  // SDL was asked and said why not
    SDL_ClearError();
    EXPECT_FALSE(c->rumble(1, 200));
    EXPECT_STREQ(SDL_GetError(), "");  // and is not asked again
    c->close();
    // A closed controller has nothing to rumble.
    auto* closed = new GameController(deviceIndexOf(v));
    closed->close();
    EXPECT_FALSE(closed->rumble(1, 10));
}
