#include "Viewport.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Entity.h"
#include "Main.h"
#include "Options.h"
#include "en/Hero.h"
#include "gcore/Window.h"
#include "libs/Process.h"
#include "libs/misc/Tweenie.h"
#include "rt/Gc.h"
#include "src/SaveBlobFixture.h"
#include "src/pr/StepLevelFixture.h"
#include "tool/FPoint.h"

namespace {

// A 40 x 20 room with a floor, a level holding it, a 400 x 240 stage at pixel scale 1, and a
// root process whose options say whether screens shake.
class ViewportTest : public testing::Test {
public:
    static void* operator new(std::size_t bytes) { return rt::gcAllocRoot(bytes); }
    static void operator delete(void* p) { rt::gcFreeRoot(p); }

protected:
    void SetUp() override {
        libs::Process::CUSTOM_STAGE_WIDTH = 400;
        libs::Process::CUSTOM_STAGE_HEIGHT = 240;
        main = new Main();
        main->options = new Options();
        Main::ME = main;
        const char* rows[20];
        for (rt::Int i = 0; i < 19; i++) rows[i] = "#......................................#";
        rows[19] = "########################################";
        auto* map = fixture::stepMapOf({rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7],
                                         rows[8], rows[9], rows[10], rows[11], rows[12], rows[13], rows[14],
                                         rows[15], rows[16], rows[17], rows[18], rows[19]});
        level = fixture::stepLevelOf(map);
        cam = Viewport::create(level);
    }
    void TearDown() override {
        while (!libs::Process::ROOTS->isEmpty()) (*libs::Process::ROOTS)[0]->disposeImmediately();
        Main::ME = nullptr;
        libs::Process::CUSTOM_STAGE_WIDTH = -1;
        libs::Process::CUSTOM_STAGE_HEIGHT = -1;
    }
    // One frame of the camera alone, at multiplier tmod.
    void frame(rt::Float tmod = 1) {
        cam->tmod = tmod;
        cam->cd->update(tmod);
        cam->tw->update(tmod);
        cam->update();
        cam->ftime += tmod;
    }

    Main* main = nullptr;
    pr::Level* level = nullptr;
    Viewport* cam = nullptr;
};

}  // namespace

TEST_F(ViewportTest, StartsWithTheStageSizeAndUnsetPoints) {
    EXPECT_EQ(cam->wid, 400);
    EXPECT_EQ(cam->hei, 240);
    EXPECT_EQ(cam->combat->x, -1);
    EXPECT_EQ(cam->poi->x, -1);
    EXPECT_EQ(cam->tiltDistX, 84);
    // The view covers the stage divided by pixel scale x zoom, rounded up.
    main->pixelScale = 3;
    cam->set_zoom(1.5);
    EXPECT_EQ(cam->wid, 400);  // stored only
    cam->updateSizes();
    EXPECT_EQ(cam->wid, 89);  // 400 / 4.5 = 88.9
    EXPECT_EQ(cam->hei, 54);  // 240 / 4.5 = 53.3
}

TEST_F(ViewportTest, NativeWidthNeverFallsBelow683) {
    gcore::Window* before = gcore::Window::inst;
    gcore::Window::inst = gcore::Window::detached(1366, 768);
    struct Case { rt::Float scale; rt::Int wid, hei; };
    for (Case c : {Case{1, 1366, 768}, Case{2, 683, 384}, Case{4, 683, 384}})  {
        main->pixelScale = c.scale;
        EXPECT_EQ(Viewport::get_NATIVE_WIDTH(), c.wid) << c.scale;
        EXPECT_EQ(Viewport::get_NATIVE_HEIGHT(), c.hei) << c.scale;
    }
    gcore::Window::inst = before;
}

TEST_F(ViewportTest, TrackingJumpsOnlyWhenAskedAndRefusesTheDeadAndDestroyed) {
    Entity* e = Entity::create(level, 20, 18);
    cam->track(e, true);
    EXPECT_EQ(cam->tracked, e);
    EXPECT_DOUBLE_EQ(cam->x, (e->cx + e->xr) * 24);
    EXPECT_DOUBLE_EQ(cam->y, (e->cy + e->yr) * 24 - 12);  // the entity's centre
    EXPECT_DOUBLE_EQ(cam->oldRealX, cam->realX);

    Entity* dead = Entity::create(level, 5, 18);
    dead->life = 0;
    cam->track(dead);
    EXPECT_EQ(cam->tracked, e);
    Entity* gone = Entity::create(level, 5, 18);
    gone->destroyed = true;
    cam->track(gone);
    EXPECT_EQ(cam->tracked, e);
    cam->track(nullptr);
    EXPECT_EQ(cam->tracked, e);

    // A tracked entity destroyed later is dropped at the next frame.
    e->destroyed = true;
    frame();
    EXPECT_EQ(cam->tracked, nullptr);
}

