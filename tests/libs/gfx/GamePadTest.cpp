#include "libs/gfx/GamePad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "gcore/Pad.h"
#include "rt/Array.h"
#include "rt/Clock.h"
#include "support/VirtualPads.h"

using gcore::Pad;
using libs::gfx::GamePad;
using testsupport::pumpToWindow;
using testsupport::VirtualPad;

namespace {

// No game pad and no pad registry yet, as at program start; the clock driven by hand.
class libs_gfx_GamePad : public testing::Test {
protected:
    void SetUp() override {
        testsupport::resetPads();
        GamePad::ALL = new rt::Array<GamePad*>();
        GamePad::AVAILABLE_DEVICES = nullptr;
    }
    void TearDown() override { testsupport::resetPads(); }

    // The input controller's eight game pads, each journaling its enable and disable.
    void makeEight() {
        for (int i = 0; i < 8; i++) {
            auto* log = journal;
            auto* g = new GamePad(0.4, [log, i](GamePad*) { log->push(i + 1); });
            g->onDisable = [log, i](GamePad*) { log->push(-(i + 1)); };
        }
    }
    GamePad* pad(int i) { return (*GamePad::ALL)[i]; }
    // Toggles of the listed keys after one update.
    std::string keys(GamePad* g, std::initializer_list<rt::Int> ks) {
        std::string s;
        for (rt::Int k : ks) s += std::to_string(g->toggles->get(k));
        return s;
    }

    rt::Array<rt::Int>* journal = new rt::Array<rt::Int>();
};

}  // namespace

