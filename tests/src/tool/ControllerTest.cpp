#include "tool/Controller.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "ControlAction.h"
#include "gcore/Pad.h"
#include "libs/gfx/GamePad.h"
#include "mobile/Utils.h"
#include "rt/Array.h"
#include "rt/Clock.h"
#include "src/tool/ControllerRig.h"
#include "tool/ControllerAccess.h"

using testsupport::VirtualPad;
using tool::Controller;
using tool::MainMode;

namespace {

class tool_Controller : public testing::Test {
protected:
    fixture::ControllerRig rig;
    Controller* c = rig.c;
    rt::Array<rt::Int>* changes = new rt::Array<rt::Int>();  // the main mode at each onChange

    void SetUp() override {
        auto* log = changes;
        auto* ctrl = c;
        c->onChange = [log, ctrl] { log->push(static_cast<rt::Int>(ctrl->mainMode)); };
    }
    // Binds an action's first pad input in the profile in use.
    void bindPad(rt::Int action, rt::Int input) { c->bind(action, input); }
    rt::Int press(rt::Int action) const { return (*c->framePresses)[action]; }
};

rt::Int modeIndex(MainMode m) { return static_cast<rt::Int>(m); }

}  // namespace

TEST_F(tool_Controller, StartsUnboundWithPadsAndTouchAndEightSlots) {
    EXPECT_EQ(c->mode, Controller::ENABLE_PAD | Controller::ENABLE_TOUCH);
    EXPECT_EQ(c->mainMode, MainMode::MM_Gamepad);
    EXPECT_TRUE(c->exclusiveId.isNull());
    EXPECT_EQ(c->gc, nullptr);
    ASSERT_EQ(Controller::ALL->length(), 1);
    EXPECT_EQ((*Controller::ALL)[0], c);
    ASSERT_EQ(c->allGamepads->length(), 8);
    for (libs::gfx::GamePad* g : *c->allGamepads) EXPECT_EQ(g->zudeZone, 0.4);
    EXPECT_TRUE(c->activeGamepads->isEmpty());
    for (tool::BindingProfiles* p : {c->normalBindings, c->customBindings})
        for (rt::Array<rt::Int>* a : {p->padA, p->padB, p->padC, p->primary, p->secondary, p->third}) {
            ASSERT_EQ(a->length(), 37);
            for (rt::Int v : *a) EXPECT_EQ(v, -1);
        }
    for (rt::Int i = 0; i < 37; i++) {
        EXPECT_EQ((*c->touch)[i], -1);
        EXPECT_EQ((*c->framePresses)[i], -1);
        EXPECT_EQ((*c->pressTimers)[i], -1);
        EXPECT_FALSE((*c->needRelease)[i]);
    }
}

TEST_F(tool_Controller, APadWaitingAtConstructionMakesTheGamePadMainAtOnce) {
    // A pad that no slot can take waits; the next controller's first slot takes it while the
    // controller is being made.
    for (libs::gfx::GamePad* g : *c->allGamepads) g->device = new gcore::Pad();  // every slot busy
    VirtualPad v;
    rig.frame();
    ASSERT_EQ(libs::gfx::GamePad::AVAILABLE_DEVICES->length(), 1);
    auto* c2 = new Controller();
    EXPECT_EQ(c2->activeGamepads->length(), 1);
    EXPECT_EQ(c2->gc, (*c2->allGamepads)[0]);
    EXPECT_EQ(c2->mainMode, MainMode::MM_Gamepad);
}

