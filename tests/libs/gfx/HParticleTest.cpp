#include "libs/gfx/HParticle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "g2d/SpriteBatch.h"
#include "g2d/col/Bounds.h"
#include "libs/gfx/ParticleFixture.h"
#include "libs/gfx/SpriteBatchGroup.h"
#include "libs/gfx/_HParticle/HParticleNode.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SlibFixture.h"
#include "libs/gfx/slib/SpriteLib.h"

using libs::gfx::HParticle;
using libs::gfx::slib::SpriteLib;

namespace {

// A live particle at (0, 0) with the default settings, in no pool: life 1 s at 30 fps.
HParticle* live(rt::Int fps = 30) {
    auto* p = new HParticle(nullptr, particletest::tile(0, 0, 8, 8), fps);
    p->reset(nullptr, nullptr);
    return p;
}

// Steps until the particle dies (at most limit steps); the number of the step that killed it.
int stepsToDeath(HParticle* p, rt::Float tmod = 1, int limit = 1000) {
    for (int i = 1; i <= limit; i++) {
        p->updatePart(tmod);
        if (p->killed) return i;
    }
    return -1;
}

}  // namespace

TEST(libs_gfx_HParticle, ANewParticleIsKilledAndInvisibleUntilReset) {
    auto* tile = particletest::tile(0, 0, 8, 6);
    auto* p = new HParticle(nullptr, tile, 30, 3, 4);
    EXPECT_TRUE(p->killed);
    EXPECT_FALSE(p->visible);
    EXPECT_EQ(p->a, 0);
    EXPECT_EQ(p->rLifeF, 0);
    EXPECT_EQ(p->t, tile) << "the given tile becomes the particle's own";
    EXPECT_EQ(p->poolIdx, -1);
    EXPECT_EQ(p->x, 3);
    p->reset(nullptr, nullptr, 1, 2);
    EXPECT_FALSE(p->killed);
    EXPECT_TRUE(p->visible);
    EXPECT_EQ(p->rLifeF, 30);
    EXPECT_EQ(p->maxLifeF, 30);
    EXPECT_EQ(p->a, 1);
    EXPECT_EQ(p->t->dx, -4) << "the tile is centred";
    EXPECT_EQ(p->t->dy, -3);
}

TEST(libs_gfx_HParticle, ResetCopiesTheCallersTileAndKeepsOnlyTheKeptFields) {
    HParticle* p = live();
    g2d::Tile* own = p->t;
    auto* given = particletest::tile(16, 8, 5, 3);
    p->toColor = 0x123456;
    p->animCursor = 2.5;
    p->animSpd = 3;
    p->userData = rt::Dyn(7);
    p->dx = 4;
    p->gy = 1;
    p->onKill = [] {};
    p->colorAnimS(0, 0xFFFFFF, 1);
    p->set_maxAlpha(0.5);
    p->reset(nullptr, given, 10, 20, 0.5);
    EXPECT_EQ(p->t, own) << "the particle never keeps a caller's tile";
    EXPECT_EQ(p->t->innerTex, given->innerTex);
    EXPECT_EQ(p->t->x, 16);
    EXPECT_EQ(p->t->u, given->u);
    EXPECT_EQ(p->t->v2, given->v2);
    EXPECT_EQ(p->t->width, 5);
    EXPECT_EQ(p->t->dx, -2) << "trunc(5 x 0.5)";
    EXPECT_EQ(p->t->dy, -1);
    given->x = 0;
    EXPECT_EQ(p->t->x, 16);
    EXPECT_EQ(p->gravityFactor, 0.5);
    EXPECT_EQ(p->dx, 0);
    EXPECT_EQ(p->gy, 0);
    EXPECT_FALSE(p->onKill);
    EXPECT_TRUE(std::isnan(p->rColor));
    EXPECT_EQ(p->fromColor, 0);
    EXPECT_EQ(p->maxAlpha, 1);
    EXPECT_EQ(p->toColor, 0xFFFFFF) << "kept";
    EXPECT_EQ(p->animCursor, 2.5) << "kept";
    EXPECT_EQ(p->animSpd, 3) << "kept";
    EXPECT_EQ(p->userData.asInt(), 7) << "kept";
}