TEST_F(libs_gfx_GamePad, TheKeyMappingFollowsTheDefaultConfig) {
    new GamePad();
    const rt::Int expected[] = {6, 7, 8, 9, 10, 12, 4, 5, 15, 16, 13, 14, 17, 18, 19, 20, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
    ASSERT_EQ(GamePad::MAPPING->length(), GamePad::KEY_COUNT);
    for (rt::Int k = 0; k < GamePad::KEY_COUNT; k++) EXPECT_EQ((*GamePad::MAPPING)[k], expected[k]) << k;
}

TEST_F(libs_gfx_GamePad, NoControllerAtStartThenPluggingOneInEnablesTheFirstGamePad) {
    makeEight();
    EXPECT_TRUE(Pad::initDone);
    EXPECT_EQ(Pad::controllerCount(), 0);
    for (GamePad* g : *GamePad::ALL) {
        EXPECT_EQ(g->device, nullptr);
        EXPECT_EQ(g->zudeZone, 0.4);
    }
    VirtualPad v;
    pumpToWindow();
    ASSERT_NE(pad(0)->device, nullptr);
    EXPECT_EQ(pad(0)->device->index, v.id);
    EXPECT_EQ(pad(1)->device, nullptr);
    ASSERT_EQ(journal->length(), 1);
    EXPECT_EQ((*journal)[0], 1);

    // Unplugged: the pad closes, its game pad lets it go.
    v.unplug();
    pumpToWindow();
    EXPECT_EQ(pad(0)->device, nullptr);
    EXPECT_EQ(Pad::controllerCount(), 0);
    ASSERT_EQ(journal->length(), 2);
    EXPECT_EQ((*journal)[1], -1);
}

TEST_F(libs_gfx_GamePad, StickKeysUseBothDeadZones) {
    auto* g = new GamePad();  // default dead zones 0.18 and 0.7
    VirtualPad v;
    pumpToWindow();
    ASSERT_NE(g->device, nullptr);
    struct Case {
        Sint16 x, y;
        const char* keys16to21;  // 16 x either way, 17 left, 18 right, 19 y either way, 20 down, 21 up
    };
    const Case cases[] = {
        {0, -32768, "000101"},      // fully up
        {0, 32767, "000110"},       // fully down
        {16384, 0, "100000"},       // half right: past 0.18, not past 0.7
        {-29000, 0, "110000"},      // far left
        {29000, 0, "101000"},       // far right
        {5000, 0, "000000"},        // inside the dead zone (0.15)
    };
    for (const Case& c : cases) {
        v.axis(0, c.x);
        v.axis(1, c.y);
        pumpToWindow();
        GamePad::update();
        GamePad::update();  // held: every down key reads 2 on the second update
        std::string once = keys(g, {16, 17, 18, 19, 20, 21});
        for (char& ch : once) ch = ch == '2' ? '1' : ch;
        EXPECT_EQ(once, c.keys16to21) << c.x << "," << c.y;
    }
    // A negative axis dead zone falls back to the plain one.
    g->axisAsButtonZudeZone = -1;
    v.axis(0, 16384);
    v.axis(1, 0);
    pumpToWindow();
    GamePad::update();
    EXPECT_EQ(keys(g, {16, 17, 18}), "101");  // 0.5 is past 0.18 both as the axis and as "right"
}

TEST_F(libs_gfx_GamePad, AHeldButtonTogglesOnceThenHolds) {
    auto* g = new GamePad();
    VirtualPad v;
    pumpToWindow();
    rt::Clock::setManual(500);
    v.button(0, true);  // A: key 0
    pumpToWindow();
    const rt::Int expected[] = {1, 2, 2};
    for (rt::Int t : expected) {
        rt::Clock::advance(1);
        GamePad::update();
        EXPECT_EQ(g->toggles->get(0), t);
        EXPECT_EQ(g->isPressed(0), t == 1);
        EXPECT_EQ(g->lastActivity, rt::Clock::stamp());
    }
    v.button(0, false);
    pumpToWindow();
    rt::Clock::advance(1);
    GamePad::update();
    EXPECT_EQ(g->toggles->get(0), 0);
    EXPECT_EQ(g->lastActivity, rt::Clock::stamp() - 1);  // nothing down: no activity

    // Without its pad a game pad reports nothing and keeps its old toggles.
    v.button(0, true);
    pumpToWindow();
    GamePad::update();
    g->disable();
    GamePad::update();
    EXPECT_EQ(g->toggles->get(0), 1);
    EXPECT_FALSE(g->isPressed(0));
}

TEST_F(libs_gfx_GamePad, PadsBeyondTheGamePadsWaitOnceForTheNextGamePad) {
    auto* first = new GamePad();
    VirtualPad a, b;
    pumpToWindow();
    ASSERT_NE(first->device, nullptr);
    EXPECT_EQ(first->device->index, a.id);
    ASSERT_EQ(GamePad::AVAILABLE_DEVICES->length(), 1);
    Pad* waiting = (*GamePad::AVAILABLE_DEVICES)[0];
    EXPECT_EQ(waiting->index, b.id);
    // Every input of the waiting pad offers it again; it is listed once.
    b.button(0, true);
    b.button(1, true);
    pumpToWindow();
    EXPECT_EQ(GamePad::AVAILABLE_DEVICES->length(), 1);

    auto* second = new GamePad();
    EXPECT_EQ(second->device, waiting);
    EXPECT_EQ(GamePad::AVAILABLE_DEVICES->length(), 0);

    // A waiting pad that is unplugged leaves the list.
    VirtualPad c;
    pumpToWindow();
    ASSERT_EQ(GamePad::AVAILABLE_DEVICES->length(), 1);
    c.unplug();
    pumpToWindow();
    EXPECT_EQ(GamePad::AVAILABLE_DEVICES->length(), 0);
    auto* third = new GamePad();
    EXPECT_EQ(third->device, nullptr);
}

TEST_F(libs_gfx_GamePad, AHeldPadIsNotTakenByAGamePadFreedBeforeIt) {
    makeEight();
    VirtualPad a, b;
    pumpToWindow();
    ASSERT_NE(pad(1)->device, nullptr);
    Pad* pb = pad(1)->device;
    EXPECT_EQ(pb->index, b.id);
    a.unplug();
    pumpToWindow();
    EXPECT_EQ(pad(0)->device, nullptr);
    // b keeps sending input: it stays with the second game pad alone.
    b.axis(0, 30000);
    pumpToWindow();
    EXPECT_EQ(pad(0)->device, nullptr);
    EXPECT_EQ(pad(1)->device, pb);
    // So its removal frees every game pad that read it.
    b.unplug();
    pumpToWindow();
    for (GamePad* g : *GamePad::ALL) EXPECT_EQ(g->device, nullptr);
    // The next controller goes to the first free game pad.
    VirtualPad c;
    pumpToWindow();
    ASSERT_NE(pad(0)->device, nullptr);
    EXPECT_EQ(pad(0)->device->index, c.id);
}

TEST_F(libs_gfx_GamePad, RumbleGoesToTheHeldPad) {
    auto* g = new GamePad();
    g->rumble(1, 0.1);  // no pad: nothing
    VirtualPad v;
    pumpToWindow();
    ASSERT_NE(g->device, nullptr);
    g->rumble(0.5, 0.25);
    EXPECT_TRUE(g->device->d->rumbleInitialized);  // asked (a virtual pad has no rumble)
}