TEST_F(tool_Controller, BindWritesTheProfileTheFlagNames) {
    struct Case {
        std::optional<bool> normal;
        bool customInUse;
        bool writesNormal;
    };
    for (Case k : {Case{true, true, true}, Case{false, false, false}, Case{std::nullopt, false, true},
                   Case{std::nullopt, true, false}}) {
        auto* ctrl = new Controller();
        ctrl->useCustomBindings = k.customInUse;
        ctrl->bind(3, 1, std::nullopt, 7, 65, std::nullopt, 66, k.normal, 9);
        tool::BindingProfiles* written = k.writesNormal ? ctrl->normalBindings : ctrl->customBindings;
        tool::BindingProfiles* other = k.writesNormal ? ctrl->customBindings : ctrl->normalBindings;
        std::string got;
        for (rt::Array<rt::Int>* a : {written->padA, written->padB, written->padC, written->primary,
                                      written->secondary, written->third})
            got += std::to_string((*a)[3]) + " ";
        EXPECT_EQ(got, "1 -1 7 65 -1 66 ") << k.writesNormal;
        EXPECT_EQ((*other->padA)[3], -1);
        EXPECT_EQ((*ctrl->touch)[3], 9);  // shared by both profiles
        ctrl->bind(3, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, k.normal);
        EXPECT_EQ((*ctrl->touch)[3], -1);
        EXPECT_EQ((*written->padA)[3], -1);
    }
}

TEST_F(tool_Controller, DefaultDirectionInputsAreTheDpadAndTheLeftStick) {
    struct Case {
        rt::Int action;
        std::string inputs;
    };
    for (Case k : {Case{10, "12,21,"}, Case{11, "14,17,"}, Case{12, "13,20,"}, Case{13, "15,18,"}, Case{9, ""},
                   Case{14, ""}, Case{-1, ""}}) {
        std::string got;
        for (rt::Int i : *Controller::defaultInputsForDir(k.action)) got += std::to_string(i) + ",";
        EXPECT_EQ(got, k.inputs) << k.action;
    }
}

TEST_F(tool_Controller, UnlockSuspendsOnlyWhenLocked) {
    rt::Float t = rt::Clock::stamp();
    c->unlock();
    EXPECT_EQ(c->suspendTimer, 0);
    c->lock();
    EXPECT_TRUE(c->isLocked);
    c->unlock();
    EXPECT_FALSE(c->isLocked);
    EXPECT_DOUBLE_EQ(c->suspendTimer, t + 0.07);
}

// The jump action held on pad button A for whole frames of 1/64 s, then released.
TEST_F(tool_Controller, ShortAndLongPressesByHoldTime) {
    VirtualPad v;
    rig.frame();
    bindPad(ControlAction::JUMP, 0);
    struct Case {
        rt::Int frames;    // frames from the first held frame to the release frame
        char release;      // the press result in the release frame: '.' none, 'S' short
        rt::Int longAt;    // the frame that gives the long press, -1 for none
    };
    const Case cases[] = {
        {1, 'S', -1},
        {16, 'S', -1},   // exactly 0.25 s is still short
        {17, '.', -1},   // just over 0.25 s: nothing
        {44, '.', -1},   // 0.6875 s: not yet long
        {45, '.', -1},   // released in the frame that would have reached 0.7 s: nothing
        {46, '.', 45},   // held at 0.703 s: long in that frame
        {60, '.', 45},   // long once, at the first frame past 0.7 s; the release gives no short press
    };
    for (const Case& k : cases) {
        v.button(fixture::ControllerRig::BTN_A, true);
        std::string got, want;
        for (rt::Int i = 0; i <= k.frames; i++) {
            if (i == k.frames) v.button(fixture::ControllerRig::BTN_A, false);
            rig.frame();
            rt::Int p = press(ControlAction::JUMP);
            got += p == 1 ? 'S' : p == 2 ? 'L' : '.';
            want += i == k.frames ? k.release : i == k.longAt ? 'L' : '.';
        }
        EXPECT_EQ(got, want) << k.frames;
        rig.frame();
        EXPECT_EQ(press(ControlAction::JUMP), -1) << "a press result lasts one frame";
        EXPECT_FALSE(c->longPressLock->exists(ControlAction::JUMP));
    }
}