TEST(libs_gfx_HParticle, ResetMovesTheParticleOnlyWhenTheBatchChanges) {
    auto* sb = new g2d::SpriteBatch();
    auto* other = new g2d::SpriteBatch();
    HParticle* p = live();
    HParticle* q = live();
    p->reset(sb, nullptr);
    q->reset(sb, nullptr);
    EXPECT_EQ(sb->first, p);
    EXPECT_EQ(sb->last, q);
    p->reset(sb, nullptr);
    EXPECT_EQ(sb->first, p) << "staying in the same batch keeps the drawing order";
    p->reset(other, nullptr);
    EXPECT_EQ(sb->first, q);
    EXPECT_EQ(sb->last, q);
    EXPECT_EQ(other->first, p);
    EXPECT_EQ(p->batch, other);
    p->reset(nullptr, nullptr);
    EXPECT_EQ(other->first, nullptr);
    EXPECT_EQ(p->batch, nullptr);
}

TEST(libs_gfx_HParticle, ADelayedParticleWaitsUnmovedThenStartsInTheStepItsDelayEnds) {
    HParticle* p = live();
    p->dx = 1;
    int starts = 0;
    p->onStart = [&] { starts++; };
    p->set_delayS(0.5);
    EXPECT_EQ(p->delayF, 15);
    EXPECT_FALSE(p->visible);
    for (int i = 1; i <= 14; i++) {
        p->updatePart(1);
        ASSERT_FALSE(p->visible) << "step " << i;
        ASSERT_EQ(p->x, 0) << "step " << i;
        ASSERT_EQ(p->rLifeF, 30) << "step " << i;
    }
    EXPECT_EQ(starts, 0);
    p->updatePart(1);
    EXPECT_TRUE(p->visible);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(p->x, 1) << "it moves in the step its delay ends";
    EXPECT_EQ(p->rLifeF, 29);
    p->updatePart(1);
    EXPECT_EQ(starts, 1) << "onStart runs once";
    EXPECT_NEAR(p->get_delayS(), 0, 1e-12);
}

TEST(libs_gfx_HParticle, AfterItsLifeTheParticleFadesOutThenDies) {
    HParticle* p = live();
    for (int i = 1; i <= 29; i++) {
        p->updatePart(1);
        ASSERT_EQ(p->a, 1) << "step " << i;
    }
    p->updatePart(1);
    EXPECT_EQ(p->rLifeF, 0);
    EXPECT_NEAR(p->a, 0.9, 1e-12) << "the fade starts in the step the life reaches 0";
    EXPECT_FALSE(p->killed);
    for (int i = 31; i <= 39; i++) p->updatePart(1);
    EXPECT_FALSE(p->killed) << "ten subtractions of 0.1 leave a trace above 0";
    EXPECT_GT(p->a, 0);
    p->updatePart(1);
    EXPECT_TRUE(p->killed) << "killed in the 40th step";
    EXPECT_FALSE(p->visible);
}

TEST(libs_gfx_HParticle, HowLongAParticleLastsDependsOnItsEndingSettings) {
    struct Case {
        const char* what;
        std::function<void(HParticle*)> set;
        int dies;
    };
    const Case cases[] = {
        {"default: a fade of 0.1 per frame after 30 frames", [](HParticle*) {}, 40},
        {"killOnLifeOut: no fade", [](HParticle* p) { p->killOnLifeOut = true; }, 30},
        {"setFadeS(1, 0, 0): full at once, gone in one step after the life",
         [](HParticle* p) { p->setFadeS(1, 0, 0); }, 30},
        {"lifeS 2", [](HParticle* p) { p->set_lifeS(2); }, 70},
        {"lifeF -5 counts as 0: fades from the first step", [](HParticle* p) { p->set_lifeF(-5); }, 11},
        {"mulLife(0.5) shortens what is left", [](HParticle* p) { p->mulLife(0.5); }, 25},
    };
    for (const Case& c : cases) {
        HParticle* p = live();
        c.set(p);
        EXPECT_EQ(stepsToDeath(p), c.dies) << c.what;
    }
    HParticle* p = live();
    p->setFadeS(1, 0, 0);
    EXPECT_EQ(p->a, 1);
    EXPECT_EQ(p->fadeOutSpeed, 99);
}

