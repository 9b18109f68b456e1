#include "gcore/Pad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "gcore/MainLoop.h"
#include "rt/Array.h"
#include "rt/Map.h"
#include "sdl/Event.h"
#include "sdl/GameController.h"
#include "support/VirtualPads.h"

using gcore::Pad;
using testsupport::pumpToWindow;
using testsupport::VirtualPad;

namespace {

// The registry started over a fresh window, with a journal of the pads handed to the waiter.
class gcore_Pad : public testing::Test {
protected:
    void SetUp() override { testsupport::resetPads(); }
    void TearDown() override { testsupport::resetPads(); }

    void start() {
        auto* seen = handed;
        Pad::wait([seen](Pad* p) { seen->push(p); });
    }
    Pad* only() {
        auto* all = Pad::pads->values();
        return all->length() == 1 ? (*all)[0] : nullptr;
    }
    static sdl::Event* native(rt::Int type, rt::Int controller, rt::Int button = 0, rt::Int value = 0) {
        auto* e = new sdl::Event();
        e->type = type;
        e->controller = controller;
        e->button = button;
        e->value = value;
        return e;
    }

    rt::Array<Pad*>* handed = new rt::Array<Pad*>();
};

}  // namespace

TEST_F(gcore_Pad, TheNamedIndexesFollowSdlsControllerOrder) {
    Pad::Config* c = Pad::DEFAULT_CONFIG;
    EXPECT_EQ(c, Pad::CONFIG_SDL);
    struct Case {
        rt::Int index;
        const char* name;
    };
    const Case cases[] = {{c->analogX, "LX"},     {c->analogY, "LY"},       {c->ranalogX, "RX"},  {c->ranalogY, "RY"},
                          {c->LT, "LT"},          {c->RT, "RT"},            {c->A, "A"},          {c->B, "B"},
                          {c->X, "X"},            {c->Y, "Y"},              {c->back, "Back"},    {c->start, "Start"},
                          {c->analogClick, "LCLK"}, {c->ranalogClick, "RCLK"}, {c->LB, "LB"},     {c->RB, "RB"},
                          {c->dpadUp, "DUp"},     {c->dpadDown, "DDown"},   {c->dpadLeft, "DLeft"}, {c->dpadRight, "DRight"}};
    rt::Int expected = 0;
    for (const Case& k : cases) {
        if (expected == 11) expected++;  // the guide button has no name
        EXPECT_EQ(k.index, expected) << k.name;
        EXPECT_EQ((*c->names)[k.index].toStdString(), k.name);
        expected++;
    }
    ASSERT_EQ(c->names->length(), Pad::INDEX_COUNT);
    EXPECT_TRUE((*c->names)[11].isNull());
}

TEST_F(gcore_Pad, NoControllerAtStartThenOnePluggedIn) {
    auto* changes = new rt::Array<rt::Int>();
    Pad::controllerChanged->push([changes] { changes->push(Pad::controllerCount()); });
    start();
    EXPECT_TRUE(Pad::initDone);
    EXPECT_EQ(Pad::controllerCount(), 0);
    EXPECT_EQ(handed->length(), 0);

    VirtualPad v;
    pumpToWindow();
    Pad* p = only();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->index, v.id);
    EXPECT_TRUE(p->connected);
    EXPECT_EQ(p->get_name().toStdString(), "Virtual Controller");
    EXPECT_EQ(Pad::controllerCount(), 1);
    ASSERT_EQ(handed->length(), 1);
    EXPECT_EQ((*handed)[0], p);
    ASSERT_EQ(changes->length(), 1);
    EXPECT_EQ((*changes)[0], 1);
}

TEST_F(gcore_Pad, DeviceAddedBeforeTheRegistryStartsIsIgnored) {
    VirtualPad v;
    pumpToWindow();  // the added event arrives while nobody waits for pads
    EXPECT_EQ(Pad::pads->size(), 0);
}