TEST_F(tool_Controller, OnlyTheEightMeasuredActionsGetPressResults) {
    VirtualPad v;
    rig.frame();
    // Each action on its own pad input: buttons 0..11 and the d-pad are 0..15.
    for (rt::Int a = 0; a < 16; a++) bindPad(a, a);
    const int sdlButton[16] = {0, 1, 2, 3, 4, 6, -1, -1, 9, 10, 7, 8, 11, 12, 13, 14};  // pad input -> SDL button
    for (rt::Int a = 0; a < 16; a++) {
        if (sdlButton[a] < 0) continue;  // the triggers are axes
        v.button(sdlButton[a], true);
        rig.frame();
        v.button(sdlButton[a], false);
        rig.frame();
        bool measured = a <= 3 || (a >= 6 && a <= 9);
        EXPECT_EQ(press(a), measured ? 1 : -1) << a;
        rig.frame();
    }
    // The triggers (pad inputs 6 and 7, actions 6 and 7) through their axes.
    for (int axis : {4, 5}) {
        v.axis(axis, 32767);
        rig.frame();
        v.axis(axis, -32768);
        rig.frame();
        EXPECT_EQ(press(axis + 2), 1) << axis;
        rig.frame();
    }
}

TEST_F(tool_Controller, AHoldThroughASuspensionMustBeReleasedFirst) {
    VirtualPad v;
    rig.frame();
    bindPad(ControlAction::DODGE, 1);
    v.button(fixture::ControllerRig::BTN_B, true);
    rig.frame();
    c->createAccess(u"menu");  // silences everything for 0.1 s
    rig.frame();
    EXPECT_TRUE((*c->needRelease)[1]);
    EXPECT_EQ((*c->pressTimers)[1], -1);
    rig.frames(0.75);  // well past the suspension and a long press: still held, nothing measured
    EXPECT_EQ(press(1), -1);
    EXPECT_EQ((*c->pressTimers)[1], -1);
    v.button(fixture::ControllerRig::BTN_B, false);
    rig.frame();  // the release clears the flag and gives no short press
    EXPECT_FALSE((*c->needRelease)[1]);
    EXPECT_EQ(press(1), -1);
    v.button(fixture::ControllerRig::BTN_B, true);
    rig.frame();
    v.button(fixture::ControllerRig::BTN_B, false);
    rig.frame();
    EXPECT_EQ(press(1), 1);

    // Not held during a suspension: the action still pays one frame after it to clear the flag.
    c->createAccess(u"popUp");
    rig.frame();
    EXPECT_TRUE((*c->needRelease)[1]);
    rig.frames(0.125);
    EXPECT_FALSE((*c->needRelease)[1]);
}

TEST_F(tool_Controller, TheFirstPadMakesTheGamePadMainAndIsTheCurrentOne) {
    auto* enabled = new rt::Array<rt::Int>();
    c->onPadEnabled = [enabled] { enabled->push(1); };
    c->mode = Controller::ENABLE_TOUCH;  // pads off: the first pad still wins
    c->mainMode = MainMode::MM_Touch;
    VirtualPad a;
    rig.frame();
    EXPECT_EQ(c->mainMode, MainMode::MM_Gamepad);
    EXPECT_EQ(c->gc, rig.slot(0));
    EXPECT_EQ(enabled->length(), 1);
    ASSERT_GE(changes->length(), 1);
    EXPECT_EQ((*changes)[0], modeIndex(MainMode::MM_Gamepad));
    // A second pad is active but neither current nor announced.
    VirtualPad b;
    rig.frame();
    EXPECT_EQ(c->activeGamepads->length(), 2);
    EXPECT_EQ(c->gc, rig.slot(0));
    EXPECT_EQ(enabled->length(), 1);
}