TEST(libs_gfx_HParticle, FadeInRisesToTheCeilingThenStops) {
    HParticle* p = live();
    p->setFadeS(0.6, 0.1, 1);  // 3 frames in, 30 frames out
    EXPECT_EQ(p->a, 0);
    EXPECT_NEAR(p->da, 0.2, 1e-12);
    EXPECT_NEAR(p->fadeOutSpeed, 0.02, 1e-12);
    p->updatePart(1);
    p->updatePart(1);
    EXPECT_NEAR(p->a, 0.4, 1e-12);
    p->updatePart(1);
    p->updatePart(1);
    EXPECT_NEAR(p->a, 0.6, 1e-12);
    EXPECT_EQ(p->da, 0) << "stops at maxAlpha";

    p = live();
    p->fade(0.5, 2, 3);
    EXPECT_EQ(p->a, 0);
    EXPECT_NEAR(p->da, 0.1, 1e-12);
    EXPECT_NEAR(p->fadeOutSpeed, 0.15, 1e-12);
    EXPECT_EQ(p->maxAlpha, 0.5);
    p->set_maxAlpha(0.2);
    EXPECT_EQ(p->a, 0) << "a below the new ceiling is left alone";
    p->a = 0.9;
    p->set_maxAlpha(0.3);
    EXPECT_EQ(p->a, 0.3);
}

TEST(libs_gfx_HParticle, MotionUsesTheNewVelocityThenFriction) {
    struct Case {
        rt::Float tmod, frictX, frictY;
        rt::Float x, y, dx, dy;
    };
    // dx = 10, dy = 0 with gy = 1 and gravityFactor 2.
    const Case cases[] = {
        {1, 0.9, 0.9, 10, 2, 9, 1.8},
        {2, 0.9, 1, 20, 8, 8.1, 4},  // dx x 0.81, dy unchanged
        {2, 0.5, 0.5, 20, 8, 2.5, 1},
    };
    for (const Case& c : cases) {
        HParticle* p = live();
        p->dx = 10;
        p->gy = 1;
        p->gravityFactor = 2;
        p->frictX = c.frictX;
        p->frictY = c.frictY;
        p->updatePart(c.tmod);
        EXPECT_NEAR(p->x, c.x, 1e-12) << c.tmod << " " << c.frictX;
        EXPECT_NEAR(p->y, c.y, 1e-12) << c.tmod << " " << c.frictX;
        EXPECT_NEAR(p->dx, c.dx, 1e-12) << c.tmod << " " << c.frictX;
        EXPECT_NEAR(p->dy, c.dy, 1e-12) << c.tmod << " " << c.frictX;
    }
    HParticle* p = live();
    p->set_frict(0.8);
    EXPECT_EQ(p->frictX, 0.8);
    p->frictY = 0.6;
    EXPECT_NEAR(p->get_frict(), 0.7, 1e-12);
}

TEST(libs_gfx_HParticle, TheGroundBouncesWhatFallsOnIt) {
    HParticle* p = live();
    p->y = 8;
    p->dy = 4;
    p->groundY = 10;
    int bounces = 0;
    p->onBounce = [&] { bounces++; };
    p->updatePart(1);
    EXPECT_NEAR(p->dy, -3.4, 1e-12);
    EXPECT_EQ(p->y, 9);
    EXPECT_EQ(bounces, 1);
    p->updatePart(1);
    EXPECT_EQ(bounces, 1) << "going up does not bounce";
    EXPECT_NEAR(p->y, 5.6, 1e-12);
}