TEST_F(gcore_Pad, ControllersPresentAtStartOpenOnceWithTheirState) {
    VirtualPad v;
    v.button(0, true);                 // A held
    v.axis(0, 16384);                  // left stick half right
    v.axis(1, -32768);                 // and fully up
    start();
    Pad* p = only();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE((*p->buttons)[6]);
    EXPECT_EQ((*p->values)[6], 1);
    EXPECT_EQ((*p->values)[7], 0);
    EXPECT_NEAR(p->xAxis, 0.5, 1e-4);
    EXPECT_NEAR((*p->values)[0], 0.5, 1e-4);
    EXPECT_NEAR(p->yAxis, -1.0, 1e-4);
    EXPECT_NEAR((*p->values)[1], 1.0, 1e-4);
    EXPECT_EQ(handed->length(), 1);

    // SDL also queues the added event of that controller: it is open already and stays as it is.
    auto* disconnects = new rt::Array<rt::Int>();
    p->onDisconnect = [disconnects] { disconnects->push(1); };
    pumpToWindow();
    EXPECT_EQ(only(), p);
    EXPECT_TRUE(p->connected);
    EXPECT_EQ(disconnects->length(), 0);
}

TEST_F(gcore_Pad, ButtonAndAxisEventsReachThePadThroughTheWindow) {
    start();
    VirtualPad v;
    pumpToWindow();
    Pad* p = only();
    ASSERT_NE(p, nullptr);
    handed->clear();

    v.button(1, true);      // B
    v.button(14, true);     // d-pad right
    pumpToWindow();
    EXPECT_TRUE((*p->buttons)[7]);
    EXPECT_EQ((*p->values)[7], 1);
    EXPECT_EQ((*p->values)[20], 1);
    EXPECT_GE(handed->length(), 2);  // every input hands the pad to the waiter again
    for (Pad* q : *handed) EXPECT_EQ(q, p);

    v.button(1, false);
    pumpToWindow();
    EXPECT_FALSE((*p->buttons)[7]);
    EXPECT_EQ((*p->values)[7], 0);

    // The left stick fully up: stored up-positive, the raw y down-positive.
    v.axis(1, -32768);
    v.axis(2, 32767);
    pumpToWindow();
    EXPECT_NEAR((*p->values)[1], 32768.0 / 32767, 1e-9);
    EXPECT_NEAR(p->yAxis, -32768.0 / 32767, 1e-9);
    EXPECT_NEAR((*p->values)[2], 1.0, 1e-9);
    v.axis(3, 16384);  // right stick half down: stored negated, and no raw axis kept for it
    pumpToWindow();
    EXPECT_NEAR((*p->values)[3], -16384.0 / 32767, 1e-9);
    EXPECT_NEAR(p->xAxis, 0, 1e-9);
}

TEST_F(gcore_Pad, TriggersReadAsButtonsWithHysteresis) {
    start();
    VirtualPad v;
    pumpToWindow();
    Pad* p = only();
    ASSERT_NE(p, nullptr);
    // Built events: a trigger's exact controller reading depends on SDL's mapping of the raw axis.
    struct Step {
        double v;
        bool down;
    };
    const Step steps[] = {{0.2, false}, {0.31, true}, {0.5, true}, {0.27, true}, {0.26, true},
                          {0.24, false}, {0.29, false}, {0.31, true}, {0.1, false}};
    for (const Step& s : steps) {
        gcore::Window::inst->onEvent(native(104, p->index, 4, static_cast<rt::Int>(s.v * 32767)));
        EXPECT_EQ((*p->buttons)[4], s.down) << s.v;
        EXPECT_NEAR((*p->values)[4], s.v, 1e-4);
    }
    // Axis numbers past the six and negative buttons change nothing.
    auto* before = p->values->copy();
    gcore::Window::inst->onEvent(native(104, p->index, 6, 32767));
    gcore::Window::inst->onEvent(native(102, p->index, -1));
    for (rt::Int i = 0; i < Pad::INDEX_COUNT; i++) EXPECT_EQ((*p->values)[i], (*before)[i]) << i;
}

TEST_F(gcore_Pad, InputOfAControllerNotHeldHandsNoPadOn) {
    start();
    gcore::Window::inst->onEvent(native(102, 42, 0));
    gcore::Window::inst->onEvent(native(104, 42, 0, 30000));
    EXPECT_EQ(handed->length(), 0);
    EXPECT_EQ(Pad::pads->size(), 0);
}