TEST_F(tool_Controller, PadQueriesReadTheCurrentPadAloneAndTheValidateActionPicksOne) {
    auto* disabled = new rt::Array<rt::Int>();
    c->onPadDisabled = [disabled] { disabled->push(1); };
    auto* a = new VirtualPad();
    VirtualPad b;
    rig.frame();
    ASSERT_EQ(c->gc, rig.slot(0));
    bindPad(ControlAction::VALIDATE, 0);
    b.button(fixture::ControllerRig::BTN_X, true);
    rig.frame();
    EXPECT_FALSE(c->padIsDown(2)) << "the second pad is not the current one";
    EXPECT_FALSE(c->padIsPressed(2));

    // The current pad goes: it was the main mode, so the owner hears of it.
    delete a;
    rig.frame();
    EXPECT_EQ(c->gc, nullptr);
    EXPECT_EQ(disabled->length(), 1);
    EXPECT_EQ(c->activeGamepads->length(), 1);
    EXPECT_TRUE(c->padIsDown(2)) << "without a current pad any active pad counts";
    EXPECT_FALSE(c->padIsPressed(2)) << "held since the earlier frame";
    EXPECT_FALSE(c->padIsDown(-1));
    c->mode = Controller::ENABLE_TOUCH;
    EXPECT_FALSE(c->padIsDown(2)) << "pads off";
    c->mode = Controller::ENABLE_PAD | Controller::ENABLE_TOUCH;

    // Another button does not pick it; the validate action's input does.
    b.button(fixture::ControllerRig::BTN_B, true);
    rig.frame();
    EXPECT_EQ(c->gc, nullptr);
    b.button(fixture::ControllerRig::BTN_A, true);
    rig.frame();
    EXPECT_EQ(c->gc, rig.slot(1));
}

TEST_F(tool_Controller, WithoutPadsTheGamePadModeFallsToTouch) {
    auto* v = new VirtualPad();
    rig.frame();
    changes->clear();
    delete v;
    rig.frame();  // the pad goes in the event pump; the step then sees no controller
    ASSERT_EQ(changes->length(), 1);
    EXPECT_EQ(c->mainMode, MainMode::MM_Touch);
    // Touch mode back to the game pad when one arrives.
    VirtualPad again;
    rig.frame();
    EXPECT_EQ(c->mainMode, MainMode::MM_Gamepad);
    EXPECT_EQ(changes->length(), 2);

    // Touch with a pad active and connected goes back to the game pad, unless pads are off.
    c->mainMode = MainMode::MM_Touch;
    c->mode = Controller::ENABLE_TOUCH;
    rig.frame();
    EXPECT_EQ(c->mainMode, MainMode::MM_Touch);
    c->mode = Controller::ENABLE_PAD | Controller::ENABLE_TOUCH;
    rig.frame();
    EXPECT_EQ(c->mainMode, MainMode::MM_Gamepad);
    EXPECT_EQ(changes->length(), 3);

    // A controller with no active slot keeps the game pad while a controller is connected
    // (here held by the first controller's slot).
    auto* other = new Controller();
    ASSERT_TRUE(other->activeGamepads->isEmpty());
    rig.frame();
    EXPECT_EQ(other->mainMode, MainMode::MM_Gamepad);
}

TEST_F(tool_Controller, KeyboardAndGamePadTakeOverFromEachOther) {
    c->mode = Controller::ENABLE_PAD | Controller::ENABLE_KEY;
    c->bind(ControlAction::JUMP, 0, std::nullopt, std::nullopt, fixture::ControllerRig::KEY_A);
    VirtualPad v;
    rig.frame();
    changes->clear();
    struct Step {
        char input;  // 'k' the key, 'p' the pad button
        MainMode after;
    };
    const Step steps[] = {{'p', MainMode::MM_Gamepad}, {'k', MainMode::MM_Keyboard}, {'k', MainMode::MM_Keyboard},
                          {'p', MainMode::MM_Gamepad}, {'p', MainMode::MM_Gamepad}};
    rt::Int expectedChanges = 0;
    MainMode before = c->mainMode;
    for (const Step& s : steps) {
        if (s.input == 'k') fixture::ControllerRig::key(SDLK_a, true);
        else v.button(fixture::ControllerRig::BTN_A, true);
        rig.frame();
        if (s.input == 'k') fixture::ControllerRig::key(SDLK_a, false);
        else v.button(fixture::ControllerRig::BTN_A, false);
        rig.frame();
        EXPECT_EQ(c->mainMode, s.after) << s.input;
        if (s.after != before) expectedChanges++;
        before = s.after;
    }
    EXPECT_EQ(changes->length(), expectedChanges);

    // Without a pad and without touch the keyboard is the main mode straight away.
    auto* k = new Controller();
    k->mode = Controller::ENABLE_KEY;
    rig.frame();
    EXPECT_EQ(k->mainMode, MainMode::MM_Keyboard);
    // Keyboard with touch on and no pad: touch.
    auto* t = new Controller();
    t->mode = Controller::ENABLE_KEY | Controller::ENABLE_TOUCH;
    t->mainMode = MainMode::MM_Keyboard;
    rig.frame();
    EXPECT_EQ(t->mainMode, MainMode::MM_Touch);
}

