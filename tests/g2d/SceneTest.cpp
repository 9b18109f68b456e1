#include "g2d/Scene.h"

#include <gtest/gtest.h>

#include "g2d/RenderContext.h"
#include "g3d/RecordingDriver.h"
#include "gcore/Event.h"
#include "gcore/Interactive.h"
#include "gcore/Window.h"
#include "rt/Array.h"

using g3d::test::EngineFixture;
using gcore::Event;
using gcore::EventKind;

namespace {

// The window and the renderer take a new size, as a window resize does.
void resizeWindow(EngineFixture& f, rt::Int w, rt::Int h) {
    gcore::Window::inst->windowWidth = w;
    gcore::Window::inst->windowHeight = h;
    f.engine->resize(w, h);
    f.driver->calls->clear();
}

// A node that takes events.
class Area : public g2d::Object, public gcore::Interactive {
public:
    explicit Area(g2d::Object* parent) { construct(parent); }
    void handleEvent(Event* e) override { got++; }
    gcore::InteractiveScene* getInteractiveScene() override { return nullptr; }
    rt::Int got = 0;
};

}  // namespace

TEST(g2d_Scene, SizeFollowsTheRendererUnlessItIsFixed) {
    EngineFixture f;
    auto* s = new g2d::Scene();
    EXPECT_EQ(s->width, 800);
    EXPECT_EQ(s->height, 600);
    EXPECT_EQ(s->window, gcore::Window::inst);
    resizeWindow(f, 1024, 768);
    s->checkResize();
    EXPECT_EQ(s->width, 1024);
    EXPECT_EQ(s->height, 768);
    s->setFixedSize(320, 200);
    resizeWindow(f, 640, 480);
    s->checkResize();
    EXPECT_EQ(s->width, 320);
    EXPECT_EQ(s->height, 200);
}

TEST(g2d_Scene, ZoomDividesTheWindowAndRoundsTheBackBufferUp) {
    EngineFixture f;
    resizeWindow(f, 1001, 600);
    auto* s = new g2d::Scene();
    s->set_zoom(2);
    EXPECT_EQ(s->width, 501);
    EXPECT_EQ(s->height, 300);
    EXPECT_EQ(f.driver->joined(), rt::String(u"resize(1002, 600)"));
    EXPECT_EQ(f.engine->width, 1002);
    EXPECT_TRUE(s->fixedSize);
    // Nothing changed: nothing to do.
    f.driver->calls->clear();
    s->checkResize();
    EXPECT_EQ(f.driver->joined(), rt::String(u""));
    // The window grows: the zoom is applied to the new size.
    resizeWindow(f, 1201, 701);
    s->checkResize();
    EXPECT_EQ(s->width, 601);
    EXPECT_EQ(s->height, 351);
    EXPECT_EQ(f.driver->joined(), rt::String(u"resize(1202, 702)"));
    EXPECT_EQ(s->zoom, 2);
    // A window that is a multiple of the zoom keeps the back buffer as it is.
    resizeWindow(f, 900, 600);
    s->set_zoom(3);
    EXPECT_EQ(s->width, 300);
    EXPECT_EQ(s->height, 200);
    EXPECT_EQ(f.driver->joined(), rt::String(u""));
}

TEST(g2d_Scene, ListenersGetEventsInSceneUnitsUntilOneStopsThem) {
    EngineFixture f;
    auto* s = new g2d::Scene();
    s->setFixedSize(400, 300);  // half the 800 x 600 window
    struct Seen : rt::Object {
        rt::Array<rt::String>* calls = new rt::Array<rt::String>();
    };
    auto* seen = new Seen();
    s->eventListeners->push([seen](Event* e) {
        seen->calls->push(u"first " + rt::String::ofFloat(e->relX) + u"," + rt::String::ofFloat(e->relY));
    });
    s->eventListeners->push([seen](Event* e) {
        seen->calls->push(u"second");
        e->propagate = false;
    });
    s->eventListeners->push([seen](Event* e) { seen->calls->push(u"third"); });
    auto* e = new Event(EventKind::EPush, 200, 100);
    e->propagate = true;  // as the router hands it over
    s->dispatchListeners(e);
    EXPECT_EQ(rt::join(seen->calls, u" "), rt::String(u"first 100,50 second"));

    // No area takes an event yet: the hit test only converts the position.
    auto* hit = new Event(EventKind::EPush, 400, 300);
    EXPECT_EQ(s->handleEvent(hit, nullptr), nullptr);
    EXPECT_EQ(hit->relX, 200);
    EXPECT_EQ(hit->relY, 150);
}

TEST(g2d_Scene, AnAreaIsVisibleOnlyWhenEveryNodeAboveIs) {
    EngineFixture f;
    auto* s = new g2d::Scene();
    auto* group = g2d::Object::create(s);
    auto* area = new Area(group);
    EXPECT_TRUE(s->isInteractiveVisible(area));
    group->set_visible(false);
    EXPECT_FALSE(s->isInteractiveVisible(area));
    group->set_visible(true);
    s->set_visible(false);
    EXPECT_FALSE(s->isInteractiveVisible(area));
    // Events aimed at a known area reach it.
    s->dispatchEvent(new Event(EventKind::EReleaseOutside), area);
    EXPECT_EQ(area->got, 1);
}

TEST(g2d_Scene, EachFrameMovesTheContextOnAndChecksTheSize) {
    EngineFixture f;
    auto* s = new g2d::Scene();
    s->alpha = 0.5;
    s->setElapsedTime(0.25);
    s->render(f.engine);
    resizeWindow(f, 640, 360);
    s->render(f.engine);
    EXPECT_EQ(s->ctx->engine, f.engine);
    EXPECT_EQ(s->ctx->frame, 2);
    EXPECT_EQ(s->ctx->time, 0.5);
    EXPECT_EQ(s->ctx->globalAlpha, 0.5);
    EXPECT_EQ(s->width, 640);
    EXPECT_EQ(s->height, 360);
}
