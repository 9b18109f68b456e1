// Touches and pushes between entities at the start of each fixed step: who meets whom by layer
// and buffer order, the push and its weight ratio, rectangle hitboxes, who takes no part, and
// the buffer's capacity.
#include <gtest/gtest.h>

#include "CollisionLayersData.h"
#include "Entity.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "src/pr/StepLevelFixture.h"
#include "tool/Cooldown.h"

namespace {

// A still entity that records what touched it; its weight factor and updatability are set by
// the test.
class Body : public Entity {
public:
    static Body* create(pr::Level* level, rt::Int cx, rt::Int cy, double xr = 0.5) {
        auto* b = static_cast<Body*>((new Body())->construct(level, cx, cy));
        b->hasGravity = false;
        b->setPosCase(cx, cy, xr, 1.0);
        b->touched = new rt::Array<Entity*>();
        return b;
    }
    void onTouch(Entity* e) override { touched->push(e); }
    bool canUpdate() override { return updatable && Entity::canUpdate(); }
    double getAdjustedWeightFactor(Entity*) override { return weightFactor; }
    rt::Array<Entity*>* touched = nullptr;
    bool updatable = true;
    double weightFactor = 1;
};

class pr_LevelTouches : public testing::Test {
protected:
    void SetUp() override {
        level = fixture::stepLevelOf(fixture::stepMapOf({"..............", "..............", "##############"}));
        pr::Game::ME = new pr::Game();
        pr::Game::ME->curLevel = level;
    }
    void TearDown() override {
        level->disposeImmediately();
        pr::Game::ME = nullptr;
    }
    bool pushedBy(Body* s, Body* p) { return s->cd->has(pr::Level::pushedByKey(p)); }
    // Two bodies on one point, alone in the level: the earlier one first.
    std::pair<Body*, Body*> freshPair() {
        level->entities->clear();
        Body* p = Body::create(level, 3, 1);
        return {p, Body::create(level, 3, 1)};
    }
    pr::Level* level = nullptr;
};

}  // namespace

TEST_F(pr_LevelTouches, OnlyTheLaterEntitysMaskDecidesWhetherAPairMeets) {
    struct Case {
        rt::Int earlier, later;
        bool meet;
    };
    const Case cases[] = {
        {4, 0x40000000, true},           // an interactive first meets a plain entity
        {0x40000000, 4, false},          // the other order: the interactive's mask has no default layer
        {8, 0x40000000, true},           // a trap first
        {0x40000000, 8, false},
        {16, 1, true},                   // a hidden trigger meets the hero
        {1, 16, true},
        {16, 2, false},                  // and nothing else
        {2, 16, false},
        {0, 1, false},                   // layer 0 meets nothing, and nothing meets it
        {1, 0, false},
        {2, 32, true},                   // mob and barrel
        {0x40000000, 0x40000000, true},
    };
    for (const Case& c : cases) {
        auto [p, s] = freshPair();
        p->colLayer = c.earlier;
        s->colLayer = c.later;
        level->resolveCircularCollisions();
        EXPECT_EQ(p->touched->length() == 1 && s->touched->length() == 1, c.meet)
            << std::hex << c.earlier << " then " << c.later;
    }
}

TEST_F(pr_LevelTouches, TheLaterCircleIsPushedAwayFromTheEarlierOne) {
    // Two circles on the same point: atan2(0, 0) is 0, so the push goes towards increasing x.
    Body* p = Body::create(level, 3, 1);
    Body* s = Body::create(level, 3, 1);
    level->resolveCircularCollisions();
    double r = p->radius + s->radius;
    EXPECT_DOUBLE_EQ(s->dx, p->circularRepel * r / 24);
    EXPECT_EQ(p->dx, 0) << "the earlier one is never moved";
    EXPECT_TRUE(pushedBy(s, p));
    EXPECT_FALSE(pushedBy(p, s));
    EXPECT_TRUE(level->currentCollisionData.hasCollision);

    // S left of P: pushed to the left, by the overlap.
    level->entities->clear();
    p = Body::create(level, 3, 1, 0.5);
    s = Body::create(level, 3, 1, 0.25);
    level->resolveCircularCollisions();
    EXPECT_NEAR(s->dx, -p->circularRepel * (r - 6) / 24, 1e-12);
}

TEST_F(pr_LevelTouches, CirclesThatJustMeetTouchWithoutAPush) {
    Body* p = Body::create(level, 3, 1, 0.5);
    Body* s = Body::create(level, 4, 1, 0.5);  // 24 pixels apart, exactly the two radii
    p->radius = 12;
    s->radius = 12;
    level->resolveCircularCollisions();
    EXPECT_EQ(s->touched->length(), 1);
    EXPECT_EQ(p->touched->length(), 1);
    EXPECT_NEAR(s->dx, 0, 1e-12);

    s->setPosCase(4, 1, 0.51, 1.0);
    s->touched->clear();
    level->resolveCircularCollisions();
    EXPECT_EQ(s->touched->length(), 0);
    EXPECT_FALSE(level->currentCollisionData.hasCollision);
}