TEST_F(tool_Controller, WithTheDefaultModeTheKeyboardNeverCounts) {
    c->bind(ControlAction::JUMP, std::nullopt, std::nullopt, std::nullopt, fixture::ControllerRig::KEY_A);
    c->mainMode = MainMode::MM_Gamepad;
    VirtualPad v;
    rig.frame();
    changes->clear();
    fixture::ControllerRig::key(SDLK_a, true);
    rig.frame();
    EXPECT_TRUE(gcore::Key::isPressed(fixture::ControllerRig::KEY_A));
    EXPECT_FALSE(c->actIsPressedKey(ControlAction::JUMP));
    EXPECT_FALSE(c->actIsDown(ControlAction::JUMP));
    EXPECT_EQ(c->mainMode, MainMode::MM_Gamepad);
    EXPECT_TRUE(changes->isEmpty());
    c->mode |= Controller::ENABLE_KEY;
    EXPECT_TRUE(c->actIsPressedKey(ControlAction::JUMP));
    EXPECT_TRUE(c->actIsDown(ControlAction::JUMP));
}

TEST_F(tool_Controller, TheGamePadModeReportsTheFirstPressedActionToEveryAccess) {
    VirtualPad v;
    rig.frame();
    bindPad(ControlAction::SIDE_WEAPON, 2);  // X
    bindPad(ControlAction::LEFT_SKILL, 0);   // A
    auto* heard = new rt::Array<rt::Int>();
    for (const char16_t* name : {u"game", u"hero"}) {
        tool::ControllerAccess* a = c->createAccess(rt::String::fromUnits(name));
        a->onActPressed = [heard](rt::Int action, bool flag) { heard->push(flag ? -100 : action); };
    }
    v.button(fixture::ControllerRig::BTN_A, true);
    v.button(fixture::ControllerRig::BTN_X, true);
    rig.frame();
    // The first action in id order, once to each access, during the accesses' silence too.
    ASSERT_EQ(heard->length(), 2);
    EXPECT_EQ((*heard)[0], ControlAction::SIDE_WEAPON);
    EXPECT_EQ((*heard)[1], ControlAction::SIDE_WEAPON);
    rig.frame();  // held: nothing more
    EXPECT_EQ(heard->length(), 2);

    // An owner that opens menus from its callback: the accesses made meanwhile hear the press
    // too, and the hand-out survives the list growing under it.
    heard->clear();
    tool::ControllerAccess* opener = (*c->controllerAccessList)[0];
    auto* ctrl = c;
    opener->onActPressed = [ctrl, heard](rt::Int action, bool) {
        heard->push(action);
        if (ctrl->controllerAccessList->length() > 2) return;
        for (int i = 0; i < 40; i++) {
            tool::ControllerAccess* m = ctrl->createAccess(u"menu");
            m->onActPressed = [heard](rt::Int action, bool) { heard->push(action); };
        }
    };
    v.button(fixture::ControllerRig::BTN_X, false);
    rig.frame();
    v.button(fixture::ControllerRig::BTN_X, true);
    rig.frame();
    EXPECT_EQ(heard->length(), 2 + 40);
}

