#include <gtest/gtest.h>

#include <cmath>

#include "g2d/Bitmap.h"
#include "libs/Cooldown.h"
#include "libs/gfx/Emitter.h"
#include "libs/gfx/ParticlePool.h"
#include "libs/gfx/slib/HSprite.h"
#include "rt/Error.h"
#include "src/FxFixture.h"

namespace {

using fxtest::HParticle;

// A floor of solid cells on row 5 (y 120 to 143); everything else of the 10 x 10 map open.
class FxBehaviours : public fxtest::FxProcess {
protected:
    void SetUp() override {
        FxProcess::SetUp();
        for (rt::Int cx = 0; cx < 10; cx++) makeSolid(cx, 5);
        fx->tmod = 1;
    }
    HParticle* at(rt::Float x, rt::Float y, rt::Float dx = 0, rt::Float dy = 0) {
        HParticle* p = fx->allocMid(cacheTile(32), x, y);
        p->dx = dx;
        p->dy = dy;
        return p;
    }
    // A particle at the origin whose userData is e.
    HParticle* on(Entity* e) {
        HParticle* p = at(0, 0);
        p->userData = e;
        return p;
    }
};

}  // namespace

// One step ahead, cells by truncation: a probe at x = -10 is still cell 0, one at -30 is off
// the map and solid, as are the map's far edges.
TEST_F(FxBehaviours, TheGroundTestLooksOneStepAhead) {
    struct Case {
        rt::Float x, y, dx, dy, tmod;
        bool solid;
    };
    const Case cases[] = {
        {10, 50, -20, 0, 1, false},   // x -10: cell 0
        {10, 50, -40, 0, 1, true},    // x -30: cell -1
        {100, 100, 0, 10, 1, false},  // y 110: row 4
        {100, 100, 0, 10, 2, true},   // y 120: the floor
        {100, 100, 0, 30, 1, true},
        {230, 50, 10, 0, 1, true},    // x 240: past the map's right edge
        {100, 230, 0, 10, 1, true},   // y 240: past its bottom
        {100, 160, 0, 0, 1, false},   // under the floor
    };
    for (const Case& c : cases) {
        fx->tmod = c.tmod;
        EXPECT_EQ(fx->nextCellSolid(at(c.x, c.y, c.dx, c.dy)), c.solid) << c.x << "," << c.y;
    }
}

// The first 10 updates never collide; from the 11th on the particle bounces upwards, and the
// slot's cooldown keeps it from bouncing twice within 0.1 s.
TEST_F(FxBehaviours, DebrisBouncesFromItsEleventhUpdate) {
    HParticle* p = at(100, 110, 4, 20);
    p->data0 = 2;
    p->dr = 1;
    for (int i = 0; i < 10; i++) {
        fx->_physics(p);
        EXPECT_DOUBLE_EQ(p->dy, 20) << "update " << i + 1;
    }
    fx->_physics(p);
    EXPECT_DOUBLE_EQ(p->dy, -12);
    EXPECT_DOUBLE_EQ(p->dx, 2);
    EXPECT_DOUBLE_EQ(p->dr, 0.75);
    EXPECT_DOUBLE_EQ(p->data0, 1);
    EXPECT_TRUE(fx->cd->has(fxtest::FxProcess::bounceKeyOf(p)));
    p->dy = 20;
    fx->_physics(p);
    EXPECT_DOUBLE_EQ(p->dy, 20) << "the bounce cooldown still runs";
    fx->cd->update(13);  // 0.21 s of 1/60 s frames
    p->rotation = 2;
    fx->_physics(p);
    EXPECT_NEAR(p->dy, -1.2, 1e-12) << "the last bounce is a small one";
    EXPECT_DOUBLE_EQ(p->gy, 0);
    EXPECT_DOUBLE_EQ(p->rotation, 0);
    EXPECT_DOUBLE_EQ(p->data0, 0);
    // No bounce left: the test is off and the particle falls through.
    fx->cd->update(13);
    p->dy = 20;
    fx->_physics(p);
    EXPECT_DOUBLE_EQ(p->dy, 20);
}

TEST_F(FxBehaviours, DefaultBounceCounts) {
    for (int i = 0; i < 40; i++) {
        HParticle* p = at(50, 50);
        fx->_physics(p);
        EXPECT_GE(p->data0, 3);
        EXPECT_LE(p->data0, 6);
        EXPECT_EQ(p->data0, std::floor(p->data0));
        EXPECT_DOUBLE_EQ(p->data1, 9);
        HParticle* h = at(50, 50);
        fx->_physicsHard(h);
        EXPECT_TRUE(h->data0 == 1 || h->data0 == 2) << h->data0;
    }
}

