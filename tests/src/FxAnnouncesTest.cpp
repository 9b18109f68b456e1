#include <gtest/gtest.h>

#include <cmath>

#include "Viewport.h"
#include "en/Mob.h"
#include "gcore/Timer.h"
#include "libs/Cooldown.h"
#include "libs/gfx/slib/HSprite.h"
#include "rt/Error.h"
#include "tool/MobAttack.h"
#include "src/FxFixture.h"

namespace {

using fxtest::HParticle;

class FxAnnounces : public fxtest::FxProcess {
protected:
    static rt::Float ringRadius(HParticle* p) { return p->scaleX * 128 / 2; }
};

}  // namespace

TEST_F(FxAnnounces, AttackAnnouncementsFollowThePlayersOptions) {
    Main::ME->options->attackAnnounceScale = 1.5;
    rt::Array<HParticle*>* a = drawn([&] { fx->attackAnnounceFree(100, 60); });
    ASSERT_EQ(a->length(), 14) << "mark, 12-spark fan, ring";
    HParticle* mark = (*a)[0];
    EXPECT_TRUE(shown(mark, cacheTile(78)));
    EXPECT_EQ(mark->batch, fx->topNormalSb);
    EXPECT_DOUBLE_EQ(mark->y, 52);
    EXPECT_DOUBLE_EQ(mark->dy, -6);
    EXPECT_DOUBLE_EQ(mark->scaleX, 1.5);
    for (rt::Int k = 0; k < 12; k++) {
        HParticle* s = (*a)[1 + k];
        EXPECT_NEAR(std::hypot(s->x - 100, s->y - 60), 15, 1e-9);
        EXPECT_LE(s->y, 60 + 1e-9) << "a fan over the upper half";
        EXPECT_DOUBLE_EQ(s->scaleX, k % 2 == 0 ? 1.5 : 0.75);
        EXPECT_DOUBLE_EQ(s->g, 0);
    }
    EXPECT_DOUBLE_EQ(ringRadius((*a)[13]), 24);
    Entity* e = entity();  // head at (132, 120)
    rt::Array<HParticle*>* skill = drawn([&] { fx->warnSpecialSkill(e); });
    EXPECT_EQ(skill->length(), 14);
    EXPECT_TRUE(shown((*skill)[0], cacheTile(79)));

    Main::ME->options->enemyAnnounce = false;
    EXPECT_EQ(drawn([&] { fx->attackAnnounceFree(100, 60); })->length(), 0);
    EXPECT_EQ(drawn([&] { fx->warnSpecialSkill(e); })->length(), 0);
    EXPECT_EQ(drawn([&] { fx->attackAnnounce(e); })->length(), 0);
    Main::ME->options->offScreenAnnounceOff = true;
    EXPECT_EQ(drawn([&] { fx->attackAnnounceOutOfScreen(nullptr, 0, 0); })->length(), 0);
}

// The view is 400 x 300 around the camera (100, 50): x -100 to 300, y -100 to 200.
TEST_F(FxAnnounces, OffScreenMarksStayOnScreenAndPointToTheTarget) {
    rt::Array<HParticle*>* a = drawn([&] { fx->attackAnnounceOutOfScreen(nullptr, -500, -400); });
    ASSERT_EQ(a->length(), 2);
    HParticle* mark = (*a)[0];
    HParticle* arrow = (*a)[1];
    EXPECT_DOUBLE_EQ(mark->x, -60);
    EXPECT_DOUBLE_EQ(mark->y, -60);
    EXPECT_DOUBLE_EQ(mark->dx, 6) << "jumps inwards";
    EXPECT_DOUBLE_EQ(mark->dy, 6);
    EXPECT_TRUE(shown(arrow, cacheTile(131)));
    fx->update();
    EXPECT_NEAR(arrow->rotation, -M_PI / 4, 1e-12);
    EXPECT_DOUBLE_EQ(arrow->x, mark->x - 20);
    EXPECT_DOUBLE_EQ(arrow->y, mark->y - 20);
    // The camera moves right: the mark is pushed along inside the view.
    camX += 100;
    fx->update();
    EXPECT_DOUBLE_EQ(mark->x, 40);
    EXPECT_DOUBLE_EQ(arrow->x, 20);
    // A target inside the view: the mark sits on it, still, the arrow on the mark turned upright.
    rt::Array<HParticle*>* in = drawn([&] { fx->attackAnnounceOutOfScreen(nullptr, 150, 80); });
    EXPECT_DOUBLE_EQ((*in)[0]->x, 150);
    EXPECT_DOUBLE_EQ((*in)[0]->dx, 0);
    fx->update();
    EXPECT_DOUBLE_EQ((*in)[1]->x, 150);
    EXPECT_DOUBLE_EQ((*in)[1]->y, 80);
    EXPECT_NEAR((*in)[1]->rotation, M_PI / 2, 1e-12);
}

