#include "tool/ControllerAccess.h"

#include <gtest/gtest.h>

#include <string>

#include "ControlAction.h"
#include "Options.h"
#include "rt/Array.h"
#include "rt/Clock.h"
#include "src/tool/ControllerRig.h"
#include "tool/Controller.h"

using fixture::ControllerRig;
using testsupport::VirtualPad;
using tool::Controller;
using tool::ControllerAccess;

namespace {

// A controller with a pad plugged in and the jump action on its A button, on the key A and on
// the touch jump button; the keyboard enabled too.
class tool_ControllerAccess : public testing::Test {
protected:
    void SetUp() override {
        rig.frame();
        c->mode |= Controller::ENABLE_KEY;
        c->bind(ControlAction::JUMP, 0, std::nullopt, std::nullopt, ControllerRig::KEY_A, std::nullopt, std::nullopt,
                std::nullopt, 0);
    }
    // Seconds until every silence is over.
    void settle() { rig.frames(0.125); }
    // Which of the accesses hear the held jump: '1' for each that does.
    static std::string hearing(std::initializer_list<ControllerAccess*> as) {
        std::string s;
        for (ControllerAccess* a : as) s += a->isDown(ControlAction::JUMP) ? '1' : '0';
        return s;
    }

    ControllerRig rig;
    Controller* c = rig.c;
    VirtualPad pad;
};

}  // namespace

TEST_F(tool_ControllerAccess, IdsTakeTheCounterSoSameNamesDiffer) {
    ControllerAccess* a = c->createAccess(u"menu");
    ControllerAccess* b = c->createAccess(u"menu");
    EXPECT_EQ(a->id.toStdString(), "menu0");
    EXPECT_EQ(b->id.toStdString(), "menu1");
    EXPECT_EQ(Controller::UNIQ_ID, 2);
    ASSERT_EQ(c->controllerAccessList->length(), 2);
    EXPECT_EQ((*c->controllerAccessList)[1], b);
    EXPECT_EQ(b->parent, c);
    EXPECT_FALSE(b->manualLock);
    EXPECT_TRUE(c->exclusiveId.isNull());
}

TEST_F(tool_ControllerAccess, CreatingAnAccessSilencesEveryAccessForATenthOfASecond) {
    ControllerAccess* game = c->createAccess(u"game");
    settle();
    pad.button(ControllerRig::BTN_A, true);
    rig.frame();
    EXPECT_TRUE(game->isPressed(ControlAction::JUMP));
    EXPECT_EQ(hearing({game}), "1");
    ControllerAccess* hud = c->createAccess(u"hud");
    EXPECT_TRUE(game->locked());
    EXPECT_TRUE(hud->locked());
    struct Step {
        rt::Float step;  // seconds since the previous step
        const char* heard;
    };
    for (Step s : {Step{0, "00"}, Step{0.0625, "00"}, Step{0.03125, "00"}, Step{0.03125, "11"}}) {
        rig.frame(s.step);
        EXPECT_EQ(hearing({game, hud}), s.heard) << rt::Clock::stamp();
    }
    // The hold went on through the silence: it gives no press result until released.
    EXPECT_TRUE((*c->needRelease)[ControlAction::JUMP]);
    rig.frames(1);
    EXPECT_EQ((*c->framePresses)[ControlAction::JUMP], -1);
}

TEST_F(tool_ControllerAccess, OnlyTheNewestExclusiveAccessHears) {
    ControllerAccess* game = c->createAccess(u"game");
    ControllerAccess* menu = c->createAccess(u"menu", true);
    ControllerAccess* popUp = c->createAccess(u"popUp", true);
    EXPECT_EQ(c->exclusiveId, popUp->id);
    pad.button(ControllerRig::BTN_A, true);
    settle();
    EXPECT_EQ(hearing({game, menu, popUp}), "001");

    popUp->dispose();
    EXPECT_EQ(c->exclusiveId, menu->id);
    EXPECT_EQ(hearing({game, menu, popUp}), "000") << "the disposal silence";
    rig.frames(0.0625);
    EXPECT_EQ(hearing({game, menu, popUp}), "000");
    rig.frames(0.015625);
    EXPECT_EQ(hearing({game, menu, popUp}), "010") << "exclusivity back to the older exclusive access";

    menu->dispose();
    EXPECT_TRUE(c->exclusiveId.isNull());
    settle();
    EXPECT_EQ(hearing({game, menu, popUp}), "111") << "no exclusive access: every access hears";
    EXPECT_EQ(c->controllerAccessList->length(), 3) << "disposed accesses stay listed";

    // An immediate disposal gives input back at once.
    ControllerAccess* modal = c->createAccess(u"modal", true);
    settle();
    EXPECT_EQ(hearing({game, modal}), "01");
    modal->dispose(true);
    EXPECT_EQ(hearing({game, modal}), "11");
    // Disposing a non-exclusive access leaves no exclusivity behind either.
    game->dispose();
    EXPECT_TRUE(c->exclusiveId.isNull());
}