TEST_F(tool_Controller, NoSinglePressInTheFrameTheMainModeChanges) {
    c->mode = Controller::ENABLE_PAD | Controller::ENABLE_KEY;
    VirtualPad v;
    rig.frame();
    c->mainMode = MainMode::MM_Keyboard;
    bindPad(ControlAction::JUMP, 0);
    auto* heard = new rt::Array<rt::Int>();
    c->onActPressed = [heard](rt::Int action, bool) { heard->push(action); };
    v.button(fixture::ControllerRig::BTN_A, true);
    rig.frame();
    EXPECT_EQ(c->mainMode, MainMode::MM_Gamepad);
    EXPECT_TRUE(heard->isEmpty());
    v.button(fixture::ControllerRig::BTN_A, false);
    rig.frame();
    v.button(fixture::ControllerRig::BTN_A, true);
    rig.frame();
    ASSERT_EQ(heard->length(), 1);
    EXPECT_EQ((*heard)[0], ControlAction::JUMP);
}

TEST_F(tool_Controller, TheTouchModeReportsTouchButtonsAndTheStickEvenWithTouchOff) {
    ASSERT_EQ(c->activeGamepads->length(), 0);
    rig.frame();
    EXPECT_EQ(c->mainMode, MainMode::MM_Touch);
    c->bind(ControlAction::JUMP, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
            std::nullopt, 0);
    auto* heard = new rt::Array<rt::Int>();
    c->onActPressed = [heard](rt::Int action, bool) { heard->push(action); };
    struct Case {
        rt::Int mode;
        float x, y;       // where the finger goes down
        rt::Int heard;    // the action reported, -1 for none
    };
    const Case cases[] = {
        {Controller::ENABLE_PAD | Controller::ENABLE_TOUCH, 620, 420, ControlAction::JUMP},
        {Controller::ENABLE_PAD, 620, 420, -1},  // touch off: the button does not count
        {Controller::ENABLE_PAD | Controller::ENABLE_TOUCH, 190, 450, ControlAction::RIGHT},
        {Controller::ENABLE_PAD, 190, 450, ControlAction::RIGHT},  // the stick does, touch off or not
        {Controller::ENABLE_PAD, 150, 410, ControlAction::UP},
    };
    for (const Case& k : cases) {
        c->mode = k.mode;
        heard->clear();
        fixture::ControllerRig::fingerDown(k.x, k.y);
        rig.frame();  // the touch controls see the finger after the controller's step
        rig.frame();
        fixture::ControllerRig::fingerUp(k.x, k.y);
        rig.frame();
        rig.frame();
        EXPECT_EQ(c->mainMode, MainMode::MM_Touch);
        if (k.heard < 0) {
            EXPECT_TRUE(heard->isEmpty()) << k.x;
        } else {
            ASSERT_EQ(heard->length(), 1) << k.x;
            EXPECT_EQ((*heard)[0], k.heard) << k.x;
        }
    }
}

TEST_F(tool_Controller, PadNamesMatchFragmentsCaseSensitively) {
    VirtualPad v;
    rig.frame();
    ASSERT_NE(c->gc, nullptr);
    std::string name = c->gc->device->get_name().toStdString();
    ASSERT_GE(name.size(), 4u) << name;
    std::string middle = name.substr(1, name.size() - 2);
    std::string flipped = middle;
    for (char& ch : flipped) ch = std::isupper(static_cast<unsigned char>(ch)) ? std::tolower(ch) : std::toupper(ch);
    auto names = [](std::initializer_list<std::string> ns) {
        auto* a = new rt::Array<rt::String>();
        for (const std::string& n : ns) a->push(rt::String::fromUtf8(n));
        return a;
    };
    struct Case {
        libs::gfx::GamePad* slot;
        rt::Array<rt::String>* names;
        bool match;
    };
    const Case cases[] = {
        {c->gc, names({"Nintendo Switch", middle}), true},
        {c->gc, names({name}), true},
        {c->gc, names({flipped}), false},
        {c->gc, names({"Xbox"}), false},
        {c->gc, new rt::Array<rt::String>(), false},
        {c->gc, nullptr, false},
        {nullptr, names({middle}), false},
        {rig.slot(3), names({middle}), false},  // a slot without a pad
    };
    for (const Case& k : cases) EXPECT_EQ(Controller::checkPadName(k.slot, k.names), k.match) << &k - cases;
}

