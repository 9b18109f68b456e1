#include <gtest/gtest.h>

#include <cmath>

#include "Const.h"
#include "g2d/BlendMode.h"
#include "g2d/Layers.h"
#include "g3d/Vector.h"
#include "libs/Cooldown.h"
#include "libs/gfx/slib/HSprite.h"
#include "src/FxFixture.h"

namespace {

using fxtest::HParticle;

// A monster standing at (120, 96), 40 pixels tall; the floor is row 5 (y 120).
class FxDeaths : public fxtest::FxProcess {
protected:
    void SetUp() override {
        FxProcess::SetUp();
        for (rt::Int cx = 0; cx < 10; cx++) makeSolid(cx, 5);
        Main::ME->options->noBlood = false;
        fx->tmod = 1;
    }
    static Fx::DeathBody body(rt::Float hei = 40) {
        Fx::DeathBody b;
        b.x = 120;
        b.foot = 96;
        b.hei = hei;
        b.radius = 12;
        return b;
    }
};

}  // namespace

TEST_F(FxDeaths, AnOrdinaryDeathSizesItsChunksByTheMonster) {
    struct Case {
        rt::Float hei;
        bool blood;
        rt::Int first, second;
    };
    for (Case c : {Case{10, true, 10, 8}, Case{100, true, 35, 28}, Case{40, false, 24, 19}}) {
        Main::ME->options->noBlood = !c.blood;
        rt::Array<HParticle*>* d = drawn([&] { fx->mobDeath(body(c.hei)); });
        ASSERT_EQ(d->length(), c.first + c.second + (c.blood ? 20 : 0) + 20 + 15) << c.hei;
        HParticle* lastStreak = d->last();
        EXPECT_DOUBLE_EQ(lastStreak->r, 1) << "streaks stay red";
        EXPECT_DOUBLE_EQ(lastStreak->g, 0);
        EXPECT_EQ((*d)[0]->batch, fx->bgNormalSb);
        EXPECT_EQ((*d)[c.first]->batch, fx->topNormalSb);
    }
}

// Every third first chunk takes the second flesh colour; a blow from the left throws the
// chunks and the gibs to the right.
TEST_F(FxDeaths, FleshColoursAndTheBlowsDirection) {
    Fx::DeathBody b = body();
    b.flesh1 = 0xFF0000;
    b.flesh2 = 0x0000FF;
    b.sourceX = 60;
    b.sourceFoot = 96;
    rt::Array<HParticle*>* d = drawn([&] { fx->mobDeath(b); });
    for (rt::Int k = 0; k < 24; k++) {
        HParticle* p = (*d)[k];
        EXPECT_EQ(p->b > p->r, k % 3 == 0) << k;
        EXPECT_GT(p->dx, 0) << "away from the point 20 px towards the source";
        EXPECT_FALSE(p->onUpdate.isNull());
    }
    for (rt::Int i = 0; i < 20; i++) EXPECT_GT((*d)[24 + 19 + i]->dx, 0) << "gibs fly with the blow";
    b.dir = -1;
    b.sourceX.reset();
    rt::Array<HParticle*>* e = drawn([&] { fx->mobDeath(b); });
    for (rt::Int i = 0; i < 20; i++) EXPECT_LT((*e)[24 + 19 + i]->dx, 0);
}

TEST_F(FxDeaths, GibsBounceTheirCountThenRest) {
    struct Case {
        rt::Float bounces;
        rt::Int expectBounces;
    };
    for (Case c : {Case{0, 0}, Case{2, 2}}) {
        HParticle* p = fx->allocBgNormal(cacheTile(49), 100, 110);
        p->data0 = c.bounces;
        rt::Int bounced = 0;
        for (int i = 0; i < 5; i++) {
            p->dy = 10;
            p->dx = 2;
            fx->_mobDeathBlood(p);
            if (p->dy < 0) bounced++;
        }
        EXPECT_EQ(bounced, c.expectBounces);
        EXPECT_DOUBLE_EQ(p->dy, 0) << "at rest";
        EXPECT_DOUBLE_EQ(p->gy, 0);
    }
    // Falling in the open: gravity 0.5.
    HParticle* falling = fx->allocBgNormal(cacheTile(49), 100, 20);
    falling->dy = 1;
    fx->_mobDeathBlood(falling);
    EXPECT_DOUBLE_EQ(falling->gy, 0.5);
    // Off the map sideways counts as ground.
    HParticle* off = fx->allocBgNormal(cacheTile(49), 5, 20);
    off->dx = -40;
    off->dy = 3;
    off->data0 = 0;
    fx->_mobDeathBlood(off);
    EXPECT_DOUBLE_EQ(off->dy, 0);
}

