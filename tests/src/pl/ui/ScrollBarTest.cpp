// The touch scroll bar: thumb drags, track drags past a dead distance, momentum after a flick,
// easing, the owner's cancel and the access lock; and the automatic scrolling of long texts.
#include "pl/ui/ScrollBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "g2d/Flow.h"
#include "g2d/Interactive.h"
#include "g2d/Mask.h"
#include "gcore/Event.h"
#include "libs/Delayer.h"
#include "libs/gfx/slib/HSprite.h"
#include "pl/ui/AutoScrollManager.h"
#include "rt/Clock.h"
#include "src/ui/UiFixture.h"
#include "tool/ControllerAccess.h"
#include "ui/Process.h"
#include "ui/UIBox.h"

namespace {

// The root process's own frame (start-up screens, the stage follows the window) stays out of it.
struct SceneMain : Main {
    void update() override {}
    void onResize() override {}
    static SceneMain* make(g2d::Object* scene) {
        auto* m = new SceneMain();
        m->libs::Process::construct(nullptr);
        m->options = new Options();
        m->createRoot(scene);
        return m;
    }
};

class pl_ui_ScrollBar : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ui::Process::ALL = new rt::Array<ui::Process*>();
        Main::ME = SceneMain::make(scene);
    }
    void TearDown() override {
        if (!Main::ME->isDisposed()) Main::ME->disposeImmediately();
        ui::Process::ALL = new rt::Array<ui::Process*>();
        UiTest::TearDown();
    }
    // A vertical bar whose 10 x 40 track runs from y 10 to 50 around the line x 32; the thumb
    // (6 x 10) starts at the top.
    pl::ui::ScrollBar* bar() {
        auto* b = pl::ui::ScrollBar::create(nullptr, Main::ME->root);
        b->setScrollbarSize(10, 40);
        b->setScrollbarPos(32, 10);
        b->callb = [this](rt::Float r) { ratios.push_back(r); };
        b->onRelease = [this] { releases++; };
        return b;
    }
    static gcore::Event* ev(gcore::EventKind k, rt::Float x, rt::Float y) {
        auto* e = new gcore::Event(k);
        e->relX = x;
        e->relY = y;
        return e;
    }
    // Finger events in the touch area's coordinates (its corner is the track's, 27,10).
    static void push(pl::ui::ScrollBar* b, rt::Float x, rt::Float y) {
        b->interactive->onPush(ev(gcore::EventKind::EPush, x, y));
    }
    static void move(pl::ui::ScrollBar* b, rt::Float x, rt::Float y) {
        b->interactive->onMove(ev(gcore::EventKind::EMove, x, y));
    }
    static void release(pl::ui::ScrollBar* b) { b->interactive->onRelease(ev(gcore::EventKind::ERelease, 0, 0)); }
    // One displayed frame: the scene's sync, where momentum and easing run.
    void frame() {
        scene->ctx->start();
        scene->sync(scene->ctx);
    }
    std::vector<rt::Float> ratios;
    int releases = 0;
};

TEST_F(pl_ui_ScrollBar, TheThumbFollowsTheFingerClampedToTheTrack) {
    auto* b = bar();
    EXPECT_DOUBLE_EQ(b->box->get_x(), 27);
    EXPECT_DOUBLE_EQ(b->slider->get_x(), 32);
    EXPECT_DOUBLE_EQ(b->slider->get_y(), 10);
    push(b, 5, 3);  // (32, 13) in the bar: on the thumb
    EXPECT_TRUE(b->isSliderTouched);
    struct Case { rt::Float y, sliderY, ratio; };
    for (Case c : {Case{23, 33, 23 / 40.0}, Case{100, 50, 1}, Case{-20, 10, 0}, Case{30, 40, 0.75}}) {
        move(b, 5, c.y);
        EXPECT_DOUBLE_EQ(b->slider->get_y(), c.sliderY) << c.y;
        ASSERT_FALSE(ratios.empty());
        EXPECT_DOUBLE_EQ(ratios.back(), c.ratio) << c.y;
        EXPECT_DOUBLE_EQ(b->get_position(), c.ratio * 100) << c.y;
    }
    release(b);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(b->isSliderTouched);
    // The thumb is drawn centred on its place: its light inside at 32,40 (three quarters down).
    gcore::Pixels* p = shot();
    gltest::expectNear(gltest::at(p, 32, 40), {0x8A, 0x9A, 0xBA, 255}, "the thumb's inside");
    EXPECT_LT(gltest::at(p, 32, 12).r, 0x60) << "no thumb at the top any more";
}

TEST_F(pl_ui_ScrollBar, PushesWithinTwiceTheThumbSizeCatchTheThumb) {
    // The thumb (6 x 10) sits at 32,10: the catching area is 26..38 x 0..20, bounds excluded.
    struct Case { rt::Float x, y; bool thumb; };
    for (Case c : {Case{32, 13, true}, Case{26.5, 19.5, true}, Case{37.5, 10, true}, Case{38, 10, false},
                   Case{32, 20, false}, Case{32, 45, false}}) {
        auto* b = bar();
        push(b, c.x - 27, c.y - 10);
        EXPECT_EQ(b->isSliderTouched, c.thumb) << c.x << "," << c.y;
        b->remove();
    }
}

