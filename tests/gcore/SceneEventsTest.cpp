#include "gcore/SceneEvents.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "gcore/Cursor.h"
#include "gcore/Event.h"
#include "gcore/Interactive.h"
#include "gcore/InteractiveScene.h"
#include "gcore/System.h"
#include "gcore/Window.h"
#include "rt/Array.h"

using gcore::Event;
using gcore::EventKind;
using gcore::SceneEvents;

namespace {

const char* kindName(EventKind k) {
    static const char* names[] = {"EPush",  "ERelease", "EMove",      "EOver",    "EOut",
                                  "EWheel", "EFocus",   "EFocusLost", "EKeyDown", "EKeyUp",
                                  "EReleaseOutside",    "ETextInput", "ECheck"};
    return static_cast<int>(k) < 13 ? names[static_cast<int>(k)] : "life cycle";
}

// What every object and listener received, in order: "A:EPush@5,5". Unless asked, the pointer
// checks and over and out notices that every frame brings are left out.
struct Journal : rt::Object {
    rt::Array<rt::String>* lines = new rt::Array<rt::String>();
    bool hover = false;
    void note(const char* who, Event* e) {
        bool hoverKind = e->kind == EventKind::ECheck || e->kind == EventKind::EOver || e->kind == EventKind::EOut;
        if (hoverKind && !hover) return;
        char text[96];
        std::snprintf(text, sizeof text, "%s:%s@%g,%g", who, kindName(e->kind), e->relX, e->relY);
        lines->push(rt::String::fromUtf8(text));
    }
    // Everything noted since the last call, joined with spaces.
    std::string take() {
        std::string out;
        for (const rt::String& l : *lines) out += (out.empty() ? "" : " ") + l.toStdString();
        lines = new rt::Array<rt::String>();
        return out;
    }
};

class Scene;

// A rectangle of a scene that notes what it receives and refuses or passes on what it is told to.
class Area : public rt::Object, public gcore::Interactive {
public:
    Area(const char* name, rt::Float x, rt::Float y, Journal* journal) : name(name), x(x), y(y), journal(journal) {}
    void handleEvent(Event* e) override {
        journal->note(name, e);
        if (cancels->contains(static_cast<rt::Int>(e->kind))) e->cancel = true;
        if (propagates) e->propagate = true;
    }
    gcore::InteractiveScene* getInteractiveScene() override;
    bool contains(rt::Float px, rt::Float py) const { return px >= x && py >= y && px < x + 10 && py < y + 10; }

    const char* name;
    rt::Float x, y;  // a 10 x 10 square from here
    Journal* journal;
    Scene* scene = nullptr;
    bool visible = true;
    bool propagates = false;
    rt::Array<rt::Int>* cancels = new rt::Array<rt::Int>();  // kinds it refuses
};

// A scene of areas, the first one on top; its listener notes what no area took.
class Scene : public rt::Object, public gcore::InteractiveScene {
public:
    Scene(const char* name, Journal* journal) : name(name), journal(journal) {}
    Area* add(const char* areaName, rt::Float x, rt::Float y) {
        auto* a = new Area(areaName, x, y, journal);
        a->scene = this;
        areas->push(a);
        return a;
    }
    void setEvents(SceneEvents* e) override { events = e; }
    gcore::Interactive* handleEvent(Event* e, gcore::Interactive* last) override {
        rt::Float ex = e->relX, ey = e->relY;
        rt::Int from = last ? areas->indexOf(static_cast<Area*>(last)) + 1 : 0;
        for (rt::Int i = from; i < areas->length(); i++) {
            Area* a = (*areas)[i];
            if (!a->visible || !a->contains(ex, ey)) continue;
            e->relX = ex - a->x;
            e->relY = ey - a->y;
            a->handleEvent(e);
            if (!e->cancel) return a;
            e->cancel = e->propagate = false;
        }
        return nullptr;
    }
    void dispatchEvent(Event* e, gcore::Interactive* to) override {
        auto* a = static_cast<Area*>(to);
        e->relX -= a->x;
        e->relY -= a->y;
        a->handleEvent(e);
    }
    void dispatchListeners(Event* e) override {
        journal->note(name, e);
        if (stopsListeners) e->propagate = false;
    }
    bool isInteractiveVisible(gcore::Interactive* i) override { return static_cast<Area*>(i)->visible; }