// Once its bounces are spent, heavy debris slides to a stop on the ground, softly or hard.
TEST_F(FxBehaviours, HeavyDebrisSlidesToAStop) {
    struct Case {
        rt::Float data2, tmod, dyFactor, gyFactor;
    };
    for (Case c : {Case{std::nan(""), 1, 0.9, 0.9}, Case{0, 2, 0.81, 0.81}, Case{1, 1, 0.4, 0.2}, Case{1, 2, 0.16, 0.04}}) {
        fx->tmod = c.tmod;
        HParticle* p = at(100, 110, 10, 10);
        p->data0 = 0;
        p->data2 = c.data2;
        p->gy = 1;
        p->dr = 1;
        fx->_physicsHard(p);
        EXPECT_NEAR(p->dx, 10 * std::pow(0.8, c.tmod), 1e-12);
        EXPECT_NEAR(p->dr, std::pow(0.66, c.tmod), 1e-12);
        EXPECT_DOUBLE_EQ(p->frictX, 0.7);
        EXPECT_NEAR(p->dy, 10 * c.dyFactor, 1e-12) << c.data2;
        EXPECT_NEAR(p->gy, c.gyFactor, 1e-12) << c.data2;
    }
    // In the air nothing changes.
    fx->tmod = 1;
    HParticle* air = at(100, 20, 10, 1);
    air->data0 = 0;
    fx->_physicsHard(air);
    EXPECT_DOUBLE_EQ(air->dx, 10);
    // _physicsStops does the hard stop whenever the ground is ahead, without bounces.
    HParticle* s = at(100, 110, 10, 10);
    s->gy = 1;
    fx->_physicsStops(s);
    EXPECT_NEAR(s->dx, 8, 1e-12);
    EXPECT_NEAR(s->dy, 4, 1e-12);
    EXPECT_NEAR(s->gy, 0.2, 1e-12);
}

TEST_F(FxBehaviours, BlobsSplatOnTheGroundAndStretchWhenTheyLeaveIt) {
    HParticle* p = at(100, 110, 10, 20);
    p->data1 = 0.4;
    p->gy = 1;
    p->dr = 0.5;
    p->rotation = 1;
    fx->_physicsFlatten(p);
    EXPECT_DOUBLE_EQ(p->data0, 1);
    EXPECT_DOUBLE_EQ(p->scaleX, 1.4);
    EXPECT_DOUBLE_EQ(p->scaleY, 0.6);
    EXPECT_DOUBLE_EQ(p->rotation, 0);
    EXPECT_DOUBLE_EQ(p->dr, 0);
    EXPECT_NEAR(p->dx, 9.5, 1e-12);
    EXPECT_NEAR(p->dy, 2, 1e-12);
    EXPECT_NEAR(p->gy, 0.8, 1e-12);
    EXPECT_GE(p->dsX, 0.06);
    EXPECT_LT(p->dsX, 0.1);
    EXPECT_GE(p->scaleYMul, 0.96);
    EXPECT_LT(p->scaleYMul, 0.97);
    // A second contact only damps.
    p->dy = 20;
    fx->_physicsFlatten(p);
    EXPECT_DOUBLE_EQ(p->scaleX, 1.4);
    // Off the ground: the contact ends and the blob stretches back.
    p->y = 20;
    fx->_physicsFlatten(p);
    EXPECT_TRUE(std::isnan(p->data0));
    EXPECT_NEAR(p->scaleX, 1.4 * 0.6, 1e-12);
    EXPECT_NEAR(p->scaleY, 0.6 * 1.4, 1e-12);
    EXPECT_GE(p->gy, 0.3);
    EXPECT_LT(p->gy, 0.5);
}

TEST_F(FxBehaviours, ASticklingParticleStaysStuckAfterItsFirstContact) {
    HParticle* p = at(100, 110, 10, 20);
    p->gx = 1;
    p->gy = 1;
    fx->_physicsOnce(p);
    EXPECT_DOUBLE_EQ(p->data0, 1);
    EXPECT_DOUBLE_EQ(p->dx, 8);
    EXPECT_DOUBLE_EQ(p->dy, 0);
    EXPECT_DOUBLE_EQ(p->gy, 0);
    EXPECT_DOUBLE_EQ(p->gx, 0.8);
    p->y = 20;
    p->dy = 5;
    fx->_physicsOnce(p);
    EXPECT_DOUBLE_EQ(p->dy, 0) << "still stuck away from the ground";
    EXPECT_DOUBLE_EQ(p->dx, 6.4);
    HParticle* free = at(100, 20, 10, 5);
    fx->_physicsOnce(free);
    EXPECT_DOUBLE_EQ(free->dy, 5);
    EXPECT_TRUE(std::isnan(free->data0));
}