TEST_F(pl_ui_ScrollBar, TrackDragsWaitForTenPixelsThenMoveByTheLastStep) {
    auto* b = bar();
    b->set_position(50);  // thumb at 30
    push(b, 5, 35);
    EXPECT_FALSE(b->isSliderTouched);
    move(b, 5, 30);  // 5 from the push: nothing yet
    EXPECT_DOUBLE_EQ(b->slider->get_y(), 30);
    EXPECT_TRUE(ratios.empty());
    move(b, 5, 24);  // 11 from the push: the step since the previous event, 6, moves it down
    EXPECT_DOUBLE_EQ(b->slider->get_y(), 36);
    EXPECT_DOUBLE_EQ(b->releaseVelocity, 3);
    b->scrollSpeed = 2;
    move(b, 5, 20);  // 4 more up, twice as fast
    EXPECT_DOUBLE_EQ(b->slider->get_y(), 44);
    EXPECT_DOUBLE_EQ(b->releaseVelocity, 2);
    move(b, 5, 22);  // the finger back down by 2: the thumb goes up by 4
    EXPECT_DOUBLE_EQ(b->slider->get_y(), 40);
    EXPECT_DOUBLE_EQ(b->releaseVelocity, -1);
}

TEST_F(pl_ui_ScrollBar, AFlickKeepsMovingWithDecayingSpeedWithinTheTrack) {
    auto* b = bar();
    b->set_position(50);
    push(b, 5, 35);
    move(b, 5, 20);  // 15 up: velocity 7.5
    EXPECT_DOUBLE_EQ(b->slider->get_y(), 45);
    frame();
    EXPECT_DOUBLE_EQ(b->slider->get_y(), 45) << "nothing while the finger is down";
    release(b);
    rt::Float y = b->slider->get_y(), v = 7.5;
    frame();
    EXPECT_DOUBLE_EQ(b->slider->get_y(), 50) << "clamped to the end of the track";
    EXPECT_DOUBLE_EQ(b->releaseVelocity, v * 0.8);
    // Back up the track: every frame covers the velocity, which shrinks by 0.8 until 0.1.
    b->set_position(0);
    b->releaseVelocity = 4;
    y = 10;
    v = 4;
    int frames = 0;
    while (std::fabs(v) > 0.1) {
        y += v;
        v *= 0.8;
        frame();
        frames++;
        EXPECT_NEAR(b->slider->get_y(), y, 1e-9) << frames;
    }
    frame();
    EXPECT_NEAR(b->slider->get_y(), y, 1e-9) << "stopped";
    EXPECT_LT(y, 50);
}

TEST_F(pl_ui_ScrollBar, EasingCoversAQuarterPerFrameAndLandsOnTheTargetAtTheRelease) {
    auto* b = bar();
    b->allowLerp = true;
    push(b, 5, 3);
    move(b, 5, 30);  // target 40
    EXPECT_TRUE(b->isLerping);
    EXPECT_DOUBLE_EQ(b->slider->get_y(), 10) << "no jump";
    rt::Float y = 10;
    for (int i = 0; i < 3; i++) {
        frame();
        y += (40 - y) * 0.25;
        EXPECT_DOUBLE_EQ(b->slider->get_y(), y) << i;
    }
    release(b);
    EXPECT_DOUBLE_EQ(b->slider->get_y(), 40);
    EXPECT_FALSE(b->isLerping);
    EXPECT_DOUBLE_EQ(ratios.back(), 0.75);
}

TEST_F(pl_ui_ScrollBar, CancelSwallowsTheRestOfTheGestureOnly) {
    auto* b = bar();
    int moves = 0;
    b->onMove = [&](gcore::Event*) { moves++; };
    push(b, 5, 3);
    move(b, 5, 20);
    b->cancel = true;
    move(b, 5, 30);
    EXPECT_DOUBLE_EQ(b->slider->get_y(), 30) << "moves after the cancel are ignored";
    release(b);
    EXPECT_EQ(releases, 0);
    EXPECT_FALSE(b->cancel);
    push(b, 5, 20);
    move(b, 5, 35);
    release(b);
    EXPECT_DOUBLE_EQ(b->slider->get_y(), 45);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(moves, 2);
}

TEST_F(pl_ui_ScrollBar, ALockedAccessIgnoresTouches) {
    tool::ControllerAccess* a = ctrl()->createAccess(u"list");
    auto* b = pl::ui::ScrollBar::create(a, Main::ME->root);
    b->setScrollbarSize(10, 40);
    b->setScrollbarPos(32, 10);
    b->onRelease = [this] { releases++; };
    a->lock();
    push(b, 5, 3);
    move(b, 5, 30);
    release(b);
    EXPECT_FALSE(b->pushed);
    EXPECT_DOUBLE_EQ(b->slider->get_y(), 10);
    EXPECT_EQ(releases, 0);
}