TEST_F(FxDeaths, FleshChunksStickThenDrop) {
    HParticle* p = fx->allocBgNormal(cacheTile(47), 0, 0);
    p->dr = 0.1;
    p->onUpdate = fx->behave(&Fx::_mobDeathFlesh);
    fx->_mobDeathFlesh(p);
    rt::Float count = p->data7 + 1;
    EXPECT_GE(count, 15);
    EXPECT_LT(count, 33);
    while (!p->onUpdate.isNull()) {
        EXPECT_DOUBLE_EQ(p->gy, 0);
        fx->_mobDeathFlesh(p);
    }
    EXPECT_GE(p->gy, 0.2);
    EXPECT_DOUBLE_EQ(p->dr, 0.2);
    EXPECT_DOUBLE_EQ(p->frictX, 0.8);
    HParticle* cloud = fx->allocBgNormal(cacheTile(21), 0, 0);
    cloud->set_lifeF(100);
    cloud->rLifeF = 70;
    fx->_mobDeathBlack(cloud);
    EXPECT_DOUBLE_EQ(cloud->frictX, 0.9);
    EXPECT_GE(cloud->scaleMul, 0.93);
    EXPECT_LT(cloud->scaleMul, 0.96);
}

// A flash that rises in 0.04 s, holds 0.3 s and fades in 0.45 s, over a 1920 x 1080 stage.
TEST_F(FxDeaths, ScreenFlashesAndTheirOption) {
    levelProcess->createRoot(g2d::Object::create());
    libs::Process::CUSTOM_STAGE_WIDTH = 1920;
    libs::Process::CUSTOM_STAGE_HEIGHT = 1080;
    rt::Int children = fx->children->length();
    rt::Array<HParticle*>* heavy = drawn([&] { fx->heavyMobDeath(body(), 0x678A98); });
    EXPECT_EQ(heavy->length(), 50 + 50 + 30 + 30);
    ASSERT_EQ(fx->children->length(), children + 1);
    auto* spr = static_cast<libs::gfx::slib::HSprite*>(levelProcess->root->children->last());
    EXPECT_EQ(levelProcess->root->getChildLayer(spr), Const::ROOT_DP_MASK);
    EXPECT_EQ(spr->blendMode, g2d::BlendMode::Add);
    EXPECT_DOUBLE_EQ(spr->color->z, 1);
    EXPECT_NEAR(spr->color->y, 0xAC / 255.0, 1e-12);
    EXPECT_DOUBLE_EQ(spr->alpha, 0) << "never shown at full opacity";
    rt::Float peak = 0;
    int frames = 0;
    while (spr->parent && frames < 200) {
        libs::Process::updateAll(1);
        peak = std::max(peak, spr->alpha);
        frames++;
    }
    EXPECT_NEAR(peak, 0.4, 0.02);
    EXPECT_NEAR(frames, 0.79 * 60, 3) << "gone after 0.79 s";
    EXPECT_DOUBLE_EQ(spr->get_scaleX(), 1920.0 / 8) << "the white square is 8 pixels";
    EXPECT_DOUBLE_EQ(spr->get_scaleY(), 1080.0 / 8);
    EXPECT_EQ(fx->children->length(), children) << "the stretch process is gone";

    Main::ME->options->noBlood = true;
    Main::ME->options->lightFlashes = false;
    rt::Array<HParticle*>* noBlood = drawn([&] { fx->heavyMobDeath(body(), 0x678A98); });
    EXPECT_EQ(noBlood->length(), 50 + 30 + 30) << "no gore";
    EXPECT_NEAR(noBlood->last()->g, 0x85 / 255.0, 1e-12) << "orange streaks";
    EXPECT_EQ(fx->children->length(), children) << "no flash";
    // No fade-in: full alpha at once.
    Main::ME->options->lightFlashes = true;
    fx->customMask(0xFFFFFF, 0.7, 0, 0.1, 0.1, false);
    auto* instant = static_cast<libs::gfx::slib::HSprite*>(levelProcess->root->children->last());
    EXPECT_DOUBLE_EQ(instant->alpha, 0.7);
    EXPECT_NE(instant->blendMode, g2d::BlendMode::Add);
    libs::Process::CUSTOM_STAGE_WIDTH = 0;
    libs::Process::CUSTOM_STAGE_HEIGHT = 0;
}