// The camera's movement is computed once per frame, by the first parallax particle.
TEST_F(FxBehaviours, ParallaxShiftsAgainstTheCamera) {
    fx->update();
    HParticle* a = at(0, 0);
    a->data0 = 0.5;
    HParticle* b = at(0, 0);
    b->data0 = 1;
    camX += 10;
    camY -= 20;
    fx->ftime = 7;
    fx->_parallax(a);
    EXPECT_DOUBLE_EQ(a->x, -3);
    EXPECT_DOUBLE_EQ(a->y, 6);
    camX += 100;  // moves again within the same frame: not seen until the next frame
    fx->_parallaxX(b);
    EXPECT_DOUBLE_EQ(b->x, -6);
    EXPECT_DOUBLE_EQ(b->y, 0);
    EXPECT_DOUBLE_EQ(fx->cachedTime, 7);
}

TEST_F(FxBehaviours, ParticlesFollowTheirEmitterAndDieWithIt) {
    auto* e = libs::gfx::Emitter::create(u"mist", 60);
    e->setPosition(10, 10);
    HParticle* p = at(50, 50);
    p->userData = rt::Dyn(static_cast<rt::Object*>(e));
    fx->_trackEmitter(p);
    EXPECT_DOUBLE_EQ(p->x, 50) << "the first update only remembers the emitter";
    e->setPosition(15, 7);
    fx->_trackEmitter(p);
    EXPECT_DOUBLE_EQ(p->x, 55);
    EXPECT_DOUBLE_EQ(p->y, 47);
    bool ended = false;
    p->onKill = [&] { ended = true; };
    e->dispose();
    fx->_trackEmitter(p);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(p->killed);
}

TEST_F(FxBehaviours, TurningScalingAndLinkedBitmaps) {
    HParticle* p = at(0, 0, -1, 1);
    fx->_followMoveAng(p);
    EXPECT_DOUBLE_EQ(p->rotation, std::atan2(1, -1));
    p->data0 = 2;
    p->data1 = 0.5;
    p->data2 = 1;
    fx->ftime = 4;
    fx->_scaleXRotation(p);
    EXPECT_DOUBLE_EQ(p->scaleX, 2 * std::cos(3));
    auto* bmp = g2d::Bitmap::create();
    p->userData = rt::Dyn(static_cast<rt::Object*>(bmp));
    p->x = 12;
    p->y = 34;
    p->a = 0.25;
    p->scaleY = 3;
    p->rotation = 1;
    fx->_linkBmp(p);
    EXPECT_DOUBLE_EQ(bmp->get_x(), 12);
    EXPECT_DOUBLE_EQ(bmp->get_y(), 34);
    EXPECT_DOUBLE_EQ(bmp->alpha, 0.25);
    EXPECT_DOUBLE_EQ(bmp->get_scaleX(), 2 * std::cos(3));
    EXPECT_DOUBLE_EQ(bmp->get_scaleY(), 3);
    EXPECT_DOUBLE_EQ(bmp->get_rotation(), 0) << "rotation is not copied";
}

// Installed as the particle's callback, a behaviour runs at each step of the pool.
TEST_F(FxBehaviours, BehavioursRunAsParticleCallbacks) {
    HParticle* p = at(100, 100, 0, 10);
    p->data0 = 1;
    p->data1 = 0;
    p->onUpdate = fx->behave(&Fx::_physics);
    fx->tmod = 2;
    fx->update();  // one particle frame: y 110, and the floor ahead at 130
    EXPECT_DOUBLE_EQ(p->y, 110);
    EXPECT_LT(p->dy, 0) << "bounced";
}

// The entity stands in cell (5, 3): foot point (132, 96), 24 px high.
TEST_F(FxBehaviours, ParticlesFollowAnEntityFromTheirSecondUpdate) {
    Entity* e = entity(5, 3);
    HParticle* p = at(10, 20);
    fx->attachToEntity(p, e);
    fx->_trackEntity(p);
    EXPECT_DOUBLE_EQ(p->x, 10) << "the first update only remembers the foot point";
    e->setPosCase(6, 2, 0.5, 1);
    fx->_trackEntity(p);
    EXPECT_DOUBLE_EQ(p->x, 34);
    EXPECT_DOUBLE_EQ(p->y, -4);
    // A drift slides it on every update besides following, scaled by the ratio.
    HParticle* d = at(0, 0);
    fx->attachToEntity(d, e, 2, 0);
    d->data0 = 0.5;
    for (int i = 0; i < 3; i++) fx->_trackEntity(d);
    EXPECT_DOUBLE_EQ(d->x, 2);
    // With a sprite the sprite's position is followed, and its frame's top by the top tracker.
    e->initSprite(Assets::fx, u"fxHalo");
    e->spr->setPosition(100, 200);
    HParticle* s = on(e);
    fx->_trackEntity(s);
    EXPECT_DOUBLE_EQ(s->data3, 100);
    EXPECT_DOUBLE_EQ(s->data4, 200);
    HParticle* top = on(e);
    fx->_trackEntitySpriteTop(top);
    EXPECT_DOUBLE_EQ(top->data4, 200 - 128) << "the halo's frame is 128 px high";
    Entity* bare = entity(5, 3);
    HParticle* bareTop = on(bare);
    fx->_trackEntitySpriteTop(bareTop);
    EXPECT_DOUBLE_EQ(bareTop->data4, 96 - 24);
}

