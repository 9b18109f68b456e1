#include "gcore/Window.h"

#include <gtest/gtest.h>

#include <string>

#include "gcore/Event.h"
#include "gcore/Key.h"
#include "gcore/System.h"
#include "gcore/Timer.h"
#include "rt/Array.h"
#include "sdl/Event.h"

using gcore::Event;
using gcore::EventKind;
using gcore::Window;

namespace {

constexpr rt::Int NO_CHAR = 1 << 30;  // SDL's mark on symbols of keys without a character

// Every engine event the window hands out, with what the window state was at that moment.
struct Recorder : rt::Object {
    rt::Array<Event*>* events = new rt::Array<Event*>();
    rt::Array<bool>* inBackground = new rt::Array<bool>();
    rt::Fn<void(Event*)> target() {
        Recorder* self = this;
        return [self](Event* e) {
            self->events->push(e);
            self->inBackground->push(gcore::System::appInBackground);
        };
    }
};

sdl::Event* native(rt::Int type) {
    auto* e = new sdl::Event();
    e->type = type;
    return e;
}

sdl::Event* key(rt::Int type, rt::Int symbol) {
    sdl::Event* e = native(type);
    e->keyCode = symbol;
    return e;
}

class gcore_Window : public testing::Test {
protected:
    void SetUp() override {
        Window::inst = Window::detached(2532, 1170);
        Window::initChars();
        rec = new Recorder();
        Window::inst->addEventTarget(rec->target());
        gcore::System::appInBackground = false;
        gcore::Key::dispose();
        gcore::Timer::frameCount = 10;
    }
    void TearDown() override {
        gcore::Key::dispose();
        Window::inst = nullptr;
        gcore::System::appInBackground = false;
    }
    Window* w() { return Window::inst; }
    Recorder* rec = nullptr;
};

}  // namespace

TEST_F(gcore_Window, KeySymbolsBecomeEngineKeyCodes) {
    struct Case {
        rt::Int symbol;
        rt::Int code;
    };
    const Case cases[] = {
        {NO_CHAR | 79, 39},   // right arrow
        {NO_CHAR | 80, 37},   // left arrow
        {NO_CHAR | 82, 38},   // up
        {NO_CHAR | 58, 112},  // F1
        {NO_CHAR | 69, 123},  // F12
        {NO_CHAR | 98, 96},   // keypad 0
        {NO_CHAR | 89, 97},   // keypad 1
        {NO_CHAR | 88, 108},  // keypad enter
        {NO_CHAR | 73, 45},   // insert
        {97, 65},             // a
        {122, 90},            // z
        {49, 49},             // 1
        {127, 46},            // delete
        {27, 27},             // escape
        {32, 32},             // space
        {2047, 2047},         // still in the table
        {2048, 0},            // past it
        {NO_CHAR | 2000, 0},  // 3000 after reduction
    };
    for (Case c : cases) EXPECT_EQ(Window::keyCodeOf(c.symbol), c.code) << c.symbol;
}

TEST_F(gcore_Window, ModifiersGoOutPlainFirstThenSided) {
    struct Case {
        rt::Int symbol;
        rt::Int plain;
        rt::Int sided;
    };
    for (Case c : {Case{NO_CHAR | 225, 16, 272}, Case{NO_CHAR | 229, 16, 528}, Case{NO_CHAR | 224, 17, 273},
                   Case{NO_CHAR | 228, 17, 529}, Case{NO_CHAR | 226, 18, 274}, Case{NO_CHAR | 230, 18, 530}}) {
        rec->events->clear();
        sdl::Event* e = key(7, c.symbol);
        EXPECT_TRUE(w()->onEvent(e));
        ASSERT_EQ(rec->events->length(), 2);
        EXPECT_EQ((*rec->events)[0]->kind, EventKind::EKeyDown);
        EXPECT_EQ((*rec->events)[0]->keyCode, c.plain);
        EXPECT_EQ((*rec->events)[1]->keyCode, c.sided);
    }
    // The reduced symbol is written back into the native record.
    sdl::Event* e = key(8, NO_CHAR | 79);
    w()->onEvent(e);
    EXPECT_EQ(e->keyCode, 1079);
    EXPECT_EQ(rec->events->last()->kind, EventKind::EKeyUp);
    EXPECT_EQ(rec->events->last()->charCode, 0);  // keys carry no character
}