TEST(libs_gfx_HParticle, RotationAndScaleFollowTheirSpeedsAndFactors) {
    HParticle* p = live();
    p->dr = 0.25;
    p->ds = 0.5;
    p->dsX = 0.5;
    p->dsFrict = 0.5;
    p->scaleMul = 2;
    p->scaleYMul = 0.5;
    p->updatePart(1);
    EXPECT_EQ(p->rotation, 0.25);
    EXPECT_EQ(p->scaleX, (1 + 1.0) * 2);
    EXPECT_EQ(p->scaleY, (1 + 0.5) * 2 * 0.5);
    EXPECT_EQ(p->ds, 0.25);
    EXPECT_EQ(p->dsX, 0.25);
    p->updatePart(2);
    EXPECT_EQ(p->rotation, 0.75);
    EXPECT_EQ(p->scaleX, (4 + 0.5 * 2) * 4);
    EXPECT_EQ(p->ds, 0.0625);
}

TEST(libs_gfx_HParticle, TheColourAnimationReachesItsEndAndStaysThere) {
    HParticle* p = live();
    p->set_lifeS(10);
    p->colorAnimS(0xFF0000, 0x0000FF, 1);
    for (int i = 0; i < 15; i++) p->updatePart(1);
    // Half way, give or take the last bit of 15 additions of 1/30 either side of 127.5.
    EXPECT_NEAR(p->r, 127.5 / 255, 0.6 / 255);
    EXPECT_NEAR(p->b, 127.5 / 255, 0.6 / 255);
    EXPECT_EQ(p->g, 0);
    for (int i = 0; i < 15; i++) p->updatePart(1);
    EXPECT_NEAR(p->rColor, 1, 1e-9);
    EXPECT_EQ(p->r, 0);
    EXPECT_EQ(p->g, 0);
    EXPECT_EQ(p->b, 1);
    for (int i = 0; i < 10; i++) p->updatePart(1);
    EXPECT_EQ(p->rColor, 1) << "never past the end";
    EXPECT_EQ(p->b, 1);
}

TEST(libs_gfx_HParticle, ColorizeTintsFromWhite) {
    struct Case {
        rt::Int c;
        rt::Float ratio;
        rt::Int r, g, b;
    };
    const Case cases[] = {
        {0x000000, 0.5, 128, 128, 128}, {0x000000, 0, 255, 255, 255}, {0x336699, 1, 0x33, 0x66, 0x99},
        {0x00FF00, 0.25, 191, 255, 191},  // 191.25
    };
    for (const Case& c : cases) {
        HParticle* p = live();
        p->colorize(c.c, c.ratio);
        EXPECT_EQ(p->r, c.r / 255.0) << std::hex << c.c << " " << c.ratio;
        EXPECT_EQ(p->g, c.g / 255.0) << std::hex << c.c << " " << c.ratio;
        EXPECT_EQ(p->b, c.b / 255.0) << std::hex << c.c << " " << c.ratio;
        p->uncolorize();
        EXPECT_EQ(p->r + p->g + p->b, 3);
    }
}

TEST(libs_gfx_HParticle, BoundsKillAtTheirFarEdgesOnly) {
    struct Case {
        rt::Float x, y;
        bool dies;
    };
    const Case cases[] = {{0, 0, false}, {10, 5, true}, {-0.5, 5, true}, {9.99, 9.99, false}, {5, 10, true}};
    for (const Case& c : cases) {
        HParticle* p = live();
        p->bounds = new g2d::col::Bounds();
        p->bounds->xMin = p->bounds->yMin = 0;
        p->bounds->xMax = p->bounds->yMax = 10;
        p->setPosition(c.x, c.y);
        int updates = 0;
        p->onUpdate = [&](HParticle*) { updates++; };
        p->updatePart(1);
        EXPECT_EQ(p->killed, c.dies) << c.x << "," << c.y;
        EXPECT_EQ(updates, c.dies ? 0 : 1) << "onUpdate only for a particle that lives on";
    }
}