// Each tracker ends its particle once the entity is destroyed; a disposed entity stays readable.
TEST_F(FxBehaviours, TrackersDieWithTheirEntity) {
    Entity* e = entity(5, 3);
    Fx::Behaviour trackers[] = {&Fx::_trackEntity, &Fx::_trackEntitySpriteTop, &Fx::_trackEntityHead,
                                &Fx::_attractByEntity, &Fx::_trackHead};
    rt::Array<HParticle*>* ps = new rt::Array<HParticle*>();
    for (Fx::Behaviour b : trackers) {
        HParticle* p = on(e);
        p->data0 = p->data1 = 0;
        p->onUpdate = fx->behave(b);
        ps->push(p);
    }
    e->destroy();
    e->dispose();
    fx->update();
    for (HParticle* p : *ps) EXPECT_TRUE(p->killed);
    // Anything but an entity is a programming error.
    HParticle* wrong = at(0, 0);
    wrong->userData = rt::Dyn(static_cast<rt::Object*>(g2d::Bitmap::create()));
    for (Fx::Behaviour b : trackers) EXPECT_THROW((fx->*b)(wrong), rt::Error);
}

TEST_F(FxBehaviours, HeadTrackersAndAttraction) {
    Entity* e = entity(5, 3);  // head (132, 72), middle (132, 84)
    HParticle* h = on(e);
    h->data1 = e->get_headX();  // preset: follows from the first update
    h->data2 = e->get_headY();
    e->setPosCase(5, 4, 0.5, 1);
    fx->_trackEntityHead(h);
    EXPECT_DOUBLE_EQ(h->x, 0);
    EXPECT_DOUBLE_EQ(h->y, 24);
    HParticle* at0 = on(e);
    at0->data0 = -4;
    at0->data1 = 3;
    fx->_trackHead(at0);
    EXPECT_DOUBLE_EQ(at0->x, 128);
    EXPECT_DOUBLE_EQ(at0->y, 99);
    // Unset offsets make the position NaN, which the ground test takes for a solid cell.
    HParticle* lost = on(e);
    fx->_trackHead(lost);
    EXPECT_TRUE(std::isnan(lost->x));
    EXPECT_TRUE(fx->nextCellSolid(lost));
    // Attraction: 15 px over the remaining life in seconds, 300 px a frame once it is over.
    struct Case {
        rt::Float lifeS, speed;
    };
    for (Case c : {Case{1, 15}, Case{0.5, 30}, Case{0, 300}, Case{0.01, 300}}) {
        HParticle* p = at(32, 108);  // 100 px left of the middle (132, 108)
        p->userData = e;
        p->set_lifeS(c.lifeS);
        fx->_attractByEntity(p);
        EXPECT_NEAR(p->dx, c.speed, 1e-9) << c.lifeS;
        EXPECT_NEAR(p->dy, 0, 1e-9);
        EXPECT_FALSE(p->killed);
    }
    HParticle* close = at(132, 92);  // 16 px above the middle
    close->userData = e;
    fx->_attractByEntity(close);
    EXPECT_TRUE(close->killed);
}

// Positions that are not numbers, or far beyond any map, count as off the map: solid.
TEST_F(FxBehaviours, GroundTestsOnPositionsOffAnyMap) {
    const rt::Float nan = std::nan("");
    for (rt::Float v : {nan, 1e300, -1e300, HUGE_VAL}) {
        EXPECT_TRUE(fx->nextCellSolid(at(v, 50))) << v;
        EXPECT_TRUE(fx->nextCellSolid(at(50, v))) << v;
    }
    EXPECT_FALSE(Fx::cellOf(nan).has_value());
    HParticle* p = at(nan, nan, 1, 1);
    p->data1 = 0;
    fx->_physics(p);
    EXPECT_LT(p->dy, 0) << "bounces off the border like a wall";
}