TEST_F(gcore_Window, TextBytesBecomeCodePoints) {
    struct Case {
        rt::UInt bytes;
        rt::Int code;
    };
    for (Case c : {Case{0xA9C3u, 0xE9}, Case{0x61u, 0x61}, Case{0xAC82E2u, 0x20AC}, Case{0x80989FF0u, 0x1F600}}) {
        rec->events->clear();
        w()->onEvent(key(9, static_cast<rt::Int>(c.bytes)));
        ASSERT_EQ(rec->events->length(), 1);
        EXPECT_EQ(rec->events->last()->kind, EventKind::ETextInput);
        EXPECT_EQ(rec->events->last()->charCode, c.code) << std::hex << c.bytes;
    }
}

TEST_F(gcore_Window, MouseButtonsWheelAndPosition) {
    struct Case {
        rt::Int native;
        rt::Int button;
    };
    for (Case c : {Case{1, 0}, Case{2, 2}, Case{3, 1}, Case{4, 3}, Case{5, 4}}) {
        sdl::Event* e = native(3);
        e->button = c.native;
        e->mouseX = 40 + c.native;
        e->mouseY = 7;
        w()->onEvent(e);
        Event* out = rec->events->last();
        EXPECT_EQ(out->kind, EventKind::EPush);
        EXPECT_EQ(out->button, c.button);
        EXPECT_EQ(out->relX, 40 + c.native);
        EXPECT_EQ(w()->get_mouseX(), 40 + c.native);
    }
    sdl::Event* up = native(4);
    up->button = 3;
    up->mouseX = 100;
    up->mouseY = 50;
    w()->onEvent(up);
    EXPECT_EQ(rec->events->last()->kind, EventKind::ERelease);
    EXPECT_EQ(rec->events->last()->button, 1);

    sdl::Event* wheel = native(5);
    wheel->wheelDelta = 1;
    w()->onEvent(wheel);
    Event* out = rec->events->last();
    EXPECT_EQ(out->kind, EventKind::EWheel);
    EXPECT_EQ(out->wheelDelta, -1);
    EXPECT_EQ(out->relX, 100);  // at the last mouse position
    EXPECT_EQ(out->relY, 50);
}

TEST_F(gcore_Window, TouchesArePlacedInWindowPixelsWithTheirFinger) {
    sdl::Event* e = native(200);
    e->fingerX = 0.5f;
    e->fingerY = 0.25f;
    e->fingerIdHigh = 1;
    e->fingerIdLow = -2;
    w()->onEvent(e);
    Event* out = rec->events->last();
    EXPECT_EQ(out->kind, EventKind::EPush);
    EXPECT_DOUBLE_EQ(out->relX, 1266.0);
    EXPECT_DOUBLE_EQ(out->relY, 292.5);
    EXPECT_EQ(out->fingerId, (std::int64_t(1) << 32) | 0xFFFFFFFEll);
    EXPECT_EQ(out->button, 0);
    EXPECT_EQ(w()->get_mouseX(), 0);  // touches do not move the mouse
    e->type = 201;
    w()->onEvent(e);
    EXPECT_EQ(rec->events->last()->kind, EventKind::ERelease);
    e->type = 202;
    w()->onEvent(e);
    EXPECT_EQ(rec->events->last()->kind, EventKind::EMove);
    // An event that comes from no finger.
    EXPECT_EQ((new Event(EventKind::EPush))->fingerId, 0xFFFFFFFFll);
}