TEST_F(tool_Controller, SticksCountAsDirectionsPastTheirDeadZones) {
    VirtualPad v;
    rig.frame();
    rt::Array<rt::Int>* left = Controller::defaultInputsForDir(ControlAction::LEFT);
    c->bind(ControlAction::LEFT, (*left)[0], (*left)[1]);
    rt::Array<rt::Int>* up = Controller::defaultInputsForDir(ControlAction::UP);
    c->bind(ControlAction::UP, (*up)[0], (*up)[1]);
    c->bind(ControlAction::UI_SWAP, 16);  // the left stick's x past the slot's dead zone (0.4) either way
    struct Case {
        Sint16 x, y;
        const char* held;  // LEFT, UP, UI_SWAP
    };
    const Case cases[] = {
        {0, 0, "000"},
        {-9830, 0, "000"},   // -0.3: inside both dead zones
        {-16384, 0, "001"},  // -0.5: past the slot's, not the direction's (0.7)
        {-26000, 0, "101"},  // -0.79: a left direction
        {26000, 0, "001"},   // right: not left
        {0, -26000, "010"},  // the stick up (SDL's y is down-positive)
        {0, 26000, "000"},
    };
    for (const Case& k : cases) {
        v.axis(fixture::ControllerRig::AXIS_LEFT_X, k.x);
        v.axis(fixture::ControllerRig::AXIS_LEFT_Y, k.y);
        rig.frame();
        std::string got;
        for (rt::Int a : {ControlAction::LEFT, ControlAction::UP, ControlAction::UI_SWAP})
            got += c->actIsDown(a) ? '1' : '0';
        EXPECT_EQ(got, k.held) << k.x << "," << k.y;
    }
    // The d-pad is the other default input of the direction.
    v.axis(fixture::ControllerRig::AXIS_LEFT_X, 0);
    v.button(fixture::ControllerRig::BTN_DPAD_LEFT, true);
    rig.frame();
    EXPECT_TRUE(c->actIsDown(ControlAction::LEFT));
    EXPECT_TRUE(c->actIsPressedPad(ControlAction::LEFT));
}

TEST_F(tool_Controller, ADeviceWithAKeyboardPlaysWithItsKeysFromTheStart) {
    mobile::Utils::keyboardPresent = true;
    auto* k = new Controller();
    mobile::Utils::keyboardPresent = false;
    EXPECT_EQ(k->mode, Controller::ENABLE_PAD | Controller::ENABLE_KEY | Controller::ENABLE_TOUCH);
    EXPECT_EQ(k->mainMode, MainMode::MM_Keyboard);
    k->bind(ControlAction::VALIDATE, std::nullopt, std::nullopt, std::nullopt, 13);
    rig.frame();
    fixture::ControllerRig::key(SDLK_RETURN, true);
    rig.frame();
    EXPECT_TRUE(k->actIsPressedKey(ControlAction::VALIDATE));
    EXPECT_TRUE(k->actIsDown(ControlAction::VALIDATE));
    fixture::ControllerRig::key(SDLK_RETURN, false);

    // The key a script types for an action: the first keyboard key of primary, secondary, third.
    struct Case { std::optional<rt::Int> first, second, third; rt::Int key; };
    for (Case cs : {Case{13, 32, 9, 13}, Case{std::nullopt, 32, 9, 32}, Case{std::nullopt, std::nullopt, 9, 9},
                    Case{0, 49, std::nullopt, 49},  // a mouse button first: the key after it
                    Case{0, 1, std::nullopt, -1}, Case{std::nullopt, std::nullopt, std::nullopt, -1}}) {
        k->bind(ControlAction::JUMP, std::nullopt, std::nullopt, std::nullopt, cs.first, cs.second, cs.third);
        EXPECT_EQ(k->keyOf(ControlAction::JUMP), cs.key);
    }
    EXPECT_EQ(k->keyOf(37), -1);
    EXPECT_EQ(k->keyOf(-1), -1);
}