TEST_F(FxAnnounces, WakeUpFansSpreadOverTheirAngle) {
    struct Case {
        rt::Float spread;
        rt::Int sparks;
    };
    for (Case c : {Case{0.8, 12}, Case{2, 30}, Case{0.05, 0}, Case{0.1, 1}}) {
        rt::Array<HParticle*>* d = drawn([&] { fx->wakeUpFree(0, 0, 0xFB8004, c.spread); });
        ASSERT_EQ(d->length(), c.sparks + 1) << c.spread;
        for (rt::Int k = 0; k < c.sparks; k++) {
            HParticle* p = (*d)[k];
            EXPECT_FALSE(std::isnan(p->x)) << "spread " << c.spread;
            EXPECT_NEAR(std::hypot(p->x, p->y), 15, 1e-9);
        }
        EXPECT_DOUBLE_EQ(ringRadius(d->last()), 24);
    }
    Entity* e = entity();  // head at (132, 120)
    EXPECT_EQ(drawn([&] { fx->wakeUp(e); })->length(), 13);
    rt::Array<HParticle*>* bat = drawn([&] { fx->batWakeUp(e); });
    ASSERT_EQ(bat->length(), 9);
    for (rt::Int k = 0; k < 8; k++) EXPECT_GT((*bat)[k]->y, 120) << "a fan over the lower half";
    EXPECT_EQ(drawn([&] { fx->surprise(e); })->length(), 12);
    rt::Array<HParticle*>* talk = drawn([&] { fx->speech(e); });
    ASSERT_EQ(talk->length(), 8);
    EXPECT_NEAR(std::hypot((*talk)[0]->x - 132, (*talk)[0]->y - 120), 6, 1e-9) << "around the head";
}

TEST_F(FxAnnounces, RefusalsAreThrottledAndTheirSignEasesToSize) {
    rt::Array<HParticle*>* r = drawn([&] { fx->refusal(30, 30); });
    ASSERT_EQ(r->length(), 2);
    HParticle* sign = (*r)[1];
    EXPECT_TRUE(shown(sign, cacheTile(18)));
    EXPECT_DOUBLE_EQ(sign->scaleX, 4);
    EXPECT_DOUBLE_EQ(sign->a, 0);
    EXPECT_EQ(drawn([&] { fx->refusal(30, 30); })->length(), 0);
    fx->tmod = 2;
    fx->update();
    EXPECT_NEAR(sign->scaleX, 4 - 3 * 0.3, 1e-12);
    EXPECT_DOUBLE_EQ(sign->scaleY, sign->scaleX);
    EXPECT_NEAR(sign->a, 0.15, 1e-12);
    fx->cd->update(25);
    EXPECT_EQ(drawn([&] { fx->refusal(30, 30); })->length(), 2);
}

TEST_F(FxAnnounces, EliteBurstsAndWallFragments) {
    rt::Array<HParticle*>* e = drawn([&] { fx->eliteWakeUp(50, 50); });
    ASSERT_EQ(e->length(), 70);
    for (HParticle* p : *e) {
        EXPECT_LT(p->dy, 0);
        EXPECT_GE(p->rLifeF, 18 - 1e-9);
        EXPECT_LE(p->rLifeF, 30 + 1e-9);
        EXPECT_FALSE(p->onUpdate.isNull());
    }
    rt::Array<HParticle*>* w = drawn([&] { fx->wallFragmentAnnounce(50, 50, 2, 0x808080); });
    ASSERT_EQ(w->length(), 4 + 30 + 15);
    HParticle* first = (*w)[4];
    EXPECT_DOUBLE_EQ(first->maxAlpha, 0) << "the first small fragment is invisible";
    for (rt::Int j = 0; j < 15; j++) EXPECT_NEAR((*w)[34 + j]->delayF, (0.6 + 0.4 * j / 14) * 2 * 30, 1e-9);
}

