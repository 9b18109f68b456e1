#include <gtest/gtest.h>

#include <cmath>

#include "libs/Cooldown.h"
#include "src/FxFixture.h"

namespace {

using fxtest::HParticle;

class FxTelegraphs : public fxtest::FxProcess {
protected:
    // The radius a ring particle was scaled to (the small ring picture is 128 pixels across).
    static rt::Float ringRadius(HParticle* p) { return p->scaleX * 128 / 2; }
    bool isRing(HParticle* p) { return shown(p, cacheTile(52)) || shown(p, cacheTile(53)); }
};

}  // namespace

TEST_F(FxTelegraphs, AChargeCircleRoundsOutAndBrightensWithTheCharge) {
    rt::Array<HParticle*>* none = drawn([&] { fx->chargeCircle(100, 100, 40, 0, 0x00FF00); });
    ASSERT_EQ(none->length(), 16);
    EXPECT_DOUBLE_EQ((*none)[0]->a, 0) << "an invisible ring at the start";
    for (rt::Int i = 1; i < 16; i++) {
        EXPECT_DOUBLE_EQ((*none)[i]->scaleX, 0);
        EXPECT_DOUBLE_EQ((*none)[i]->a, 0);
    }
    rt::Array<HParticle*>* full = drawn([&] { fx->chargeCircle(100, 100, 40, 1, 0x00FF00); });
    HParticle* ring = (*full)[0];
    EXPECT_TRUE(isRing(ring));
    EXPECT_EQ(ring->batch, fx->bgAddSb);
    EXPECT_DOUBLE_EQ(ring->a, 0.2);
    EXPECT_DOUBLE_EQ(ringRadius(ring), 40);
    EXPECT_DOUBLE_EQ(ring->rLifeF, 0);
    for (rt::Int i = 1; i < 16; i++) {
        HParticle* d = (*full)[i];
        EXPECT_EQ(d->batch, fx->topAddSb);
        EXPECT_TRUE(shown(d, cacheTile(63))) << "a line dash";
        EXPECT_NEAR(std::hypot(d->x - 100, d->y - 100), 40, 1e-9) << "on the full circle";
        EXPECT_GE(d->a, 0.4);
        EXPECT_LT(d->a, 0.5);
        EXPECT_GE(d->scaleX, 0.8);
        EXPECT_LT(d->scaleX, 1.2);
        EXPECT_DOUBLE_EQ(d->g, 1);
        EXPECT_DOUBLE_EQ(d->r, 0);
        EXPECT_LE(d->rLifeF, 0.06 * 30 + 1e-9) << "gone by the next update";
        // Turned along the circle.
        rt::Float tangent = std::atan2(d->y - 100, d->x - 100) + 1.57;
        rt::Float off = std::remainder(d->rotation - tangent, 2 * M_PI);
        EXPECT_LE(std::fabs(off), 0.1 + 1e-9);
    }
}

TEST_F(FxTelegraphs, ARingClosesToADotInTheSecondHalfOfTheCharge) {
    EXPECT_EQ(drawn([&] { fx->chargeCircleToDot(50, 50, 30, 0.4); })->length(), 3) << "stars only";
    rt::Array<HParticle*>* end = drawn([&] { fx->chargeCircleToDot(50, 50, 30, 1); });
    ASSERT_EQ(end->length(), 4);
    EXPECT_DOUBLE_EQ(ringRadius((*end)[0]), 4);
    EXPECT_DOUBLE_EQ((*end)[0]->a, 0.6);
    EXPECT_EQ((*end)[0]->batch, fx->topAddSb);
    rt::Array<HParticle*>* half = drawn([&] { fx->chargeCircleToDot(50, 50, 30, 0.5, 0x000000, 0xFFFFFF); });
    EXPECT_DOUBLE_EQ(ringRadius((*half)[0]), 30);
    for (rt::Int i = 1; i < 4; i++) EXPECT_DOUBLE_EQ((*half)[i]->r, 128 / 255.0) << "halfway to white";
    EXPECT_EQ(Fx::mixColor(0x102030, 0xFF0000, 1), 0xFF0000);
    EXPECT_EQ(Fx::mixColor(0x102030, 0xFF0000, 0), 0x102030);
}