TEST(libs_gfx_HParticle, KillRunsOnKillOnceAndLeavesTheParticleInvisibleInItsBatch) {
    auto* sb = new g2d::SpriteBatch();
    HParticle* p = live();
    p->reset(sb, nullptr);
    int kills = 0;
    p->onKill = [&] { kills++; };
    p->kill();
    p->kill();
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(p->killed);
    EXPECT_FALSE(p->visible);
    EXPECT_EQ(p->a, 0);
    EXPECT_EQ(p->batch, sb);
    EXPECT_FALSE(p->onKill);
    p->updatePart(1);
    EXPECT_FALSE(p->visible) << "a killed particle stays hidden";

    // A callback that kills the particle itself: the state change happens once.
    HParticle* q = live();
    q->onKill = [&] {
        kills++;
        q->kill();
    };
    q->kill();
    EXPECT_EQ(kills, 2);
    EXPECT_TRUE(q->killed);
}

TEST(libs_gfx_HParticle, MovingHelpersPointTheVelocity) {
    HParticle* p = live();
    p->setPosition(10, 10);
    p->moveTo(10, 20, 2);
    EXPECT_NEAR(p->dx, 0, 1e-12);
    EXPECT_NEAR(p->dy, 2, 1e-12);
    EXPECT_NEAR(p->getMoveAng(), M_PI / 2, 1e-12);
    p->moveAwayFrom(13, 14, 5);
    EXPECT_NEAR(p->dx, -3, 1e-12);
    EXPECT_NEAR(p->dy, -4, 1e-12);
    EXPECT_NEAR(p->getSpeed(), 5, 1e-12);
    p->moveAng(M_PI, 1);
    EXPECT_NEAR(p->dx, -1, 1e-12);
}

TEST(libs_gfx_HParticle, LifePropertiesConvertAtTheParticlesRate) {
    HParticle* p = live(60);
    EXPECT_EQ(p->rLifeF, 60);
    p->set_lifeS(0.5);
    EXPECT_EQ(p->maxLifeF, 30);
    for (int i = 0; i < 6; i++) p->updatePart(1);
    EXPECT_NEAR(p->get_remainingLifeS(), 0.4, 1e-12);
    EXPECT_NEAR(p->get_curLifeRatio(), 0.2, 1e-12);
    p->set_delayF(-3);
    EXPECT_EQ(p->delayF, 0);
    EXPECT_TRUE(p->visible);
    p->kill();
    p->set_delayF(0);
    EXPECT_FALSE(p->visible) << "a killed particle does not show again";
    EXPECT_EQ(live()->toString(), rt::String(u"HPart@0,0 (lifeS=1)"));
}

TEST(libs_gfx_HParticle, RandomDrawsStayInTheirRanges) {
    rt::Random::seed(3);
    bool sawNeg = false, sawPos = false;
    for (int i = 0; i < 500; i++) {
        rt::Float f = HParticle::rnd(2, 4);
        ASSERT_TRUE(f >= 2 && f < 4);
        rt::Float s = HParticle::rnd(2, 4, true);
        ASSERT_TRUE(std::abs(s) >= 2 && std::abs(s) < 4);
        rt::Int n = HParticle::irnd(-2, 3);
        ASSERT_TRUE(n >= -2 && n <= 3);
        rt::Int sg = HParticle::sign();
        ASSERT_TRUE(sg == 1 || sg == -1);
        (sg > 0 ? sawPos : sawNeg) = true;
        rt::Float rf = HParticle::randFloat(0.5);
        ASSERT_TRUE(rf >= 0 && rf < 0.5);
        ASSERT_EQ(rf, std::round(rf * 10000) / 10000);
    }
    EXPECT_TRUE(sawNeg && sawPos);
    EXPECT_EQ(HParticle::irnd(5, 1), 5) << "max below min gives min";
    EXPECT_EQ(HParticle::irnd(4, 4), 4);
    EXPECT_EQ(HParticle::randFloat(0.00009), 0);
    EXPECT_EQ(HParticle::optimPow(0.5, 1), 0.5);
    EXPECT_EQ(HParticle::optimPow(0, 3), 0);
    EXPECT_EQ(HParticle::optimPow(1, 0.3), 1);
    EXPECT_EQ(HParticle::optimPow(0.9, 2), std::pow(0.9, 2));
}