// The rays shrink linearly from 3 to nothing over the duration.
TEST_F(FxAnnounces, StarFlashesShrinkOverTheirDuration) {
    rt::Float wanted = gcore::Timer::wantedFPS;
    gcore::Timer::wantedFPS = 60;
    rt::Array<HParticle*>* s = fx->chargeStarFree(0, 0, 1, 0xFFFFFF);
    ASSERT_EQ(s->length(), 4);
    HParticle* ray = (*s)[0];
    EXPECT_DOUBLE_EQ(ray->ds, -0.1);
    EXPECT_NEAR(ray->rLifeF, 27, 1e-9);
    EXPECT_NEAR((*s)[3]->ds, -0.4 / 30, 1e-12);
    fx->tmod = 2;
    for (int i = 0; i < 15; i++) fx->update();
    EXPECT_NEAR(ray->scaleX, 1.5, 1e-9);
    gcore::Timer::wantedFPS = wanted;
}

TEST_F(FxAnnounces, ConesAndConvergingSparks) {
    Entity* trap = entity();  // centre (132, 132)
    rt::Array<HParticle*>* cone = drawn([&] { fx->warningTumulusTrap(trap, 20, 96, 1, 1, 0xFF0000); });
    ASSERT_EQ(cone->length(), 14);
    for (rt::Int i = 0; i < 2; i++) {
        EXPECT_DOUBLE_EQ((*cone)[i]->x, 132) << "no width left: on the axis";
        EXPECT_NEAR((*cone)[i]->rotation, 1.57, 1e-12) << "vertical";
        EXPECT_DOUBLE_EQ((*cone)[i]->scaleX, 8);
        EXPECT_DOUBLE_EQ((*cone)[i]->y, 180);
    }
    rt::Array<HParticle*>* wide = drawn([&] { fx->warningTumulusTrap(trap, 20, 96, -1, 0, 0xFF0000); });
    EXPECT_DOUBLE_EQ((*wide)[0]->x, 152) << "upwards, the first edge on the right";
    EXPECT_DOUBLE_EQ((*wide)[0]->y, 84);
    rt::Array<HParticle*>* eye = drawn([&] { fx->chargeGiantEye(0, 10, 10, 0xFFFFFF); });
    ASSERT_EQ(eye->length(), 4);
    for (HParticle* p : *eye) {
        rt::Float d = std::hypot(p->x - 10, p->y - 10);
        EXPECT_GE(d, 55 - 1e-9);
        EXPECT_LE(d, 65 + 1e-9);
        EXPECT_DOUBLE_EQ(p->scaleX, 0.2);
    }
    EXPECT_EQ(drawn([&] { fx->chargeGiantEye(1, 10, 10, 0xFFFFFF); })->length(), 12);
    EXPECT_EQ(drawn([&] { fx->shooterOrb(0, 0, 0xFFFFFF); })->length(), 2);
    EXPECT_EQ(drawn([&] { fx->noPower(0, 0); })->length(), 1);
    EXPECT_EQ(drawn([&] { fx->grenadeWarning(0, 0, 1, 0xFF0000); })->length(), 1);
    HParticle* mush = (*drawn([&] { fx->radiusAlertMushroomExplosion(0, 0, 2, 0xFF0000); }))[0];
    EXPECT_DOUBLE_EQ(mush->rLifeF, 60);
    EXPECT_DOUBLE_EQ(mush->ds, 0.04);
}