// Several attackers may draw the same place in one frame: it is drawn once per 0.03 s.
TEST_F(FxTelegraphs, AreaChargesAreThrottledPerPlace) {
    rt::Array<HParticle*>* first = drawn([&] { fx->chargeArea(60, 40, 64, 1); });
    ASSERT_EQ(first->length(), 2);
    HParticle* disk = (*first)[0];
    EXPECT_TRUE(shown(disk, cacheTile(28)));
    EXPECT_EQ(disk->batch, fx->bgAddSb);
    EXPECT_DOUBLE_EQ(disk->scaleX, 2) << "64 pixels wide on a 32-pixel disk";
    EXPECT_DOUBLE_EQ(disk->a, 0.6);
    EXPECT_DOUBLE_EQ(disk->r, 1);
    EXPECT_DOUBLE_EQ(disk->g, 0) << "fully reddened at the end of the charge";
    HParticle* halo = (*first)[1];
    EXPECT_NEAR(halo->scaleX, 64.0 / 114, 1e-12);
    EXPECT_EQ(drawn([&] { fx->chargeArea(60, 40, 64, 1); })->length(), 0);
    EXPECT_EQ(drawn([&] { fx->chargeArea(70, 30, 64, 1); })->length(), 0) << "same int(x + y)";
    EXPECT_EQ(drawn([&] { fx->chargeArea(70, 31, 64, 1); })->length(), 2);
    fx->cd->update(2);  // 0.033 s
    EXPECT_EQ(drawn([&] { fx->chargeArea(60, 40, 64, 0); })->length(), 2);
    // At the start the amber is a fifth of the way to red.
    EXPECT_NEAR(live()->last()->g, std::round(0xC6 * 0.8) / 255, 1e-12);
}

TEST_F(FxTelegraphs, ImplosionDotsConvergeOnTheBlast) {
    rt::Array<HParticle*>* dots = drawn([&] { fx->chargeExplosion(200, 100, 1, 0xFFFFFF); });
    ASSERT_EQ(dots->length(), 12);
    for (HParticle* p : *dots) {
        rt::Float d = std::hypot(p->x - 200, p->y - 100);
        EXPECT_GE(d, 15 - 1e-9);
        EXPECT_LE(d, 25 + 1e-9);
        EXPECT_LT((p->x - 200) * p->dx + (p->y - 100) * p->dy, 0) << "moving inwards";
        EXPECT_DOUBLE_EQ(p->a, 0);
        EXPECT_DOUBLE_EQ(p->da, 0.5);
        EXPECT_EQ(p->batch, fx->midAddSb);
    }
    EXPECT_EQ(drawn([&] { fx->chargeExplosion(200, 100, 1, 0xFFFFFF); })->length(), 0);
    EXPECT_EQ(drawn([&] { fx->chargeExplosion(0, 0, 0, 0xFFFFFF); })->length(), 4);
}

TEST_F(FxTelegraphs, LongPressRingsAppearAtTheThresholdAndCloseOnCompletion) {
    struct Case {
        rt::Float progress;
        rt::Int rings;
        rt::Float outerRadius;
    };
    for (Case c : {Case{0.2, 0, 0}, Case{0.3, 2, 38.4}, Case{0.65, 2, 28.8}, Case{1, 1, 0}}) {
        rt::Array<HParticle*>* d = drawn([&] { fx->longPress(10, 20, 0.3, c.progress, 0xFFFFFF); });
        ASSERT_EQ(d->length(), c.rings) << c.progress;
        if (c.rings == 0) continue;
        rt::Float q = (c.progress - 0.3) / 0.7;
        EXPECT_NEAR(ringRadius((*d)[0]), 19.2 * (1 + 0.1 * (1 - q)), 1e-9);
        EXPECT_NEAR((*d)[0]->a, 0.3 * q + 0.1, 1e-12);
        EXPECT_NEAR((*d)[0]->fadeOutSpeed, (0.3 * q + 0.1) / 0.9, 1e-12) << "out in 0.03 s";
        EXPECT_EQ((*d)[0]->batch, fx->topAddSb);
        if (c.rings == 2) {
            EXPECT_NEAR(ringRadius((*d)[1]), c.outerRadius, 1e-9);
        }
    }
}

