// Pointer events offered to the 3D scene: the ray under the pointer against the interactive
// objects' shapes, nearest first within the highest priority, with cancelling and propagation.
#include <gtest/gtest.h>

#include <string>

#include "g3d/Camera.h"
#include "g3d/Vector.h"
#include "g3d/col/Sphere.h"
#include "g3d/scene/Interactive.h"
#include "g3d/scene/Scene.h"
#include "gcore/Event.h"
#include "gcore/System.h"
#include "gcore/Window.h"
#include "rt/Gc.h"

namespace {

using gcore::Event;
using gcore::EventKind;
using g3d::scene::Interactive;

std::string str(const rt::String& s) { return s.toStdString(); }

class g3d_scene_SceneEvents : public testing::Test {
public:
    static void* operator new(std::size_t bytes) { return rt::gcAllocRoot(bytes); }
    static void operator delete(void* p) { rt::gcFreeRoot(p); }

protected:
    void SetUp() override {
        gcore::Window::inst = gcore::Window::detached(800, 600);
        scene = new g3d::scene::Scene();
        // Looking down the z axis from z = 10: the middle of the window looks at the origin.
        scene->camera->pos->set(0, 0, 10);
        scene->camera->target->set(0, 0, 0);
        scene->camera->up->set(0, 1, 0);
        scene->camera->update();
        scene->onAdd();  // as on the first render
    }

    // A unit sphere at height z on the view axis, logging the events it handles.
    Interactive* ball(const char16_t* name, rt::Float z, rt::Int priority = 0) {
        auto* i = new Interactive(new g3d::col::Sphere(0, 0, 0, 1), scene);
        i->name = rt::String::fromUnits(name);
        i->setPosition(0, 0, z);
        i->priority = priority;
        rt::String n = i->name;
        rt::Array<rt::String>* log = handled;
        i->onPush = [log, n](Event*) { log->push(n); };
        return i;
    }
    Event* push(rt::Float x = 400, rt::Float y = 300) { return new Event(EventKind::EPush, x, y); }
    std::string log() const { return str(rt::join(handled, u" ")); }