TEST_F(ViewportTest, EasesTowardTheTargetAndRestsWithinAPixel) {
    cam->goTo(480, 240, true);
    cam->goTo(520, 240);
    frame();
    // damp(480, 520, 4, 1) = 480 + 40 x (1 - e^(-4/60))
    EXPECT_NEAR(cam->x, 480 + 40 * (1 - std::exp(-4.0 / 60)), 1e-9);
    // Within a pixel of the target nothing moves, even as the target creeps.
    cam->goTo(cam->x + 0.9, cam->y);
    rt::Float x = cam->x;
    frame();
    EXPECT_EQ(cam->x, x);
}

TEST_F(ViewportTest, SlowTrackingWinsOverFastAndFrozenStopsEverything) {
    cam->goTo(300, 240, true);
    cam->goTo(600, 240);
    cam->cd->setS(Viewport::CD_SLOW_TRACK, 1);
    cam->cd->setS(Viewport::CD_FAST_TRACK, 1);
    frame();
    EXPECT_NEAR(cam->x, 300 + 300 * (1 - std::exp(-4 * 0.33 / 60)), 1e-9);
    cam->customSlowSpeed = 2;
    rt::Float x = cam->x;
    frame();
    EXPECT_NEAR(cam->x, x + (600 - x) * (1 - std::exp(-8.0 / 60)), 1e-9);

    cam->bDist = 10;
    cam->tiltX = 1;
    cam->cd->setS(Viewport::CD_FROZEN, 1);
    x = cam->x;
    rt::Float realX = cam->realX;
    frame();
    EXPECT_EQ(cam->x, x);
    EXPECT_EQ(cam->realX, realX);
    EXPECT_EQ(cam->bDist, 10);
    EXPECT_EQ(cam->tiltX, 1);
}

TEST_F(ViewportTest, TheViewStaysInsideTheAllowedRectangle) {
    // A map 40 cells wide (960 pixels) and a 400-pixel view: the centre stays 200 pixels in.
    cam->goTo(0, 0, true);
    EXPECT_EQ(cam->x, 200);
    EXPECT_EQ(cam->y, 120);
    cam->goTo(5000, 5000);
    for (int i = 0; i < 400; i++) frame();
    EXPECT_NEAR(cam->realX, 960 - 200, 1e-6);
    EXPECT_NEAR(cam->realY, 480 - 120, 1e-6);
    // The target may pass the edges by the padding before the centre is clamped.
    EXPECT_EQ(cam->tx, 960 - 200 + 72);

    // A rectangle narrower than the view: the target sits at its centre.
    level->map->viewportRect = new level::LevelMap::ViewportRect();
    level->map->viewportRect->xMin = 10;
    level->map->viewportRect->xMax = 20;  // 240 pixels
    level->map->viewportRect->yMin = 0;
    level->map->viewportRect->yMax = 20;
    frame();
    EXPECT_EQ(cam->tx, (10 + 20) * 24 / 2);
    // The dynamic rectangle narrows it further.
    level->map->dynamicViewportRect = new level::LevelMap::ViewportRect();
    level->map->dynamicViewportRect->xMin = 12;
    level->map->dynamicViewportRect->xMax = 99;
    level->map->dynamicViewportRect->yMin = 0;
    level->map->dynamicViewportRect->yMax = 99;
    frame();
    EXPECT_EQ(cam->tx, (12 + 20) * 24 / 2);
}

TEST_F(ViewportTest, AHeroStandingStillKeepsItsLeadAndAClimberLooksUp) {
    en::Hero* h = en::Hero::create(level, 20, 18);
    cam->track(h, true);
    h->dx = 0.5;
    h->set_dir(1);
    frame();
    EXPECT_NEAR(cam->horizontal, 100 * (1 - std::exp(-24.0 / 60)), 1e-9);  // fast: |dx| >= 0.35
    h->dx = 0;
    rt::Float lead = cam->horizontal;
    frame();
    EXPECT_EQ(cam->horizontal, lead);
    // Holding the horizontal lead decays it instead.
    cam->cd->setS(Viewport::CD_HOLD_HORIZONTAL, 1);
    frame(2);
    EXPECT_NEAR(cam->horizontal, lead * 0.49, 1e-9);

    // A plain entity gets no horizontal lead at all.
    Entity* e = Entity::create(level, 10, 18);
    cam->track(e, true);
    e->dx = 0.5;
    frame();
    EXPECT_EQ(cam->horizontal, 0);

    // Climbing a ladder upward looks up.
    cam->track(h, true);
    h->collisionMode = CollisionMode::Ladder;
    h->dy = -0.2;
    frame();
    EXPECT_NEAR(cam->vertical, -80 * (1 - std::exp(-8.0 / 60)), 1e-9);
    // A dive attack looks down fast.
    h->collisionMode = CollisionMode::Normal;
    (*h->affects)[static_cast<rt::Int>(Affect::DiveAttack)] = 30;
    rt::Float v = cam->vertical;
    frame();
    EXPECT_NEAR(cam->vertical, v + (150 - v) * (1 - std::exp(-16.0 / 60)), 1e-9);
}