TEST_F(FxAnnounces, AimLinesGrowFromTheirStartWithDotsSnappingOnto) {
    struct Case {
        rt::Float length;
        rt::Int dots;
    };
    for (Case c : {Case{0, 0}, Case{23, 1}, Case{46, 2}, Case{200, 7}}) {
        rt::Array<HParticle*>* l = drawn([&] { fx->linePreview(10, 20, 0, c.length, 1, 0xFFFFFF, 0, false); });
        ASSERT_EQ(l->length(), 1 + c.dots) << c.length;
        HParticle* line = (*l)[0];
        EXPECT_DOUBLE_EQ(line->scaleX, c.length / 64) << "the long line picture is 64 pixels";
        for (rt::Int k = 0; k < c.dots; k++) {
            HParticle* d = (*l)[1 + k];
            rt::Float px = 10 + 23.0 * k;
            // Moving towards its point on the line.
            EXPECT_LT((d->x - px) * d->dx + (d->y - 20) * d->dy, 0);
        }
    }
    // keep: filed among the particles reclaimed last; delayed ones show nothing before.
    rt::Int before = fx->pool->nalloc;
    fx->linePreview(0, 0, 0, 46, 1, 0xFFFFFF, 0.5);
    EXPECT_EQ(fx->pool->nalloc, before + 3);
    EXPECT_TRUE(fx->pool->busyList_DontKillEarly->first()->p->delayF > 0);
    rt::Array<HParticle*>* f = drawn([&] { fx->linePreviewFaded(0, 0, 0, 64, 1, 0xFFFFFF); });
    ASSERT_EQ(f->length(), 2);
    EXPECT_DOUBLE_EQ((*f)[0]->scaleXMul, 0.98);
    EXPECT_DOUBLE_EQ((*f)[1]->scaleXMul, 1.04);
    fx->tmod = 2;
    rt::Float l0 = (*f)[0]->scaleX, r0 = (*f)[1]->scaleX;
    fx->update();
    EXPECT_LT((*f)[0]->scaleX, l0);
    EXPECT_GT((*f)[1]->scaleX, r0);
}

TEST_F(FxAnnounces, DebugShapesAreScaledToTheirSize) {
    HParticle* c = fx->debugCircle(0, 0, 16);
    EXPECT_TRUE(shown(c, cacheTile(97)));
    EXPECT_DOUBLE_EQ(c->scaleX, 2);
    EXPECT_NEAR(c->rLifeF, 3, 1e-9);
    HParticle* sq = fx->debugArea(0, 0, 32, 8, false);
    EXPECT_TRUE(shown(sq, cacheTile(98)));
    EXPECT_DOUBLE_EQ(sq->scaleX, 2);
    EXPECT_DOUBLE_EQ(sq->scaleY, 0.5);
    EXPECT_TRUE(shown(fx->debugArea(0, 0, 32, 8, true), cacheTile(97)));
    HParticle* hit = fx->debugShockWaveHit(0, 0, 48, 16, 0x00FF00);
    EXPECT_DOUBLE_EQ(hit->scaleX, 3);
    EXPECT_DOUBLE_EQ(hit->r, 0);
}

// Lightning sparks flip vertically every step with a thickness a little above the first one.
TEST_F(FxAnnounces, LightningFlickersAndTheTelegraphsThatUseIt) {
    HParticle* spark = fx->allocMid(cacheTile(57), 0, 0);
    spark->scaleY = 0.5;
    for (int i = 0; i < 6; i++) {
        fx->_lightningFlicker(spark);
        EXPECT_EQ(spark->scaleY > 0, i % 2 == 0) << i;
        EXPECT_GE(std::fabs(spark->scaleY), 0.5);
        EXPECT_LT(std::fabs(spark->scaleY), 0.6);
    }
    rt::Array<HParticle*>* g = drawn([&] { fx->groundAreaAnnounce(50, 100, 0xFF8000, 1, 1); });
    ASSERT_EQ(g->length(), 3);
    EXPECT_NEAR((*g)[0]->delayF, 15, 1e-9) << "half the duration at delay ratio 1";
    EXPECT_NEAR((*g)[0]->rLifeF, 15, 1e-9);
    EXPECT_DOUBLE_EQ((*g)[0]->dsY, 0.3);
    for (rt::Int i = 1; i < 3; i++) {
        EXPECT_NEAR((*g)[i]->delayF, 0.68 * 30, 1e-9) << "crackling in the last 0.32 s";
        EXPECT_FALSE((*g)[i]->onUpdate.isNull());
    }
    rt::Array<HParticle*>* w = drawn([&] { fx->lightningWallPreview(0, 0, 0, 100, 0x80C0FF); });
    ASSERT_EQ(w->length(), 4);
    EXPECT_EQ((*w)[0]->batch, fx->midAddSb);
    for (rt::Int i = 1; i < 4; i++) {
        EXPECT_GE((*w)[i]->x, 10 - 1e-9);
        EXPECT_LE((*w)[i]->x, 90 + 1e-9);
        EXPECT_LT((*w)[i]->dx, 0) << "drawn back towards the wall's start";
        EXPECT_EQ((*w)[i]->batch, fx->bgAddSb);
    }
}