TEST_F(FxTelegraphs, OneShotWarningsCarryTheirWholeAnimation) {
    rt::Array<HParticle*>* w = drawn([&] { fx->warnCircle(0, 0, 50, 2); });
    ASSERT_EQ(w->length(), 31);
    HParticle* ring = (*w)[0];
    EXPECT_DOUBLE_EQ(ring->maxAlpha, 0.3);
    EXPECT_DOUBLE_EQ(ring->a, 0.2);
    EXPECT_DOUBLE_EQ(ring->da, 0.1);
    EXPECT_DOUBLE_EQ(ring->fadeOutSpeed, 0.1);
    EXPECT_DOUBLE_EQ(ring->rLifeF, 60);
    for (rt::Int k = 0; k < 30; k++) {
        HParticle* d = (*w)[k + 1];
        EXPECT_NEAR(d->delayF, k * 0.7, 1e-9) << "one after the other over 0.7 s";
        EXPECT_NEAR(std::hypot(d->x, d->y), 50, 1e-9);
        EXPECT_DOUBLE_EQ(d->rLifeF, 18);
    }
    rt::Array<HParticle*>* s = drawn([&] { fx->chargeCircleS(0, 0, 50, 1); });
    ASSERT_EQ(s->length(), 2);
    EXPECT_DOUBLE_EQ((*s)[0]->rLifeF, 3);
    EXPECT_DOUBLE_EQ((*s)[0]->maxAlpha, 0.15);
    EXPECT_DOUBLE_EQ((*s)[1]->rLifeF, 27);
    EXPECT_DOUBLE_EQ((*s)[1]->scaleMul, 0.94);
    EXPECT_DOUBLE_EQ((*s)[1]->a, 0.2);
}

TEST_F(FxTelegraphs, SweetSpotBarAndItsFlash) {
    EXPECT_EQ(drawn([&] { fx->chargeSweetSpot(1, 50, 50, false, 0xFFFFFF); })->length(), 20);
    rt::Array<HParticle*>* on = drawn([&] { fx->chargeSweetSpot(-1, 50, 50, true, 0xFFFFFF); });
    ASSERT_EQ(on->length(), 27);
    for (rt::Int i = 2; i < 7; i++) EXPECT_NEAR((*on)[i]->x, 40, 2 + 1e-9) << "sparks behind the bow";
    for (rt::Int k = 0; k < 20; k++) {
        HParticle* d = (*on)[7 + k];
        EXPECT_NEAR(d->x, 40 + 20.0 * k / 19, 2 + 1e-9);
        EXPECT_LE(std::fabs(d->y - 50), 1);
        EXPECT_DOUBLE_EQ(d->fadeOutSpeed, 99);
    }
}

TEST_F(FxTelegraphs, TheWarningColourFollowsTheBloodOption) {
    Main::ME->options->noBlood = false;
    EXPECT_EQ(Fx::warningColor(), 0xFF0000);
    rt::Array<HParticle*>* c = drawn([&] { fx->chargeCancel(5, 5); });
    ASSERT_EQ(c->length(), 1);
    EXPECT_DOUBLE_EQ((*c)[0]->g, 0);
    EXPECT_DOUBLE_EQ((*c)[0]->a, 0.6);
    EXPECT_DOUBLE_EQ((*c)[0]->ds, 0.1);
    Main::ME->options->noBlood = true;
    EXPECT_EQ(Fx::warningColor(), 0xF78505);
    Main* main = Main::ME;
    Main::ME = nullptr;
    EXPECT_EQ(Fx::warningColor(), 0xF78505);
    Main::ME = main;
}

TEST_F(FxTelegraphs, SemiCirclesPokesAndPointers) {
    rt::Array<HParticle*>* semi = drawn([&] { fx->chargeSemiCircle(0, 0, 30, 1, 0xFFFFFF); });
    ASSERT_EQ(semi->length(), 17);
    for (HParticle* p : *semi) {
        EXPECT_NEAR(std::hypot(p->x, p->y), 30, 1e-9) << "no jitter at the end of the charge";
        EXPECT_LE(p->y, 3.0) << "the upper half";
    }
    rt::Array<HParticle*>* poke = drawn([&] { fx->pokeCharge(0, 0, 30, 0.5, 0xFF0000, 0x00FF00); });
    ASSERT_EQ(poke->length(), 2);
    EXPECT_DOUBLE_EQ(ringRadius((*poke)[0]), 40);
    EXPECT_DOUBLE_EQ((*poke)[0]->a, 0.35);
    EXPECT_DOUBLE_EQ(ringRadius((*poke)[1]), 30);
    EXPECT_DOUBLE_EQ((*poke)[1]->a, 0.25);
    fx->ftime = 0;
    rt::Array<HParticle*>* ptr = drawn([&] { fx->pointerArea(0, 0, 20, 0xFFFFFF); });
    ASSERT_EQ(ptr->length(), 9);
    EXPECT_DOUBLE_EQ((*ptr)[0]->a, 0.1);
    for (rt::Int i = 1; i < 9; i++) {
        EXPECT_NEAR((*ptr)[i]->x, 20, 0.01) << "the sparks start at angle 0 at time 0";
        EXPECT_GE((*ptr)[i]->y, 0);
        EXPECT_LE((*ptr)[i]->y, 8);
    }
}