TEST_F(tool_ControllerAccess, LocksSilenceTheOwnerOrEveryone) {
    ControllerAccess* a = c->createAccess(u"a");
    ControllerAccess* b = c->createAccess(u"b");
    pad.button(ControllerRig::BTN_A, true);
    settle();
    a->lock();
    EXPECT_EQ(hearing({a, b}), "01");
    EXPECT_FALSE(a->isAnyActionDown());
    EXPECT_TRUE(b->isAnyActionDown());
    a->unlock();
    EXPECT_EQ(hearing({a, b}), "11") << "the owner's unlock gives no silence";
    c->lock();
    EXPECT_EQ(hearing({a, b}), "00");
    c->unlock();
    EXPECT_EQ(hearing({a, b}), "00");
    rig.frames(0.0625);
    EXPECT_EQ(hearing({a, b}), "00");
    rig.frames(0.015625);
    EXPECT_EQ(hearing({a, b}), "11");
}

TEST_F(tool_ControllerAccess, EachFamilyCountsOnlyWhileEnabled) {
    ControllerAccess* a = c->createAccess(u"a");
    settle();
    struct Case {
        char input;  // 'p' pad button, 'k' key, 't' touch button
        rt::Int mode;
        bool counts;
    };
    const Case cases[] = {
        {'p', Controller::ENABLE_PAD, true},    {'p', Controller::ENABLE_KEY | Controller::ENABLE_TOUCH, false},
        {'k', Controller::ENABLE_KEY, true},    {'k', Controller::ENABLE_PAD | Controller::ENABLE_TOUCH, false},
        {'t', Controller::ENABLE_TOUCH, true},  {'t', Controller::ENABLE_PAD | Controller::ENABLE_KEY, false},
    };
    for (const Case& k : cases) {
        c->mode = k.mode;
        auto press = [&](bool down) {
            if (k.input == 'p') pad.button(ControllerRig::BTN_A, down);
            if (k.input == 'k') ControllerRig::key(SDLK_a, down);
            if (k.input == 't') (down ? ControllerRig::fingerDown : ControllerRig::fingerUp)(620, 420);
        };
        press(true);
        rig.frame();
        std::string got;
        got += a->isPressed(ControlAction::JUMP) ? 'P' : '-';
        got += a->isDown(ControlAction::JUMP) ? 'D' : '-';
        rig.frame();
        got += a->isPressed(ControlAction::JUMP) ? 'P' : '-';
        got += a->isDown(ControlAction::JUMP) ? 'D' : '-';
        got += a->isAnyActionDown() ? 'A' : '-';
        press(false);
        rig.frame();
        got += a->isDown(ControlAction::JUMP) ? 'D' : '-';
        EXPECT_EQ(got, k.counts ? "PD-DA-" : "------") << k.input << " mode " << k.mode;
        rig.frame();
    }
}

TEST_F(tool_ControllerAccess, LongPressProgressRunsFromTheShortPressTimeToTheLongPressTime) {
    ControllerAccess* a = c->createAccess(u"hero");
    settle();
    EXPECT_EQ(a->longPressProgress(ControlAction::JUMP), 0) << "not held";
    pad.button(ControllerRig::BTN_A, true);
    rig.frame();  // the hold starts here
    struct Step {
        rt::Float after;  // seconds of holding
        rt::Float progress;
    };
    rt::Float held = 0;
    for (Step s : {Step{0, -0.25 / 0.45}, Step{0.25, 0}, Step{0.5, 0.25 / 0.45}, Step{0.6875, 0.4375 / 0.45}}) {
        rig.frames(s.after - held);
        held = s.after;
        EXPECT_NEAR(a->longPressProgress(ControlAction::JUMP), s.progress, 1e-9) << s.after;
    }
    rig.frame();  // 0.703 s: the long press, so no progress any more
    EXPECT_EQ((*c->framePresses)[ControlAction::JUMP], 2);
    EXPECT_EQ(a->longPressProgress(ControlAction::JUMP), 0);
    rig.frame();
    EXPECT_GT(a->longPressProgress(ControlAction::JUMP), 1) << "still held after its long press";
    a->lock();
    EXPECT_EQ(a->longPressProgress(ControlAction::JUMP), 0);
}