// At r = 0: 1 ring arc, 1 outer arc, 1 core spark and the 4 hand glints; at r = 1: 7, 4, 4 and 4.
TEST_F(FxAnnounces, TheMagesOrbGrowsWithItsChargeOncePerMage) {
    Entity* mage = entity(4, 6);  // feet (108, 168)
    auto* left = libs::gfx::slib::HSprite::create();
    left->setPosition(80, 140);
    auto* right = libs::gfx::slib::HSprite::create();
    right->setPosition(120, 140);
    rt::Array<HParticle*>* none = drawn([&] { fx->chargeMage360(mage, left, right, 0, 0xFFFFFF, 0x80C0FF); });
    ASSERT_EQ(none->length(), 7);
    EXPECT_NEAR(std::hypot((*none)[0]->x - 108, (*none)[0]->y - 96), 11.76, 1e-9) << "72 px above the feet";
    EXPECT_NEAR((*none)[3]->x, 80, 1 + 1e-9) << "the left hand's glints first";
    EXPECT_NEAR((*none)[5]->x, 120, 1 + 1e-9);
    EXPECT_EQ(drawn([&] { fx->chargeMage360(mage, left, right, 1, 0xFFFFFF, 0x80C0FF); })->length(), 0)
        << "the same mage within 0.02 s";
    EXPECT_EQ(drawn([&] { fx->chargeMage360(entity(), left, right, 1, 0xFFFFFF, 0x80C0FF); })->length(), 19);
    EXPECT_THROW(fx->chargeMage360(entity(), left, nullptr, 1, 0xFFFFFF, 0x80C0FF), rt::Error);
}

// The entity stands in cell (5, 5): foot (132, 144), centre (132, 132), head (132, 120).
TEST_F(FxAnnounces, AnnouncementsOnEntities) {
    Entity* e = entity();
    rt::Array<HParticle*>* free = drawn([&] { fx->attackAnnounceFree(50, 60, e); });
    ASSERT_EQ(free->length(), 14);
    for (HParticle* p : *free) EXPECT_EQ(p->userData.asObject(), e) << "the whole announce follows";
    fx->tmod = 2;
    fx->update();
    e->setPosCase(6, 5, 0.5, 1);
    rt::Float ringX = free->last()->x;
    fx->update();
    EXPECT_DOUBLE_EQ(free->last()->x, ringX + 24);
    e->destroy();
    fx->update();
    for (HParticle* p : *free) EXPECT_TRUE(p->killed);

    Entity* m = entity();
    rt::Array<HParticle*>* a = drawn([&] { fx->attackAnnounce(m); });
    ASSERT_EQ(a->length(), 14);
    EXPECT_DOUBLE_EQ((*a)[0]->x, 132);
    EXPECT_DOUBLE_EQ((*a)[0]->y, 112) << "over the head";
    EXPECT_TRUE((*a)[0]->onUpdate.isNull()) << "placed, not following";
    EXPECT_THROW(fx->attackAnnounce(nullptr), rt::Error);

    // Off the view (x -100 to 300, y -100 to 200), the target is the entity's centre at the call.
    m->setPosCase(20, 1, 0.5, 1);  // centre (492, 36)
    rt::Array<HParticle*>* off = drawn([&] { fx->attackAnnounceOutOfScreen(m); });
    ASSERT_EQ(off->length(), 2);
    EXPECT_DOUBLE_EQ((*off)[0]->x, 260);
    EXPECT_DOUBLE_EQ((*off)[0]->y, 36);
    EXPECT_DOUBLE_EQ((*off)[0]->dx, -6);
    EXPECT_DOUBLE_EQ((*off)[0]->dy, 0);
}

