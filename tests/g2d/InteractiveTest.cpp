#include "g2d/Interactive.h"

#include <cmath>

#include <gtest/gtest.h>

#include "g2d/Mask.h"
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/col/Bounds.h"
#include "g2d/col/Circle.h"
#include "g3d/RecordingDriver.h"
#include "gcore/Event.h"
#include "gcore/SceneEvents.h"
#include "gcore/System.h"

using g3d::test::EngineFixture;
using gcore::Event;
using gcore::EventKind;

namespace {

// A scene the size of the 800 x 600 window (scene units are window pixels), live, whose areas
// write their handled events into a journal.
struct Fixture : EngineFixture {
    g2d::Scene* scene = new g2d::Scene();
    rt::Array<rt::String>* log = new rt::Array<rt::String>();
    Fixture() { scene->onAdd(); }

    g2d::Interactive* area(const char* name, rt::Float x, rt::Float y, rt::Float w, rt::Float h,
                           g2d::Object* parent = nullptr) {
        auto* i = g2d::Interactive::create(w, h, parent ? parent : scene);
        i->name = rt::String::fromUtf8(name);
        i->setPosition(x, y);
        auto* journal = log;
        auto note = [journal, i](const char* what) {
            return [journal, i, what](Event* e) {
                journal->push(i->name + u" " + rt::String::fromUtf8(what) + u" " + rt::String::ofFloat(e->relX) + u"," +
                              rt::String::ofFloat(e->relY));
            };
        };
        i->onPush = note("push");
        i->onRelease = note("release");
        i->onClick = note("click");
        i->onOut = note("out");
        i->onOver = note("over");
        return i;
    }
    // The area that took an event at (x, y), the journal of what handled it.
    // Hit tests read the transforms of the last sync, as after a frame.
    g2d::Interactive* hit(EventKind kind, rt::Float x, rt::Float y, rt::Int button = 0) {
        scene->ctx->start();
        scene->sync(scene->ctx);
        auto* e = new Event(kind, x, y);
        e->button = button;
        return dynamic_cast<g2d::Interactive*>(scene->handleEvent(e, nullptr));
    }
    std::string journal() {
        std::string s = rt::join(log, u"; ").toStdString();
        log->clear();
        return s;
    }
    std::string order() {
        std::string s;
        for (g2d::Interactive* i : *scene->interactive) s += i->name.toStdString();
        return s;
    }
};

}  // namespace

TEST(g2d_Interactive, TheAreaDrawnOnTopTakesThePushUnlessItCancels) {
    Fixture f;
    auto* a = f.area("a", 10, 10, 100, 100);
    auto* b = f.area("b", 50, 50, 100, 100);
    EXPECT_EQ(f.order(), "ba");
    EXPECT_EQ(f.hit(EventKind::EPush, 60, 70), b);
    EXPECT_EQ(f.journal(), "b push 10,20");
    EXPECT_EQ(f.hit(EventKind::EPush, 20, 20), a);
    EXPECT_EQ(f.journal(), "a push 10,10");
    EXPECT_EQ(f.hit(EventKind::EPush, 300, 300), nullptr);
    // The top one sees the push but lets it through.
    b->cancelEvents = true;
    EXPECT_EQ(f.hit(EventKind::EPush, 60, 70), a);
    EXPECT_EQ(f.journal(), "b push 10,20; a push 50,60");
    // Hidden ancestors make an area unreachable while it stays listed.
    auto* group = g2d::Object::create(f.scene);
    auto* c = f.area("c", 0, 0, 800, 600, group);
    EXPECT_EQ(f.hit(EventKind::EPush, 5, 5), c);
    group->set_visible(false);
    EXPECT_EQ(f.hit(EventKind::EPush, 5, 5), nullptr);
    EXPECT_EQ(f.order(), "cba");
}