TEST_F(tool_ControllerAccess, StickRolesComeFromTheOptions) {
    Options* o = rig.withOptions();
    ControllerAccess* a = c->createAccess(u"hero");
    struct Case {
        rt::Int l, r;
        const char* movement;  // then with the alternate flag
        const char* movementAlt;
        const char* camera;
        const char* cameraAlt;
    };
    const Case cases[] = {
        {0, 0, "18,24,", "21,27,", "", ""},
        {1, 1, "", "", "18,24,", "21,27,"},
        {0, 1, "18,", "21,", "24,", "27,"},
        {1, 0, "24,", "27,", "18,", "21,"},
        {2, 2, "", "", "", ""},
    };
    auto text = [](rt::Array<rt::Int>* a) {
        std::string s;
        for (rt::Int i : *a) s += std::to_string(i) + ",";
        return s;
    };
    for (const Case& k : cases) {
        o->lstickFunction = k.l;
        o->rstickFunction = k.r;
        EXPECT_EQ(text(a->getMovementSticks()), k.movement) << k.l << k.r;
        EXPECT_EQ(text(a->getMovementSticks(true)), k.movementAlt) << k.l << k.r;
        EXPECT_EQ(text(a->getCameraSticks()), k.camera) << k.l << k.r;
        EXPECT_EQ(text(a->getCameraSticks(true)), k.cameraAlt) << k.l << k.r;
    }
    o->lstickFunction = 1;
    a->lock();  // the roles do not depend on silencing
    EXPECT_EQ(text(a->getCameraSticks()), "18,");
}

TEST_F(tool_ControllerAccess, DeadZonesComeFromTheOptionsWhenThereAreAny) {
    // The boot object makes its access before the root process and its options exist.
    ControllerAccess* boot = c->createAccess(u"boot");
    EXPECT_FALSE(boot->leftZudeZone.has_value());
    EXPECT_FALSE(boot->rightZudeZone.has_value());
    Options defaults;
    EXPECT_EQ(boot->getMovementSticks()->length(), defaults.lstickFunction == 0 ? 1 : 0);
    rig.withOptions()->leftStickDeadzone = 0.45;
    ControllerAccess* hero = c->createAccess(u"hero");
    EXPECT_EQ(hero->leftZudeZone, 0.45);
    EXPECT_EQ(hero->rightZudeZone, 0.45);
}

TEST_F(tool_ControllerAccess, TheProfileSwitchReachesEveryAccess) {
    ControllerAccess* menu = c->createAccess(u"menu");
    ControllerAccess* game = c->createAccess(u"game");
    c->bind(ControlAction::DODGE, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false);
    pad.button(ControllerRig::BTN_B, true);
    pad.button(ControllerRig::BTN_A, true);
    settle();
    EXPECT_FALSE(game->isDown(ControlAction::DODGE)) << "bound in the custom profile only";
    EXPECT_TRUE(game->isDown(ControlAction::JUMP));
    menu->lock();
    menu->setUseCustomBindings(true);
    EXPECT_TRUE(c->useCustomBindings);
    EXPECT_TRUE(game->isDown(ControlAction::DODGE));
    EXPECT_FALSE(game->isDown(ControlAction::JUMP)) << "the jump is bound in the normal profile only";
    menu->setUseCustomBindings(false);
    EXPECT_FALSE(game->isDown(ControlAction::DODGE));
}

TEST_F(tool_ControllerAccess, IdsOutsideTheActionsNeverCount) {
    // Pad input 0 and touch button 0 are what an unchecked read past the tables would find.
    c->bind(ControlAction::DIVE_ATTACK, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
            std::nullopt, 0);
    ControllerAccess* a = c->createAccess(u"a");
    settle();
    pad.button(ControllerRig::BTN_A, true);
    rig.frame();
    EXPECT_TRUE(a->isPressed(ControlAction::DIVE_ATTACK));
    for (rt::Int action : {-1, 37, 1000}) {
        EXPECT_FALSE(a->isPressed(action)) << action;
        EXPECT_FALSE(a->isDown(action)) << action;
        EXPECT_EQ(a->longPressProgress(action), 0) << action;
    }
}