TEST_F(FxAnnounces, BombTargetsVanishWithTheBombAndShieldsFollowTheirBearer) {
    Entity* bomb = entity();
    rt::Array<HParticle*>* t = drawn([&] { fx->showGrenadeTarget(bomb, 100, 100, 48); });
    ASSERT_EQ(t->length(), 2);
    EXPECT_DOUBLE_EQ((*t)[0]->scaleX, 3) << "a 32-px disc scaled to 96 px across";
    EXPECT_DOUBLE_EQ((*t)[0]->a, 0.15);
    EXPECT_DOUBLE_EQ((*t)[1]->a, 0.5);
    fx->tmod = 2;
    fx->update();
    EXPECT_FALSE((*t)[0]->killed);
    bomb->destroy();
    fx->update();
    EXPECT_TRUE((*t)[0]->killed);
    EXPECT_TRUE((*t)[1]->killed);

    Entity* e = entity();
    e->dx = 0.4;
    e->radius = 8;
    e->hei = 32;  // centre (132, 128)
    rt::Array<HParticle*>* s = drawn([&] { fx->shieldWarning(e, 0x40A0FF, 1); });
    ASSERT_EQ(s->length(), 1);
    HParticle* b = (*s)[0];
    EXPECT_DOUBLE_EQ(b->x, 134) << "ahead of its movement";
    EXPECT_DOUBLE_EQ(b->y, 128);
    EXPECT_DOUBLE_EQ(b->a, 1);
    EXPECT_NEAR(b->scaleX, 4 * 8.0 / b->t->width, 0.05 + 1e-9);
    EXPECT_NEAR(b->scaleY, 1.5 * 32 / b->t->height, 0.05 + 1e-9);
    EXPECT_EQ(b->userData.asObject(), e);
}

// At r = 0 four sparks 55 to 65 px out at scale 0.2 x s; at r = 1 twelve 18 to 28 px out at s.
TEST_F(FxAnnounces, CasterChargesConvergeOnTheEntityOncePerEntity) {
    Entity* e = entity();
    struct Case {
        rt::Float r, scale;
        rt::Int n;
        rt::Float near, far, sparkScale;
    };
    for (Case c : {Case{0, 2, 4, 55, 65, 0.4}, Case{1, 1, 12, 18, 28, 1}}) {
        fx->cd->update(2);
        rt::Array<HParticle*>* d = drawn([&] { fx->chargeCaster(e, c.r, 0xFF0000, c.scale); });
        ASSERT_EQ(d->length(), c.n) << c.r;
        for (HParticle* p : *d) {
            rt::Float dist = std::hypot(p->x - 132, p->y - 132);
            EXPECT_GE(dist, c.near - 1e-9);
            EXPECT_LE(dist, c.far + 1e-9);
            EXPECT_DOUBLE_EQ(p->scaleX, c.sparkScale);
            EXPECT_LT((p->x - 132) * p->dx + (p->y - 132) * p->dy, 0) << "towards the centre";
            EXPECT_EQ(p->userData.asObject(), e);
        }
        EXPECT_EQ(drawn([&] { fx->chargeCaster(e, c.r, 0xFF0000); })->length(), 0) << "within 0.02 s";
        EXPECT_EQ(drawn([&] { fx->chargeCaster(entity(), c.r, 0xFF0000); })->length(), c.n) << "another caster";
    }
    rt::Array<HParticle*>* snake = drawn([&] { fx->chargeJavelinSnakeTP(e, 1, 0xFFFFFF); });
    ASSERT_EQ(snake->length(), 12);
    EXPECT_DOUBLE_EQ((*snake)[0]->t->width, 16) << "the white spinner's frames";
    EXPECT_DOUBLE_EQ((*snake)[0]->scaleX, 0.5);
    EXPECT_EQ(drawn([&] { fx->chargeJavelinSnakeTP(e, 1, 0xFFFFFF); })->length(), 0);
}

TEST_F(FxAnnounces, LancerLinesGatherOntoTheThrust) {
    Entity* lancer = entity();  // foot x 132, centre y 132
    rt::Array<HParticle*>* h = drawn([&] { fx->warningLancer(lancer, 300, 130, true, 1, 0xAE12F1); });
    ASSERT_EQ(h->length(), 12);
    for (HParticle* p : *h) {
        EXPECT_DOUBLE_EQ(p->y, 130) << "exactly on the line at r = 1";
        EXPECT_GE(p->x, 132);
        EXPECT_LE(p->x, 300);
        EXPECT_DOUBLE_EQ(p->rotation, 0);
    }
    fx->cd->update(2);
    rt::Array<HParticle*>* v = drawn([&] { fx->warningLancer(lancer, 140, 20, false, 0, 0xAE12F1); });
    ASSERT_EQ(v->length(), 12);
    for (HParticle* p : *v) {
        EXPECT_DOUBLE_EQ(std::fabs(p->x - 140), 5) << "5 px off the line at r = 0";
        EXPECT_GE(p->y, 20);
        EXPECT_LE(p->y, 132);
        EXPECT_DOUBLE_EQ(p->rotation, 1.57);
    }
}