    const char* name;
    Journal* journal;
    rt::Array<Area*>* areas = new rt::Array<Area*>();
    SceneEvents* events = nullptr;
    bool stopsListeners = false;
};

gcore::InteractiveScene* Area::getInteractiveScene() { return scene; }

Event* at(EventKind kind, rt::Float x, rt::Float y, std::int64_t finger = Event::NO_FINGER) {
    return new Event(kind, x, y, finger);
}

class gcore_SceneEvents : public testing::Test {
protected:
    void SetUp() override {
        journal = new Journal();
        window = gcore::Window::detached(200, 100);
        router = new SceneEvents(window);
        scene = new Scene("scene", journal);
        router->addScene(scene);
    }
    void TearDown() override { gcore::System::setCursor = [](gcore::Cursor c) { gcore::System::setNativeCursor(c); }; }
    // The window hands the events over; the frame delivers them.
    std::string frame(std::initializer_list<Event*> events) {
        for (Event* e : events) window->event(e);
        router->checkEvents();
        return journal->take();
    }
    Journal* journal = nullptr;
    gcore::Window* window = nullptr;
    SceneEvents* router = nullptr;
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(gcore_SceneEvents, AsksTheScenesInTheirListOrder) {
    EXPECT_EQ(scene->events, router);
    auto* second = new Scene("second", journal);
    auto* first = new Scene("first", journal);
    router->addScene(second);
    router->addScene(first, 0);
    ASSERT_EQ(router->scenes->length(), 3);
    EXPECT_EQ((*router->scenes)[0], first);
    // Nothing takes the push: every scene's listeners hear of it, in order.
    EXPECT_EQ(frame({at(EventKind::EPush, 1, 1)}), "first:EPush@1,1 scene:EPush@1,1 second:EPush@1,1");
    // A listener that stops the event keeps it from the scenes after it.
    first->stopsListeners = true;
    EXPECT_EQ(frame({at(EventKind::ERelease, 1, 1)}), "first:ERelease@1,1");
}

TEST_F(gcore_SceneEvents, AStillPointerIsTestedAgainEveryFrame) {
    journal->hover = true;
    Area* a = scene->add("A", 0, 0);
    // Before any pointer event the check is at (-1, -1), where nothing lies.
    EXPECT_EQ(frame({}), "");
    EXPECT_EQ(frame({at(EventKind::EMove, 5, 5)}), "A:EMove@5,5 A:EOver@5,5");
    EXPECT_EQ(router->currentOver, a);
    EXPECT_EQ(frame({}), "A:ECheck@5,5");  // already over: no second EOver
    // The area moves away under the still pointer: it is told it is out.
    a->x = 50;
    EXPECT_EQ(frame({}), "A:EOut@0,0");
    EXPECT_EQ(router->currentOver, nullptr);
    a->x = 0;
    EXPECT_EQ(frame({}), "A:ECheck@5,5 A:EOver@5,5");
    // The pointer leaves the window: the over object is out and no check runs until it is back.
    EXPECT_EQ(frame({new Event(EventKind::EOut)}), "A:EOut@0,0");
    EXPECT_TRUE(router->isOut);
    EXPECT_EQ(frame({}), "");
    EXPECT_EQ(frame({new Event(EventKind::EOver)}), "A:ECheck@5,5 A:EOver@5,5");
    // While a drag runs the pointer is the drag's.
    router->startDrag([](Event*) {});
    EXPECT_EQ(frame({}), "");
}

TEST_F(gcore_SceneEvents, AnObjectThatRefusesOverStaysOutUntilItAccepts) {
    journal->hover = true;
    Area* a = scene->add("A", 0, 0);
    a->cancels->push(static_cast<rt::Int>(EventKind::EOver));
    EXPECT_EQ(frame({at(EventKind::EMove, 5, 5)}), "A:EMove@5,5 A:EOver@5,5");
    EXPECT_EQ(router->currentOver, nullptr);
    a->cancels->clear();
    EXPECT_EQ(frame({}), "A:ECheck@5,5 A:EOver@5,5");
    EXPECT_EQ(router->currentOver, a);
    // An over object that refuses to go out keeps its place when the pointer moves on.
    Area* b = scene->add("B", 20, 0);
    a->cancels->push(static_cast<rt::Int>(EventKind::EOut));
    EXPECT_EQ(frame({at(EventKind::EMove, 25, 5)}), "B:EMove@5,5 A:EOut@0,0 A:EOut@0,0");
    EXPECT_EQ(router->currentOver, a);
    a->cancels->clear();
    EXPECT_EQ(frame({}), "B:ECheck@5,5 A:EOut@0,0 B:EOver@5,5");
    EXPECT_EQ(router->currentOver, b);
}

TEST_F(gcore_SceneEvents, AReleaseElsewhereIsAReleaseOutsideForTheSameFingerOnly) {
    Area* a = scene->add("A", 0, 0);
    scene->add("B", 20, 0);
    EXPECT_EQ(frame({at(EventKind::EPush, 5, 5, 1), at(EventKind::EPush, 25, 5, 2)}), "A:EPush@5,5 B:EPush@5,5");
    ASSERT_EQ(router->pushList->length(), 2);
    // Finger 2 lets go over empty space: only B, which it pushed, hears of it.
    EXPECT_EQ(frame({at(EventKind::ERelease, 50, 50, 2)}),
              "scene:ERelease@50,50 B:EReleaseOutside@30,50");
    ASSERT_EQ(router->pushList->length(), 1);
    EXPECT_EQ((*router->pushList)[0], a);
    EXPECT_EQ((*router->pushListFingerId)[0], 1);
    // Finger 1 lets go over B: B gets the release, A the release outside.
    EXPECT_EQ(frame({at(EventKind::ERelease, 25, 5, 1)}), "B:ERelease@5,5 A:EReleaseOutside@25,5");
    EXPECT_TRUE(router->pushList->isEmpty());
    EXPECT_TRUE(router->pushListFingerId->isEmpty());
    // A release on the pushed object itself is no release outside.
    EXPECT_EQ(frame({at(EventKind::EPush, 5, 5, 3), at(EventKind::ERelease, 6, 6, 3)}),
              "A:EPush@5,5 A:ERelease@6,6");
    EXPECT_TRUE(router->pushList->isEmpty());
}

TEST_F(gcore_SceneEvents, PushesNoObjectTookReachTheListenersAndAreMatchedByTheirRelease) {
    scene->add("A", 0, 0);
    EXPECT_EQ(frame({at(EventKind::EPush, 50, 50)}), "scene:EPush@50,50");
    ASSERT_EQ(router->pushList->length(), 1);
    EXPECT_EQ((*router->pushList)[0], nullptr);
    EXPECT_EQ(frame({at(EventKind::ERelease, 60, 50)}), "scene:ERelease@60,50");  // once
    EXPECT_TRUE(router->pushList->isEmpty());

    // Pushed on empty space, released on an object: the empty entry stays, and every later
    // release is offered to the listeners once more for it.
    frame({at(EventKind::EPush, 50, 50)});
    EXPECT_EQ(frame({at(EventKind::ERelease, 5, 5)}), "A:ERelease@5,5 scene:ERelease@5,5");
    EXPECT_EQ(router->pushList->length(), 1);
    EXPECT_EQ(frame({at(EventKind::ERelease, 6, 6)}), "A:ERelease@6,6 scene:ERelease@6,6");
}

TEST_F(gcore_SceneEvents, FocusMovesOnlyWhenTheFocusedObjectLetsGo) {
    Area* a = scene->add("A", 0, 0);
    Area* b = scene->add("B", 20, 0);
    router->focus(a);
    EXPECT_EQ(journal->take(), "A:EFocus@0,0");
    EXPECT_EQ(router->currentFocus, a);
    // A push on the focused object keeps the focus; a push anywhere else takes it away.
    EXPECT_EQ(frame({at(EventKind::EPush, 5, 5)}), "A:EPush@5,5");
    EXPECT_EQ(router->currentFocus, a);
    EXPECT_EQ(frame({at(EventKind::EPush, 25, 5)}), "B:EPush@5,5 A:EFocusLost@0,0");
    EXPECT_EQ(router->currentFocus, nullptr);

    // An object that refuses to lose the focus keeps it.
    router->focus(a);
    a->cancels->push(static_cast<rt::Int>(EventKind::EFocusLost));
    journal->take();
    EXPECT_EQ(frame({at(EventKind::EPush, 25, 5)}), "B:EPush@5,5 A:EFocusLost@0,0");
    EXPECT_EQ(router->currentFocus, a);
    router->focus(b);
    EXPECT_EQ(journal->take(), "A:EFocusLost@0,0");
    EXPECT_EQ(router->currentFocus, a);
    // An object that refuses the focus does not get it.
    a->cancels->clear();
    b->cancels->push(static_cast<rt::Int>(EventKind::EFocus));
    router->focus(b);
    EXPECT_EQ(journal->take(), "A:EFocusLost@0,0 B:EFocus@0,0");
    EXPECT_EQ(router->currentFocus, nullptr);
}

TEST_F(gcore_SceneEvents, KeysGoToTheFocusFirstElseToWhatLiesAtTheirPosition) {
    scene->add("A", 0, 0);
    Area* b = scene->add("B", 20, 0);
    // The window gives key events position (0, 0): with no focus they reach what lies there.
    EXPECT_EQ(frame({new Event(EventKind::EKeyDown)}), "A:EKeyDown@0,0");
    router->focus(b);
    journal->take();
    EXPECT_EQ(frame({at(EventKind::ETextInput, 30, 30)}), "B:ETextInput@0,0");
    // A focused object that lets the key go on passes it to the objects at its position.
    // The flag stays set on its way, so what takes it there passes it on as well, and in the
    // end the listeners hear of it.
    b->propagates = true;
    EXPECT_EQ(frame({new Event(EventKind::EKeyUp)}), "B:EKeyUp@0,0 A:EKeyUp@0,0 scene:EKeyUp@0,0");
    b->propagates = false;
    // A focused object that was hidden loses the focus before the keys are delivered.
    b->visible = false;
    EXPECT_EQ(frame({new Event(EventKind::EWheel)}), "B:EFocusLost@0,0 A:EWheel@0,0");
    EXPECT_EQ(router->currentFocus, nullptr);
    // One whose scene is gone loses it without a notice.
    b->visible = true;
    router->focus(b);
    journal->take();
    b->scene = nullptr;
    EXPECT_EQ(frame({}), "");
    EXPECT_EQ(router->currentFocus, nullptr);
}

TEST_F(gcore_SceneEvents, PropagationReachesTheObjectBelowBeforeTheNextScene) {
    Area* top = scene->add("top", 0, 0);
    Area* below = scene->add("below", 0, 0);
    auto* other = new Scene("other", journal);
    other->add("otherArea", 0, 0);
    router->addScene(other);
    EXPECT_EQ(frame({at(EventKind::EPush, 5, 5)}), "top:EPush@5,5");
    top->propagates = true;
    EXPECT_EQ(frame({at(EventKind::EPush, 5, 5)}), "top:EPush@5,5 below:EPush@5,5");
    below->propagates = true;
    EXPECT_EQ(frame({at(EventKind::EPush, 5, 5)}), "top:EPush@5,5 below:EPush@5,5 otherArea:EPush@5,5");
    // A refused event goes on to the next object without counting as taken.
    top->propagates = below->propagates = false;
    top->cancels->push(static_cast<rt::Int>(EventKind::EPush));
    EXPECT_EQ(frame({at(EventKind::EPush, 5, 5)}), "top:EPush@5,5 below:EPush@5,5");
}

TEST_F(gcore_SceneEvents, TheDragTakesItsTouchsEventsFirst) {
    Area* a = scene->add("A", 0, 0);
    struct Drags : rt::Object {
        rt::Int cancels = 0;
        bool keep = false;
    };
    auto* d = new Drags();
    Journal* j = journal;
    auto* ref = new Event(EventKind::EPush);
    ref->touchId = 0;
    router->startDrag(
        [j, d](Event* e) {
            j->note("drag", e);
            e->relX = 999;  // the drag's changes to the position are undone for the objects
            if (d->keep) e->propagate = true;
        },
        [d] { d->cancels++; }, ref);
    EXPECT_EQ(frame({at(EventKind::EPush, 5, 5)}), "drag:EPush@5,5 A:EPush@5,5");
    auto* otherTouch = at(EventKind::EMove, 6, 6);
    otherTouch->touchId = 1;
    EXPECT_EQ(frame({otherTouch}), "A:EMove@6,6");
    d->keep = true;
    EXPECT_EQ(frame({at(EventKind::ERelease, 5, 5)}), "drag:ERelease@5,5");
    EXPECT_TRUE(router->pushList->contains(a));  // the objects never saw that release
    // stopDrag ends it quietly; a new drag replacing a running one tells the old one.
    router->stopDrag();
    EXPECT_EQ(d->cancels, 0);
    router->startDrag([](Event*) {}, [d] { d->cancels++; });
    router->startDrag([](Event*) {});
    EXPECT_EQ(d->cancels, 1);
}

TEST_F(gcore_SceneEvents, ARemovedObjectLosesItsStateWithoutNotices) {
    Area* a = scene->add("A", 0, 0);
    struct Cursors : rt::Object {
        rt::Array<rt::Int>* set = new rt::Array<rt::Int>();
    };
    auto* cursors = new Cursors();
    gcore::System::setCursor = [cursors](gcore::Cursor c) { cursors->set->push(static_cast<rt::Int>(c.kind)); };
    frame({at(EventKind::EMove, 5, 5), at(EventKind::EPush, 5, 5, 7)});
    router->focus(a);
    journal->take();
    ASSERT_EQ(router->currentOver, a);
    ASSERT_EQ(router->pushList->length(), 1);
    router->onRemove(a);
    EXPECT_EQ(journal->take(), "");
    EXPECT_EQ(router->currentOver, nullptr);
    EXPECT_EQ(router->currentFocus, nullptr);
    EXPECT_TRUE(router->pushList->isEmpty());
    EXPECT_TRUE(router->pushListFingerId->isEmpty());
    ASSERT_EQ(cursors->set->length(), 1);
    EXPECT_EQ((*cursors->set)[0], static_cast<rt::Int>(gcore::Cursor::Kind::Default));

    // A focused object released outside loses the focus the same way, without a notice.
    frame({at(EventKind::EPush, 5, 5, 7)});
    router->focus(a);
    journal->take();
    EXPECT_EQ(frame({at(EventKind::ERelease, 50, 50, 7)}), "scene:ERelease@50,50 A:EReleaseOutside@50,50");
    EXPECT_EQ(router->currentFocus, nullptr);
}