TEST_F(ViewportTest, ShakesAndBumpsFollowTheOptionAndClampTheirPower) {
    cam->shakeS(2, -1, 1);
    EXPECT_EQ(cam->shakeX, 1);  // from the clamped power down to 0
    EXPECT_EQ(cam->shakeY, 0);
    frame(30);
    EXPECT_LT(cam->shakeX, 1);
    EXPECT_GT(cam->shakeX, 0);
    // An axis already shaking as hard is left alone; the other may start.
    rt::Float sx = cam->shakeX;
    cam->shakeS(sx, 0.5, 1);
    EXPECT_EQ(cam->shakeX, sx);
    EXPECT_EQ(cam->shakeY, 0.5);
    cam->cancelShake();
    EXPECT_EQ(cam->shakeX, 0);
    EXPECT_EQ(cam->shakeY, 0);
    frame();
    EXPECT_EQ(cam->shakeX, 0);

    // A reversed shake swells and then stays.
    cam->shakeReversedS(0.75, 0.75, 0.5);
    for (int i = 0; i < 60; i++) frame();
    EXPECT_DOUBLE_EQ(cam->shakeX, 0.75);
    EXPECT_DOUBLE_EQ(cam->shakeY, 0.75);
    cam->cancelShake();

    // Bumps: 15 pixels a unit of power, held for 0.1 s, then decaying.
    cam->bumpDir(0, 2);
    EXPECT_NEAR(cam->bAng, 3.14, 0.1);
    EXPECT_EQ(cam->bDist, 30);
    frame(3);
    EXPECT_EQ(cam->bDist, 30);
    frame(6);
    EXPECT_NEAR(cam->bDist, 30 * std::pow(0.7, 6), 1e-9);

    // With screen shakes off nothing changes.
    main->options->screenShakes = false;
    cam->bDist = 0;
    cam->bumpAng(1, 1);
    cam->shakeS(1, 1, 1);
    EXPECT_EQ(cam->bDist, 0);
    EXPECT_EQ(cam->shakeX, 0);
}

TEST_F(ViewportTest, ZoomTweensRecomputeTheViewEveryStep) {
    cam->zoomFromTo(1, 2, 0.5);
    EXPECT_EQ(cam->zoom, 1);
    EXPECT_EQ(cam->wid, 400);
    for (int i = 0; i < 60; i++) frame();
    EXPECT_DOUBLE_EQ(cam->zoom, 2);
    EXPECT_EQ(cam->wid, 200);
    EXPECT_EQ(cam->hei, 120);
}

TEST_F(ViewportTest, SightIsBlockedByWallsBetweenTheCentreCells) {
    level->map->collisions->set(20 + 15 * 40, 0x3);  // a wall at (20, 15)
    Entity* from = Entity::create(level, 10, 15);
    cam->track(from, true);
    struct Case { rt::Int cx, cy; bool seen; };
    for (Case c : {Case{30, 15, false}, Case{30, 10, true}, Case{15, 15, true}, Case{0, 15, true} /* in a wall */})
        EXPECT_EQ(cam->isInSight(Entity::create(level, c.cx, c.cy)), c.seen) << c.cx << "," << c.cy;
}

TEST_F(ViewportTest, SavesItsPositionTargetAndTrackedEntityOnly) {
    Entity* e = Entity::create(level, 20, 18);
    cam->track(e, true);
    cam->goTo(300, 200);
    cam->tracked = e;
    cam->minZoom = 1.5;
    cam->horizontal = 50;
    cam->shakeX = 0.5;
    fixture::useGameClasses();
    EXPECT_EQ(fixture::schemaText(cam),
              "x:PFloat y:PFloat realX:PFloat realY:PFloat oldRealX:PFloat oldRealY:PFloat wid:PInt hei:PInt "
              "tx:PFloat ty:PFloat dx:PFloat dy:PFloat tracked:PSerializable(Entity) minZoom:PFloat level:PSerializable(pr.Level)");
    Viewport* back = fixture::roundTrip(cam);
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->tx, 300);
    EXPECT_FLOAT_EQ(back->x, static_cast<float>(cam->x));
    EXPECT_NE(back->tracked, nullptr);
    EXPECT_FLOAT_EQ(back->minZoom, 1.5);
    EXPECT_EQ(back->horizontal, 0);
    EXPECT_EQ(back->shakeX, 0);
    EXPECT_EQ(back->zoom, 1);
    EXPECT_EQ(back->padding, 72);
}