TEST_F(FxAnnounces, StarsFadeInOverHalfTheirDurationAndShrinkOverIt) {
    rt::Float wanted = gcore::Timer::wantedFPS;
    gcore::Timer::wantedFPS = 60;
    Entity* e = entity();
    e->dir = -1;
    rt::Array<HParticle*>* s = fx->chargeStar(e, 2, 0xFFFFFF);
    ASSERT_EQ(s->length(), 2);
    for (HParticle* p : *s) {
        EXPECT_DOUBLE_EQ(p->x, 122) << "the shooting point";
        EXPECT_DOUBLE_EQ(p->y, 114);
        EXPECT_DOUBLE_EQ(p->da, 2.0 / 60);
        EXPECT_NEAR(p->ds, -p->scaleX / 60, 1e-12);
        EXPECT_DOUBLE_EQ(p->rLifeF, 60);
        EXPECT_EQ(p->userData.asObject(), e);
    }
    EXPECT_DOUBLE_EQ((*s)[1]->rotation, 1.57);
    rt::Array<HParticle*>* c = fx->chargeStar(e, 1, 0xFFFFFF, false);
    EXPECT_DOUBLE_EQ((*c)[0]->y, 132) << "the centre";
    rt::Array<HParticle*>* spikes = drawn([&] { fx->prepareRSpikes(e, 1, 0xFFFFFF); });
    ASSERT_EQ(spikes->length(), 2);
    EXPECT_DOUBLE_EQ((*spikes)[0]->y, 144) << "the foot point";
    gcore::Timer::wantedFPS = wanted;
}

// A line that starts left of the knight and moves right dies on the update it passes the
// knight's foot x.
TEST_F(FxAnnounces, SpinLinesDieAsTheyCrossTheKnight) {
    Entity* knight = entity();  // centre (132, 132)
    rt::Array<HParticle*>* l = drawn([&] { fx->chargeCkSpin(knight, 1); });
    ASSERT_EQ(l->length(), 100);
    for (HParticle* p : *l) EXPECT_NEAR(std::hypot(p->x - 132, p->y - 132), 200, 1e-9);
    HParticle* left = (*l)[50];  // about pi: left of the knight, moving right
    ASSERT_LT(left->x, 132);
    ASSERT_GT(left->dx, 0);
    left->x = 130;
    fx->_chargeckSpin(left);
    EXPECT_FALSE(left->killed);
    left->x = 133;
    fx->_chargeckSpin(left);
    EXPECT_TRUE(left->killed);
}

// A monster's attack: the mark over its head while the camera sees it, at the view's edge with
// an arrow otherwise.
TEST_F(FxAnnounces, MonsterAttacksAnnounceThroughTheEffects) {
    entity();  // the entities' level
    entityLevel->fx = fx;
    en::Mob* mob = en::Mob::create(u"Zombie", entityLevel, 5, 5);
    mob->setPosCase(5, 5, 0.5, 1);
    mob->_infos = new rt::DynRecord();
    tool::MobAttack* attack = tool::MobAttack::create(u"bite", mob);
    Viewport* view = entityLevel->viewport;
    view->x = 100;
    view->y = 100;
    view->wid = 400;
    view->hei = 300;
    rt::Array<HParticle*>* seen = drawn([&] { attack->announce(); });
    ASSERT_EQ(seen->length(), 14);
    EXPECT_DOUBLE_EQ((*seen)[0]->x, mob->get_headX());
    EXPECT_DOUBLE_EQ((*seen)[0]->y, mob->get_headY() - 8);
    view->x = 1000;
    rt::Array<HParticle*>* off = drawn([&] { attack->announce(); });
    ASSERT_EQ(off->length(), 2);
    EXPECT_TRUE(shown((*off)[1], cacheTile(131))) << "the arrow";
    EXPECT_DOUBLE_EQ((*off)[0]->y, 144 - mob->hei / 2) << "towards the monster's centre";
}