TEST_F(gcore_Window, LifeCycleSetsTheBackgroundFlagBeforeTheTargetsHear) {
    struct Case {
        rt::Int code;
        EventKind kind;
        bool background;
    };
    const Case cases[] = {{402, EventKind::EWillEnterBackground, true},
                          {403, EventKind::EDidEnterBackground, true},
                          {404, EventKind::EWillEnterForeground, false},
                          {402, EventKind::EWillEnterBackground, true},
                          {405, EventKind::EDidEnterForeground, false}};
    for (Case c : cases) {
        w()->onEvent(native(c.code));
        EXPECT_EQ(rec->events->last()->kind, c.kind);
        EXPECT_EQ(rec->inBackground->last(), c.background);
        EXPECT_EQ(gcore::System::appInBackground, c.background);
    }
    // Terminating and low memory only go to the trace.
    rt::Int before = rec->events->length();
    testing::internal::CaptureStderr();
    w()->onEvent(native(400));
    w()->onEvent(native(401));
    std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rec->events->length(), before);
    EXPECT_NE(trace.find("App Terminating"), std::string::npos);
    EXPECT_NE(trace.find("LOW MEMORY"), std::string::npos);
}

TEST_F(gcore_Window, WindowStatesFocusAndResize) {
    struct Calls : rt::Object {
        rt::Array<rt::Int>* order = new rt::Array<rt::Int>();
    };
    auto* calls = new Calls();
    w()->addResizeEvent([calls] { calls->order->push(1); });
    w()->addResizeEvent([calls] { calls->order->push(2); });
    sdl::Event* e = native(6);
    e->state = 4;
    w()->onEvent(e);
    ASSERT_EQ(calls->order->length(), 2);
    EXPECT_EQ((*calls->order)[0], 2);  // the newest listener first
    EXPECT_TRUE(rec->events->isEmpty());  // a resize is no engine event
    EXPECT_EQ(w()->get_width(), 2532);

    struct Case {
        rt::Int state;
        EventKind kind;
    };
    for (Case c : {Case{8, EventKind::EOver}, Case{9, EventKind::EOut}, Case{10, EventKind::EFocus},
                   Case{11, EventKind::EFocusLost}}) {
        e->state = c.state;
        w()->onEvent(e);
        EXPECT_EQ(rec->events->last()->kind, c.kind);
    }
    EXPECT_TRUE(w()->wasBlurred);
    rt::Int before = rec->events->length();
    for (rt::Int state : {0, 1, 2, 3, 5, 6, 7, 12}) {
        e->state = state;
        w()->onEvent(e);
    }
    EXPECT_EQ(rec->events->length(), before);
    // Controller and joystick codes make no engine event here.
    for (rt::Int code : {100, 102, 104, 300, 306}) w()->onEvent(native(code));
    EXPECT_EQ(rec->events->length(), before);
}

TEST_F(gcore_Window, QuitAsksOnClose) {
    EXPECT_TRUE(w()->onEvent(native(0)));
    w()->onClose = [] { return false; };
    EXPECT_FALSE(w()->onEvent(native(0)));
    EXPECT_TRUE(w()->onEvent(native(7)));
    EXPECT_TRUE(rec->events->length() > 0);
}

TEST_F(gcore_Window, TargetsMayRemoveThemselvesWhileCalled) {
    struct Log : rt::Object {
        rt::Array<rt::Int>* calls = new rt::Array<rt::Int>();
        rt::Fn<void(Event*)> self;
        void onEvent(Event*) { calls->push(99); }
    };
    auto* log = new Log();
    w()->eventTargets->clear();
    w()->addEventTarget([log](Event*) { log->calls->push(1); });
    log->self = [log](Event*) {
        log->calls->push(2);
        Window::inst->removeEventTarget(log->self);
    };
    w()->addEventTarget(log->self);
    w()->addEventTarget([log](Event*) { log->calls->push(3); });
    w()->event(new Event(EventKind::ECheck));
    w()->event(new Event(EventKind::ECheck));
    ASSERT_EQ(log->calls->length(), 5);
    EXPECT_EQ((*log->calls)[2], 3);  // the one after the removed target still ran
    EXPECT_EQ((*log->calls)[4], 3);

    // A bound method is found again by a new bind on the same object, not on another one.
    w()->addEventTarget(rt::Fn<void(Event*)>::bind(log, &Log::onEvent));
    auto* other = new Log();
    w()->removeEventTarget(rt::Fn<void(Event*)>::bind(other, &Log::onEvent));
    EXPECT_EQ(w()->eventTargets->length(), 3);
    w()->removeEventTarget(rt::Fn<void(Event*)>::bind(log, &Log::onEvent));
    EXPECT_EQ(w()->eventTargets->length(), 2);
}