TEST(libs_gfx_HParticle, FlickerStaysBetweenZeroAndTheCeiling) {
    rt::Random::seed(11);
    HParticle* p = live();
    p->set_lifeS(100);
    p->alphaFlicker = 0.4;
    p->maxAlpha = 0.8;
    bool moved = false;
    for (int i = 0; i < 200; i++) {
        rt::Float before = p->a;
        p->updatePart(1);
        ASSERT_TRUE(p->a >= 0 && p->a <= 0.8) << p->a;
        moved |= p->a != before;
    }
    EXPECT_TRUE(moved);
}

TEST(libs_gfx_HParticle, CloneCopiesTheParticlesOwnState) {
    auto* sb = new g2d::SpriteBatch();
    HParticle* p = live();
    p->reset(sb, particletest::tile(8, 0, 6, 6), 3, 4);
    p->dx = 2;
    p->groupId = u"sparks";
    p->bounds = new g2d::col::Bounds();
    p->bounds->xMax = 50;
    p->data3 = 1.5;
    p->colorize(0x102030);
    HParticle* c = p->clone();
    EXPECT_EQ(c->x, 3);
    EXPECT_EQ(c->dx, 2);
    EXPECT_EQ(c->groupId, rt::String(u"sparks"));
    EXPECT_EQ(c->data3, 1.5);
    EXPECT_EQ(c->r, p->r);
    EXPECT_EQ(c->bounds->xMax, 50);
    EXPECT_NE(c->bounds, p->bounds);
    EXPECT_NE(c->t, p->t);
    EXPECT_EQ(c->t->x, 8);
    EXPECT_EQ(c->t->innerTex, p->t->innerTex);
    EXPECT_EQ(c->batch, nullptr) << "a copy is in no batch";
    EXPECT_EQ(c->pool, nullptr);
    EXPECT_EQ(c->poolNode->p, c);
    c->updatePart(1);
    EXPECT_EQ(p->x, 3) << "stepping the copy leaves the original";
    EXPECT_EQ(c->x, 5);
    c->kill();
    EXPECT_FALSE(p->killed);
}

namespace {

// A library with a 4-entry play order over frames of different sizes on page 0, and a group of
// two frames of which the second lies on page 1.
SpriteLib* animLib() {
    auto* pages = rt::Array<g2d::Tile*>::of(
        {g2d::Tile::fromTexture(slibtest::texture(64, 16)), g2d::Tile::fromTexture(slibtest::texture(32, 32))});
    pages->get(0)->innerTex->setName(u"first");
    pages->get(1)->innerTex->setName(u"second");
    auto* l = new SpriteLib(pages, new rt::Array<g2d::Tile*>(2));
    for (rt::Int i = 0; i < 4; i++) l->sliceCustom(u"spin", 0, i, i * 10, 0, 2 + 2 * i, 4, 0, 0, 2 + 2 * i, 4);
    l->__defineAnim(u"spin", rt::Array<rt::Int>::of({0, 1, 2, 3}));
    l->sliceCustom(u"hop", 0, 0, 0, 8, 4, 4, 0, 0, 4, 4);
    l->sliceCustom(u"hop", 1, 1, 0, 0, 6, 6, -1, -1, 8, 8);
    l->__defineAnim(u"hop", rt::Array<rt::Int>::of({0, 1}));
    return l;
}

}  // namespace

TEST(libs_gfx_HParticle, ALoopingAnimationWrapsItsCursor) {
    SpriteLib* l = animLib();
    HParticle* p = live();
    p->set_lifeS(100);
    p->playAnimLoop(l, u"spin", 1.5);
    EXPECT_EQ(p->t->width, 2) << "the first frame is shown at once";
    EXPECT_EQ(p->t->dx, -1);
    const rt::Float cursors[] = {1.5, 3, 0.5, 2};
    const rt::Int widths[] = {2, 4, 8, 2};  // the frame shown in each step, before the cursor moves
    for (int i = 0; i < 4; i++) {
        p->updatePart(1);
        EXPECT_EQ(p->animCursor, cursors[i]) << "step " << i;
        EXPECT_EQ(p->t->width, widths[i]) << "step " << i;
    }
    EXPECT_FALSE(p->killed);
    EXPECT_EQ(p->t->dx, -1) << "pivot at the middle of the untrimmed frame";
}