TEST_F(gcore_Pad, UnpluggingClosesThePadAndTellsItsHolder) {
    start();
    VirtualPad a, b;
    pumpToWindow();
    ASSERT_EQ(Pad::controllerCount(), 2);
    Pad* pa = Pad::pads->get(a.id);
    ASSERT_NE(pa, nullptr);
    auto* log = new rt::Array<rt::Int>();
    pa->onDisconnect = [log] { log->push(1); };
    Pad::controllerChanged->push([log] { log->push(2); });

    a.unplug();
    pumpToWindow();
    EXPECT_FALSE(pa->connected);
    EXPECT_EQ(pa->d->ptr, nullptr);
    EXPECT_FALSE(Pad::pads->exists(a.id));
    EXPECT_EQ(Pad::controllerCount(), 1);
    ASSERT_EQ(log->length(), 2);
    EXPECT_EQ((*log)[0], 1);  // the holder first, then the change listeners
    EXPECT_EQ((*log)[1], 2);

    // A removal of an id nobody holds still counts as a change.
    gcore::Window::inst->onEvent(native(101, 999));
    EXPECT_EQ(log->length(), 3);
}

TEST_F(gcore_Pad, APadPluggedInAtTheIndexOfAnotherPadsIdLeavesThatPadAlone) {
    start();
    auto* a = new VirtualPad();
    VirtualPad b;
    pumpToWindow();
    // Instance ids count up for the whole process: the case needs the process's first two.
    if (b.id != 1) {
        a->unplug();
        GTEST_SKIP() << "run alone: SDL already handed out joystick ids";
    }
    Pad* pb = Pad::pads->get(b.id);
    ASSERT_NE(pb, nullptr);
    a->unplug();
    pumpToWindow();
    // b is now device 0; a third controller comes in as device 1, the number b's pad is held under.
    VirtualPad c;
    pumpToWindow();
    EXPECT_TRUE(pb->connected);
    EXPECT_EQ(Pad::pads->get(b.id), pb);
    EXPECT_NE(Pad::pads->get(c.id), nullptr);
    EXPECT_EQ(Pad::controllerCount(), 2);
}

TEST_F(gcore_Pad, TheSyncKeepsTheButtonsOfTheLastPass) {
    start();
    VirtualPad v;
    pumpToWindow();
    Pad* p = only();
    ASSERT_NE(p, nullptr);
    v.button(0, true);
    pumpToWindow();
    EXPECT_TRUE((*p->buttons)[6]);
    EXPECT_FALSE((*p->prevButtons)[6]);
    gcore::MainLoop::runPendingEvents();
    EXPECT_TRUE((*p->prevButtons)[6]);
    v.button(0, false);
    pumpToWindow();
    EXPECT_TRUE((*p->prevButtons)[6]);
    gcore::MainLoop::runPendingEvents();
    EXPECT_FALSE((*p->prevButtons)[6]);
    // The sync alone does not keep the main-loop runner going.
    EXPECT_FALSE(Pad::syncEvent->isBlocking);
}

TEST_F(gcore_Pad, AJoystickWithoutAControllerMappingIsNotOpened) {
    VirtualPad plain(false);
    start();
    EXPECT_EQ(Pad::pads->size(), 0);
    EXPECT_EQ(Pad::controllerCount(), 0);
    EXPECT_EQ(handed->length(), 0);
}

TEST_F(gcore_Pad, LaterWaitsOnlyReplaceTheCallback) {
    start();
    VirtualPad v;
    auto* other = new rt::Array<Pad*>();
    Pad::wait([other](Pad* p) { other->push(p); });
    EXPECT_EQ(Pad::pads->size(), 0);  // not opened again by the second wait
    pumpToWindow();
    EXPECT_EQ(handed->length(), 0);
    EXPECT_EQ(other->length(), 1);
}

TEST_F(gcore_Pad, ADummyPadHasNoControllerAndAName) {
    auto* p = new Pad();
    EXPECT_EQ(p->index, -1);
    EXPECT_TRUE(p->connected);
    EXPECT_EQ(p->get_name().toStdString(), "Dummy GamePad");
    EXPECT_EQ(p->values->get(6), 0);
    p->rumble(1, 0.5);  // nothing to rumble
}