TEST(g2d_Interactive, ButtonsClicksAndOuts) {
    Fixture f;
    auto* a = f.area("a", 0, 0, 100, 100);
    f.hit(EventKind::EPush, 5, 5, 1);
    EXPECT_EQ(f.journal(), "");
    EXPECT_EQ(a->mouseDownButton, -1);
    f.hit(EventKind::EPush, 5, 5);
    f.hit(EventKind::ERelease, 6, 6);
    EXPECT_EQ(f.journal(), "a push 5,5; a release 6,6; a click 6,6");
    EXPECT_EQ(a->mouseDownButton, -1);
    // An out between push and release: no click.
    f.hit(EventKind::EMove, 0, 0);
    auto* push = new Event(EventKind::EPush, 5, 5);
    push->fingerId = 7;
    f.scene->handleEvent(push, nullptr);
    EXPECT_EQ(a->lastPushFingerID, 7);
    f.scene->dispatchEvent(new Event(EventKind::EOut, 500, 500), a);
    f.hit(EventKind::ERelease, 6, 6);
    EXPECT_EQ(f.journal(), "a push 5,5; a out 500,500; a release 6,6");
    EXPECT_EQ(a->lastPushFingerID, 4294967295ll);
    // A release outside reaches onRelease as a release, and comes back as it was.
    a->enableRightButton = true;
    auto* kinds = new rt::Array<rt::Int>();
    a->onRelease = [kinds](Event* e) { kinds->push(static_cast<rt::Int>(e->kind)); };
    auto* outside = new Event(EventKind::EReleaseOutside, 900, 900);
    outside->button = 2;
    f.scene->dispatchEvent(outside, a);
    EXPECT_EQ(kinds->length(), 1);
    EXPECT_EQ((*kinds)[0], static_cast<rt::Int>(EventKind::ERelease));
    EXPECT_EQ(outside->kind, EventKind::EReleaseOutside);
}

TEST(g2d_Interactive, EllipsesShapesAndTransformedAreas) {
    Fixture f;
    auto* e = f.area("e", 0, 0, 100, 50);
    e->isEllipse = true;
    EXPECT_EQ(f.hit(EventKind::EPush, 5, 5), nullptr);
    EXPECT_EQ(f.hit(EventKind::EPush, 50, 25), e);
    f.journal();
    // A custom shape, asked with its offset; the event keeps local coordinates.
    auto* s = g2d::Interactive::create(0, 0, f.scene, new g2d::col::Circle(0, 0, 10));
    s->name = rt::String::fromUtf8("s");
    s->setPosition(300, 300);
    s->shapeX = 5;
    s->onPush = [&f](Event* ev) { f.log->push(u"s push " + rt::String::ofFloat(ev->relX)); };
    EXPECT_EQ(f.hit(EventKind::EPush, 304, 300), s);   // 4 + 5 inside the radius
    EXPECT_EQ(f.hit(EventKind::EPush, 306, 300), nullptr);
    EXPECT_EQ(f.journal(), "s push 4");
    // Rotated a quarter turn with a scale of 2 along its own x: local (15, 5) is at
    // (100 - 5, 100 + 2 * 15) in the scene.
    auto* r = f.area("r", 100, 100, 20, 10);
    r->set_rotation(M_PI / 2);
    r->set_scaleX(2);
    EXPECT_EQ(f.hit(EventKind::EPush, 95, 130), r);
    EXPECT_EQ(f.journal().substr(0, 9), "r push 15");
    EXPECT_EQ(f.hit(EventKind::EPush, 95, 141), nullptr);  // past local x = 20
    // The exact inverse for areas handed over by the router.
    auto* ev = new Event(EventKind::EMove, 95, 130);
    r->eventToLocal(ev);
    EXPECT_NEAR(ev->relX, 15, 1e-9);
    EXPECT_NEAR(ev->relY, 5, 1e-9);
}

TEST(g2d_Interactive, ListOrderFollowsTheTree) {
    Fixture f;
    auto* left = g2d::Object::create(f.scene);
    auto* right = g2d::Object::create(f.scene);
    auto* a = f.area("a", 0, 0, 10, 10, left);
    f.area("b", 0, 0, 10, 10, right);
    f.area("c", 0, 0, 10, 10, left);
    auto* inner = f.area("i", 0, 0, 5, 5, a);  // inside a: tested before it
    EXPECT_EQ(f.order(), "bcia");
    // Moving a branch re-sorts its areas.
    f.scene->addChild(left);
    EXPECT_EQ(f.order(), "ciab");
    // Leaving the scene unlists, coming back lists again.
    left->remove();
    EXPECT_EQ(f.order(), "b");
    EXPECT_EQ(inner->scene, nullptr);
    right->addChild(left);
    EXPECT_EQ(f.order(), "ciab");
    EXPECT_EQ(inner->scene, f.scene);
}