TEST_F(pr_LevelTouches, TheWeightRatioScalesThePush) {
    struct Case {
        double pWeight, sWeight, sFactor, share;
    };
    const Case cases[] = {
        {0.1, 1, 1, 0},      // 0.1: too light to push, though S is still marked
        {0.2, 1, 1, 0},      // 0.2 is still too light
        {0.5, 1, 1, 0.5},    // in between: used as it is
        {0.8, 1, 1, 1},      // 0.8 and above: the whole push
        {5, 1, 1, 1},
        {1, 1, 0, 1},        // S's factor 0: infinite ratio, the whole push
    };
    for (const Case& c : cases) {
        auto [p, s] = freshPair();
        p->baseWeight = c.pWeight;
        s->baseWeight = c.sWeight;
        s->weightFactor = c.sFactor;
        level->resolveCircularCollisions();
        double full = p->circularRepel * (p->radius + s->radius) / 24;
        EXPECT_NEAR(s->dx, full * c.share, 1e-12) << c.pWeight << " on " << c.sWeight;
        EXPECT_TRUE(pushedBy(s, p));
        EXPECT_EQ(s->touched->length(), 1);
    }
    // 0 / 0 is not a number: no push.
    auto [p, s] = freshPair();
    p->weightFactor = 0;
    s->weightFactor = 0;
    level->resolveCircularCollisions();
    EXPECT_EQ(s->dx, 0);
}

TEST_F(pr_LevelTouches, ARectangleHitboxIsTouchedButNeverPushes) {
    Body* p = Body::create(level, 3, 1, 0.5);
    Body* s = Body::create(level, 4, 1, 0.5);  // a cell away: the circles do not meet
    p->useRectHitbox = true;
    p->radius = 30;  // the rectangle reaches the other's centre
    level->resolveCircularCollisions();
    EXPECT_EQ(p->touched->length(), 1);
    EXPECT_EQ(s->touched->length(), 1);
    EXPECT_EQ(s->dx, 0);
    EXPECT_FALSE(pushedBy(s, p));
    EXPECT_EQ(level->currentCollisionData.combinedRadius, 1);

    // The later one's rectangle counts too, and a pushing circle and a rectangle still do not push.
    p->useRectHitbox = false;
    p->radius = 9.6;
    s->useRectHitbox = true;
    s->radius = 30;
    p->touched->clear();
    level->resolveCircularCollisions();
    EXPECT_EQ(p->touched->length(), 1);
    EXPECT_EQ(s->dx, 0);
}

TEST_F(pr_LevelTouches, LeftOutEntitiesAreNeitherTouchedNorPushed) {
    for (rt::Int which = 0; which < 4; which++) {
        auto [p, s] = freshPair();
        if (which == 0) s->destroyed = true;
        if (which == 1) s->hasEntityTouchChecks = false;
        if (which == 2) s->updatable = false;
        if (which == 3) s->cd->setS(Entity::CD_CIRC_COLL_IGNORE, 1);  // touched, not pushed
        level->resolveCircularCollisions();
        EXPECT_EQ(p->touched->length(), which == 3 ? 1 : 0) << which;
        EXPECT_EQ(s->dx, 0) << which;
    }
}

TEST_F(pr_LevelTouches, TheBufferHoldsAtMost1024Candidates) {
    for (rt::Int n : {1024, 1025, 1100}) {
        level->entities->clear();
        level->listCurrentQuadElements->clear();
        for (rt::Int i = 0; i < n; i++) {
            Body* b = Body::create(level, 1 + i % 12, 0);
            b->colLayer = 0;  // no pair work: only the gathering is looked at
        }
        level->resolveCircularCollisions();
        EXPECT_EQ(level->currentCirColEntitiesCount, 1024) << n;
        EXPECT_EQ((*level->cirColEntitiesBuffer)[1023], (*level->entities)[1023]);
    }
    // The quad-tree entities in view follow the plain ones.
    level->entities->clear();
    Body* a = Body::create(level, 3, 1);
    Body* q = Body::create(level, 3, 1);
    level->entities->remove(q);
    level->listCurrentQuadElements->push(q);
    level->resolveCircularCollisions();
    EXPECT_EQ(level->currentCirColEntitiesCount, 2);
    EXPECT_EQ((*level->cirColEntitiesBuffer)[1], q);
    EXPECT_TRUE(pushedBy(q, a));
}

TEST_F(pr_LevelTouches, EachFixedStepResolvesTouchesBeforeTheEntitiesMove) {
    Body* p = Body::create(level, 3, 1);
    Body* s = Body::create(level, 3, 1);
    level->fixedStep();
    EXPECT_EQ(p->touched->length(), 1);
    EXPECT_GT(s->cx + s->xr, 3.5) << "the push moved it in the same step";
}