TEST_F(pl_ui_ScrollBar, MovingOrResizingKeepsThePercentage) {
    auto* b = bar();
    b->set_position(25);
    b->setScrollbarPos(20, 4);
    EXPECT_DOUBLE_EQ(b->slider->get_y(), 4 + 10);
    EXPECT_DOUBLE_EQ(b->slider->get_x(), 20);
    b->setScrollbarSize(8, 60);
    EXPECT_DOUBLE_EQ(b->slider->get_y(), 4 + 15);
    EXPECT_DOUBLE_EQ(b->interactive->width, 8);
    EXPECT_DOUBLE_EQ(b->interactive->height, 60);
    EXPECT_DOUBLE_EQ(b->interactive->get_x(), 16);
    EXPECT_TRUE(ratios.empty()) << "placing the bar does not tell the owner";

    // A horizontal bar placed before it has a size: its thumb starts at the left end.
    auto* h = pl::ui::ScrollBar::create(nullptr, Main::ME->root);
    h->isVertical = false;
    h->setScrollbarPos(5, 30);
    h->setScrollbarSize(50, 10);
    EXPECT_DOUBLE_EQ(h->slider->get_x(), 5);
    EXPECT_DOUBLE_EQ(h->slider->get_y(), 30);
    EXPECT_DOUBLE_EQ(h->get_position(), 0);
    h->set_position(40);
    EXPECT_DOUBLE_EQ(h->slider->get_x(), 25);
}

// A 100-pixel flow in a 40-pixel mask, owned by a screen; frames run the owner's delayed calls.
class pl_ui_AutoScrollManager : public pl_ui_ScrollBar {
protected:
    void SetUp() override {
        pl_ui_ScrollBar::SetUp();
        owner = ui::Process::create(Main::ME);
        mask = g2d::Mask::create(40, 40, scene);
        flow = g2d::Flow::create(mask);
        content = g2d::Bitmap::create(g2d::Tile::fromColor(0xFFFFFF, 10, 100), flow);
    }
    void frames(int n, pl::ui::AutoScrollManager* m) {
        for (int i = 0; i < n; i++) {
            libs::Process::updateAll(1);
            m->update();
        }
    }
    ui::Process* owner = nullptr;
    g2d::Mask* mask = nullptr;
    g2d::Flow* flow = nullptr;
    g2d::Bitmap* content = nullptr;
};

TEST_F(pl_ui_AutoScrollManager, RestsAtEachEndForOneSecondAndScrollsThreePixelsAFrame) {
    auto* m = new pl::ui::AutoScrollManager(owner, flow, mask);
    // Frames spent at the current place, then the places of the moving frames up to the next rest.
    auto rest = [&] {
        int n = 0;
        rt::Float y = flow->get_y();
        while (n < 200 && flow->get_y() == y) frames(1, m), n++;
        return n;
    };
    EXPECT_NEAR(rest(), 61, 1) << "a second at the top";
    EXPECT_DOUBLE_EQ(flow->get_y(), -3);
    frames(19, m);
    EXPECT_DOUBLE_EQ(flow->get_y(), -60) << "the bottom of the text at the bottom of the mask";
    EXPECT_NEAR(rest(), 61, 1) << "a second at the bottom";
    EXPECT_DOUBLE_EQ(flow->get_y(), -57);
    frames(19, m);
    EXPECT_DOUBLE_EQ(flow->get_y(), 0) << "back at the top";
    EXPECT_NEAR(rest(), 61, 1);

    m->reset();
    EXPECT_FALSE(owner->delayer->hasId(m->id));
    EXPECT_DOUBLE_EQ(m->autoScrollDir, 1);
}

TEST_F(pl_ui_AutoScrollManager, AFittingFlowStaysAtTheTopAndKeysAreNumbered) {
    content->tile = g2d::Tile::fromColor(0xFFFFFF, 10, 30);
    flow->set_needReflow(true);
    auto* first = new pl::ui::AutoScrollManager(owner, flow, mask);
    auto* second = new pl::ui::AutoScrollManager(owner, flow, mask);
    rt::String key = first->id;
    ASSERT_TRUE(key.startsWith(u"autoScroll"));
    rt::Int n = key.substring(10).parseInt().value_or(-1);
    EXPECT_EQ(second->id, u"autoScroll" + rt::String::ofInt(n + 1));
    flow->set_y(-5);
    frames(200, first);
    EXPECT_DOUBLE_EQ(flow->get_y(), 0);
}

TEST_F(pl_ui_AutoScrollManager, StopsWithItsOwnerOrWhenTheFlowLeavesTheScene) {
    auto* m = new pl::ui::AutoScrollManager(owner, flow, mask);
    frames(70, m);
    rt::Float y = flow->get_y();
    ASSERT_LT(y, 0);
    flow->remove();
    frames(5, m);
    EXPECT_EQ(m->scrollFlow, nullptr);
    EXPECT_DOUBLE_EQ(flow->get_y(), y);

    auto* m2 = new pl::ui::AutoScrollManager(owner, flow, mask);
    mask->addChild(flow);
    frames(70, m2);
    rt::Float y2 = flow->get_y();
    owner->destroy();
    frames(5, m2);
    EXPECT_DOUBLE_EQ(flow->get_y(), y2);
}

}  // namespace