    g3d::scene::Scene* scene = nullptr;
    rt::Array<rt::String>* handled = new rt::Array<rt::String>();
};

TEST_F(g3d_scene_SceneEvents, AnEmptySceneDeclinesWithoutLookingAtThePointer) {
    // Without a window a ray could not be made: the scene must not try.
    scene->window = nullptr;
    EXPECT_EQ(scene->handleEvent(push(), nullptr), nullptr);
}

TEST_F(g3d_scene_SceneEvents, TheNearestHitTakesTheEventWithItsLocalHitPoint) {
    ball(u"far", 0);
    Interactive* near = ball(u"near", 3);
    ball(u"aside", 3)->setPosition(5, 0, 3);
    Event* e = push();
    EXPECT_EQ(scene->handleEvent(e, nullptr), static_cast<gcore::Interactive*>(near));
    EXPECT_EQ(log(), "near");
    // The top of the unit sphere, in its own coordinates.
    EXPECT_NEAR(e->relX, 0, 1e-6);
    EXPECT_NEAR(e->relY, 0, 1e-6);
    EXPECT_NEAR(e->relZ, 1, 1e-6);
    EXPECT_EQ(scene->hitInteractives->length(), 0);
    // Nothing under the pointer: declined.
    EXPECT_EQ(scene->handleEvent(push(10, 10), nullptr), nullptr);
}

TEST_F(g3d_scene_SceneEvents, AHigherPriorityWinsOverNearerHits) {
    struct Case {
        rt::Int farPriority;
        const char* taker;
    };
    for (Case c : {Case{0, "near"}, Case{1, "far"}, Case{-1, "near"}}) {
        SetUp();
        handled->resize(0);
        ball(u"near", 3);
        ball(u"far", 0, c.farPriority);
        ball(u"middle", 1);
        scene->handleEvent(push(), nullptr);
        EXPECT_EQ(log(), c.taker) << c.farPriority;
    }
}

TEST_F(g3d_scene_SceneEvents, ACancellingHandlerPassesTheEventToTheNextNearest) {
    ball(u"far", 0);
    Interactive* middle = ball(u"middle", 1.5);
    ball(u"near", 3)->cancelEvents = true;
    Event* e = push();
    EXPECT_EQ(scene->handleEvent(e, nullptr), static_cast<gcore::Interactive*>(middle));
    EXPECT_EQ(log(), "near middle");
    EXPECT_FALSE(e->cancel);
    // All of them cancelling: declined, and nothing is left for a continuation.
    handled->resize(0);
    middle->cancelEvents = true;
    for (Interactive* i : *scene->interactives) i->cancelEvents = true;
    EXPECT_EQ(scene->handleEvent(push(), nullptr), nullptr);
    EXPECT_EQ(log(), "near middle far");
    EXPECT_EQ(scene->hitInteractives->length(), 0);
}

TEST_F(g3d_scene_SceneEvents, APropagatingHandlerLeavesTheOthersForTheNextCall) {
    Interactive* far = ball(u"far", 0);
    Interactive* near = ball(u"near", 3);
    near->propagateEvents = true;
    Event* e = push();
    EXPECT_EQ(scene->handleEvent(e, nullptr), static_cast<gcore::Interactive*>(near));
    e->propagate = false;
    EXPECT_EQ(scene->handleEvent(e, near), static_cast<gcore::Interactive*>(far));
    EXPECT_EQ(log(), "near far");
    EXPECT_EQ(scene->hitInteractives->length(), 0);
}

TEST_F(g3d_scene_SceneEvents, APreciseShapeThatMissesSendsItsObjectBehindEveryPreciseHit) {
    // Both coarse spheres are hit; the near one's precise shape lies off the ray.
    Interactive* far = ball(u"far", 0);
    Interactive* near = ball(u"near", 3);
    near->preciseShape = new g3d::col::Sphere(5, 0, 0, 0.5);
    Event* e = push();
    EXPECT_EQ(scene->handleEvent(e, nullptr), static_cast<gcore::Interactive*>(far));
    // A precise shape that is hit gives the point where it was hit.
    handled->resize(0);
    SetUp();
    Interactive* inner = ball(u"inner", 3);
    inner->preciseShape = new g3d::col::Sphere(0, 0, 0, 0.5);
    ball(u"under", 0);
    e = push();
    EXPECT_EQ(scene->handleEvent(e, nullptr), static_cast<gcore::Interactive*>(inner));
    EXPECT_NEAR(e->relZ, 0.5, 1e-6);
}

TEST_F(g3d_scene_SceneEvents, HiddenObjectsAndObjectsUnderHiddenParentsAreNotHit) {
    Interactive* far = ball(u"far", 0);
    Interactive* near = ball(u"near", 3);
    near->set_visible(false);
    EXPECT_EQ(scene->handleEvent(push(), nullptr), static_cast<gcore::Interactive*>(far));
    EXPECT_FALSE(scene->isInteractiveVisible(near));
    near->set_visible(true);
    auto* group = new g3d::scene::Object(scene);
    group->addChild(near);
    group->set_visible(false);
    EXPECT_FALSE(scene->isInteractiveVisible(near));
    EXPECT_EQ(scene->handleEvent(push(), nullptr), static_cast<gcore::Interactive*>(far));
}

TEST_F(g3d_scene_SceneEvents, InteractivesJoinTheSceneOnEnteringAndLeaveOnLeaving) {
    auto* i = new Interactive(new g3d::col::Sphere(0, 0, 0, 1));
    EXPECT_EQ(i->getInteractiveScene(), nullptr);
    auto* holder = new g3d::scene::Object();
    holder->addChild(i);
    EXPECT_EQ(scene->interactives->indexOf(i), -1);
    scene->addChild(holder);
    EXPECT_EQ(i->getInteractiveScene(), static_cast<gcore::InteractiveScene*>(scene));
    EXPECT_NE(scene->interactives->indexOf(i), -1);
    scene->removeChild(holder);
    EXPECT_EQ(scene->interactives->indexOf(i), -1);
    EXPECT_EQ(i->getInteractiveScene(), nullptr);
}

TEST(g3d_scene_Interactive, HandlesEachKindAndTheRightButtonOnlyWhenAsked) {
    struct Case {
        EventKind kind;
        rt::Int button;
        bool right;  // enableRightButton
        rt::Int downBefore;
        const char* calls;
        rt::Int downAfter;
    };
    for (Case c : {Case{EventKind::EPush, 0, false, -1, "push", 0}, Case{EventKind::EPush, 1, false, -1, "", -1},
                   Case{EventKind::EPush, 1, true, -1, "push", 1},
                   Case{EventKind::ERelease, 0, false, 0, "release click", -1},
                   Case{EventKind::ERelease, 0, false, -1, "release", -1},
                   Case{EventKind::ERelease, 1, false, 1, "", -1},
                   Case{EventKind::EReleaseOutside, 0, false, 0, "release(as ERelease)", -1},
                   Case{EventKind::EMove, 0, false, 0, "move", 0}, Case{EventKind::EOut, 0, false, 0, "out cursor", -1},
                   Case{EventKind::EWheel, 0, false, -1, "wheel", -1}, Case{EventKind::EKeyDown, 0, false, -1, "keyDown", -1},
                   Case{EventKind::EKeyUp, 0, false, -1, "keyUp", -1}, Case{EventKind::ETextInput, 0, false, -1, "text", -1},
                   Case{EventKind::EFocus, 0, false, -1, "focus", -1}, Case{EventKind::EFocusLost, 0, false, -1, "focusLost", -1},
                   Case{EventKind::ECheck, 0, false, -1, "check", -1},
                   Case{EventKind::EWillEnterBackground, 0, false, -1, "", -1}}) {
        auto* i = new Interactive(new g3d::col::Sphere());
        i->cursor = std::nullopt;
        i->enableRightButton = c.right;
        i->mouseDownButton = c.downBefore;
        auto* log = new rt::Array<rt::String>();
        auto rec = [log](const char16_t* n) { return [log, n](Event*) { log->push(rt::String::fromUnits(n)); }; };
        i->onPush = rec(u"push");
        i->onRelease = [log](Event* e) { log->push(rt::String::fromUnits(e->kind == EventKind::ERelease ? u"release" : u"release?")); };
        i->onClick = rec(u"click");
        i->onMove = rec(u"move");
        i->onOut = rec(u"out");
        i->onWheel = rec(u"wheel");
        i->onKeyDown = rec(u"keyDown");
        i->onKeyUp = rec(u"keyUp");
        i->onTextInput = rec(u"text");
        i->onFocus = rec(u"focus");
        i->onFocusLost = rec(u"focusLost");
        i->onCheck = rec(u"check");
        auto* e = new Event(c.kind);
        e->button = c.button;
        rt::Fn<void(gcore::Cursor)> saved = gcore::System::setCursor;
        gcore::System::setCursor = [log](gcore::Cursor) { log->push(u"cursor"); };
        i->handleEvent(e);
        gcore::System::setCursor = saved;
        std::string got = str(rt::join(log, u" "));
        if (c.kind == EventKind::EReleaseOutside) {
            EXPECT_EQ(got, "release") << "seen as a release";
            EXPECT_EQ(e->kind, EventKind::EReleaseOutside) << "kind restored";
        } else {
            EXPECT_EQ(got, c.calls) << static_cast<int>(c.kind) << " button " << c.button;
        }
        EXPECT_EQ(i->mouseDownButton, c.downAfter) << static_cast<int>(c.kind);
    }
}

TEST(g3d_scene_Interactive, ItsFlagsAskForPropagationAndCancelling) {
    auto* i = new Interactive(new g3d::col::Sphere());
    i->propagateEvents = true;
    i->cancelEvents = true;
    auto* e = new Event(EventKind::EMove);
    i->handleEvent(e);
    EXPECT_TRUE(e->propagate);
    EXPECT_TRUE(e->cancel);
}

TEST_F(g3d_scene_SceneEvents, ListenersStopAfterTheFirstThatDoesNotPropagate) {
    auto* calls = new rt::Array<rt::String>();
    scene->eventListeners->push([calls](Event* e) {
        calls->push(u"a");
        e->propagate = true;
    });
    scene->eventListeners->push([calls](Event* e) {
        calls->push(u"b");
        e->propagate = false;
    });
    scene->eventListeners->push([calls](Event*) { calls->push(u"c"); });
    scene->dispatchListeners(new Event(EventKind::EMove));
    EXPECT_EQ(str(rt::join(calls, u" ")), "a b");
}

}  // namespace