TEST(g2d_Interactive, TheRouterForgetsARemovedArea) {
    Fixture f;
    auto* events = new gcore::SceneEvents(gcore::Window::inst);
    events->addScene(f.scene);
    f.scene->setEvents(events);
    auto* a = f.area("a", 0, 0, 10, 10);
    auto* kinds = new rt::Array<rt::Int>();
    a->onFocus = [kinds](Event*) { kinds->push(1); };
    a->focus();
    EXPECT_TRUE(a->hasFocus());
    EXPECT_EQ(kinds->length(), 1);
    // A drag gets the router's events in the area's space; the event keeps its own position.
    a->setPosition(100, 50);
    f.hit(EventKind::EMove, 0, 0);
    auto* seen = new rt::Array<rt::Float>();
    a->startDrag([seen](Event* e) {
        seen->push(e->relX);
        seen->push(e->relY);
    });
    ASSERT_NE(events->currentDrag, nullptr);
    auto* move = new Event(EventKind::EMove, 130, 60);
    events->currentDrag->f(move);
    ASSERT_EQ(seen->length(), 2);
    EXPECT_EQ((*seen)[0], 30);
    EXPECT_EQ((*seen)[1], 10);
    EXPECT_EQ(move->relX, 130);
    a->stopDrag();
    EXPECT_EQ(events->currentDrag, nullptr);
    a->remove();
    EXPECT_EQ(events->currentFocus, nullptr);
    EXPECT_FALSE(a->hasFocus());
}

TEST(g2d_Interactive, MasksCutInput) {
    Fixture f;
    auto* outer = g2d::Mask::create(100, 100, f.scene);
    outer->setPosition(50, 50);
    auto* inner = g2d::Mask::create(40, 40, outer);
    inner->setPosition(30, 30);
    auto* a = f.area("a", 0, 0, 500, 500, inner);
    EXPECT_EQ(a->parentMask, inner);
    EXPECT_EQ(inner->parentMask, outer);
    EXPECT_EQ(f.hit(EventKind::EPush, 90, 90), a);
    EXPECT_EQ(f.hit(EventKind::EPush, 125, 90), nullptr);  // inside the outer mask only
    EXPECT_EQ(f.hit(EventKind::EPush, 160, 160), nullptr); // outside both
    // Events without a position worth testing are not cut.
    auto* out = new Event(EventKind::EOut, 400, 400);
    f.scene->dispatchEvent(out, a);
    EXPECT_FALSE(out->cancel);
}

TEST(g2d_Interactive, BoundsAndCursor) {
    Fixture f;
    auto* a = f.area("a", 10, 20, 30.7, 40.2);
    auto* b = a->getBounds();
    EXPECT_EQ(b->xMax, 10);  // nothing drawn: no bounds of its own
    EXPECT_EQ(a->getSize()->xMax, 30);
    EXPECT_EQ(a->getSize()->yMax, 40);
    a->backgroundColor = 0x80FF0000;
    b = a->getBounds();
    EXPECT_EQ(b->xMin, 10);
    EXPECT_EQ(b->xMax, 40);
    EXPECT_EQ(b->yMax, 60);
    // Over shows the area's cursor, out the default one.
    auto* shown = new rt::Array<rt::Int>();
    gcore::System::setCursor = [shown](gcore::Cursor c) { shown->push(static_cast<rt::Int>(c.kind)); };
    f.scene->dispatchEvent(new Event(EventKind::EOver), a);
    a->set_cursor(gcore::Cursor::Move());
    f.scene->dispatchEvent(new Event(EventKind::EOver), a);
    f.scene->dispatchEvent(new Event(EventKind::EOut), a);
    gcore::System::setCursor = [](gcore::Cursor c) { gcore::System::setNativeCursor(c); };
    ASSERT_EQ(shown->length(), 3);
    EXPECT_EQ((*shown)[0], static_cast<rt::Int>(gcore::Cursor::Kind::Button));
    EXPECT_EQ((*shown)[1], static_cast<rt::Int>(gcore::Cursor::Kind::Move));
    EXPECT_EQ((*shown)[2], static_cast<rt::Int>(gcore::Cursor::Kind::Default));
}