TEST(libs_gfx_HParticle, AnimationsEndByKillingOrStopping) {
    SpriteLib* l = animLib();
    HParticle* p = live();
    p->set_lifeS(100);
    p->playAnimAndKill(l, u"spin", 1);
    for (int i = 0; i < 3; i++) p->updatePart(1);
    EXPECT_FALSE(p->killed);
    p->updatePart(1);
    EXPECT_TRUE(p->killed) << "the end of the play order kills";
    EXPECT_TRUE(p->animId.isNull());
    EXPECT_EQ(p->animCursor, 0);

    HParticle* q = live();
    q->set_lifeS(100);
    q->setCenterRatio(0, 0);
    q->playAnimAndStop(l, u"spin", 2);
    q->updatePart(1);
    q->updatePart(1);
    EXPECT_FALSE(q->killed);
    EXPECT_TRUE(q->animId.isNull()) << "stopped";
    EXPECT_EQ(q->t->width, 6) << "the last frame shown stays";
    q->updatePart(1);
    EXPECT_EQ(q->t->width, 6);
    EXPECT_EQ(q->t->dx, 0) << "pivot ratios of setCenterRatio";
}

TEST(libs_gfx_HParticle, AnimationDurationsCountTheGroupsFramesAtThirtyPerSecond) {
    SpriteLib* l = animLib();
    HParticle* p = live(60);
    EXPECT_EQ(p->setAnimDuration(2), p) << "nothing without an animation";
    EXPECT_EQ(p->animSpd, 1);
    p->playAnimLoop(l, u"spin");
    p->setAnimDuration(0.5);
    EXPECT_NEAR(p->animSpd, 4 / 15.0, 1e-12);
    p->animId = u"nope";
    EXPECT_EQ(slibtest::message([&] { p->setAnimDuration(1); }), "Unknown group nope");
    EXPECT_EQ(slibtest::message([&] { live()->playAnimLoop(l, u"ghost"); }), "Unknown group ghost");
}

TEST(libs_gfx_HParticle, AFrameOnAnotherPageMovesTheParticleToThatPagesBatch) {
    SpriteLib* l = animLib();
    auto* group = new libs::gfx::SpriteBatchGroup(rt::Array<SpriteLib*>::of({l}));
    libs::gfx::slib::HSpriteBatch* first = group->getObjectFromTile(l->pages->get(0));
    libs::gfx::slib::HSpriteBatch* second = group->getObjectFromTile(l->pages->get(1));
    HParticle* p = live();
    p->set_lifeS(100);
    p->reset(first, l->getTile(u"hop", 0));
    p->setBatchGroup(group);
    p->playAnimLoop(l, u"hop");
    EXPECT_EQ(p->batch, first);
    p->updatePart(1);
    p->updatePart(1);  // shows frame 1
    EXPECT_EQ(p->batch, second);
    EXPECT_EQ(second->first, p);
    EXPECT_EQ(first->first, nullptr);
    EXPECT_EQ(p->t->innerTex, l->pages->get(1)->innerTex);
    EXPECT_EQ(p->t->u2, 6 / 32.0) << "coordinates on the new page";
    EXPECT_EQ(p->t->dx, -3) << "-(0.5 x 8 - 1)";
    p->updatePart(1);
    EXPECT_EQ(p->batch, first) << "and back";

    // Without a batch group the particle keeps its batch and texture.
    HParticle* q = live();
    q->set_lifeS(100);
    q->reset(first, l->getTile(u"hop", 0));
    q->playAnimLoop(l, u"hop");
    q->updatePart(1);
    q->updatePart(1);
    EXPECT_EQ(q->batch, first);
    EXPECT_EQ(q->t->innerTex, l->pages->get(0)->innerTex);
}