TEST_F(FxDeaths, OutOfScreenAndPerfectKills) {
    // The view is 300 high around y 50: its bottom is 200.
    rt::Array<HParticle*>* o = drawn([&] { fx->outOfScreenDeath(body(), 0xE01F54); });
    ASSERT_EQ(o->length(), 61);
    EXPECT_DOUBLE_EQ((*o)[0]->y, 240);
    EXPECT_DOUBLE_EQ((*o)[0]->animSpd, 0.5);
    for (rt::Int i = 1; i <= 20; i++) {
        EXPECT_LE((*o)[i]->maxAlpha, 0.6);
        EXPECT_LT((*o)[i]->dy, 0) << "rays rise";
        EXPECT_GE((*o)[i]->scaleX * 32, 250 - 1e-9);
    }
    rt::Array<HParticle*>* gold = drawn([&] { fx->perfectKillsDeathFeedback(body(), true); });
    ASSERT_EQ(gold->length(), 106);
    EXPECT_NEAR((*gold)[0]->g, 0xBB / 255.0, 1e-12);
    EXPECT_DOUBLE_EQ((*gold)[0]->dy, -14);
    rt::Array<HParticle*>* plain = drawn([&] { fx->perfectKillsDeathFeedback(body(), false); });
    EXPECT_NEAR((*plain)[0]->b, 0xBE / 255.0, 1e-12);
}

TEST_F(FxDeaths, GoreBurstsAndDisintegration) {
    for (int i = 0; i < 20; i++) {
        rt::Int n = drawn([&] { fx->gibDrop(0, 0); })->length();
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 3);
    }
    EXPECT_EQ(drawn([&] { fx->gibExplosion(50, 50); })->length(), 120);
    EXPECT_EQ(drawn([&] { fx->cadaverExplosion(50, 50, 40, 0xFF0000); })->length(), 12);
    struct Case {
        rt::Float ratio;
        rt::Int particles;
    };
    for (Case c : {Case{1, 100}, Case{0.5, 50}, Case{0.01, 3}, Case{0, 0}, Case{-1, 0}})
        EXPECT_EQ(drawn([&] { fx->disintegrate(50, 50, 10, 30, 0xFF8000, c.ratio); })->length(), c.particles)
            << c.ratio;
    Main::ME->options->noBlood = true;
    EXPECT_EQ(drawn([&] { fx->gibExplosion(50, 50); })->length(), 90) << "no blood gibs";
    rt::Array<HParticle*>* flash = drawn([&] { fx->cadaverExplosion(50, 50, 40, 0xFF0000); });
    ASSERT_EQ(flash->length(), 1) << "only the flash ring";
    EXPECT_NEAR((*flash)[0]->scaleX, 2 * 12.0 / 128, 1e-12);
}

TEST_F(FxDeaths, DeathMageCastingAndHeroDissolution) {
    auto* cd = new libs::Cooldown(60);
    EXPECT_EQ(drawn([&] { fx->deathMageBookCharge(cd, 0, 0, 0x8000FF); })->length(), 5);
    EXPECT_EQ(drawn([&] { fx->deathMageBookCharge(cd, 0, 0, 0x8000FF); })->length(), 3) << "runes wait";
    cd->update(13);
    EXPECT_EQ(drawn([&] { fx->deathMageBookCharge(cd, 0, 0, 0x8000FF); })->length(), 5);
    rt::Array<HParticle*>* inv = drawn([&] { fx->deathMageInvoke(0, 0, 0x8000FF); });
    ASSERT_EQ(inv->length(), 45);
    for (rt::Int j = 0; j < 10; j++) {
        HParticle* beam = (*inv)[20 + j];
        EXPECT_GE(beam->delayF, j * 0.1 / 9 * 30 - 1e-9);
        EXPECT_LT(beam->delayF, (j * 0.1 / 9 + 0.1) * 30);
    }
    struct Case {
        rt::Int count, specks;
    };
    for (Case c : {Case{1, 2}, Case{0, 1}, Case{-1, 0}, Case{5, 6}})
        EXPECT_EQ(drawn([&] { fx->heroDissolution(0, 0, 10, 30, c.count); })->length(), c.specks);
}
