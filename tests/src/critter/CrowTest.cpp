#include "critter/Crow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "libs/Cooldown.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "src/critter/CritterFixture.h"

namespace {

// 40 x 14 cells: a floor on row 13 and a ledge on row 10 (columns 10-19) whose walk row is 9.
class CrowTest : public fixture::CritterLevel {
protected:
    void SetUp() override {
        CritterLevel::SetUp();
        makeLevel(40, 14, 480, 216, 1200);
        wall(10, 10, 19, 10);
        wall(0, 13, 39, 13);
    }
    critter::Crow* crow(rt::Int cx, rt::Int cy) {
        auto* c = new critter::Crow(level, cx, cy);
        c->inactiveFixedUpdate();
        return c;
    }
};

}  // namespace

TEST_F(CrowTest, LandsOnSolidGroundOnlyWhenComingDownOntoIt) {
    critter::Crow* c = crow(5, 12);
    struct Case {
        rt::Int cy;
        rt::Float yr, dy;
        bool lands;
    };
    for (Case k : {Case{12, 1.1, 0.2, true}, Case{12, 1.0, 0.0, true}, Case{12, 1.1, -0.1, false},
                   Case{12, 0.9, 0.2, false}, Case{11, 1.1, 0.2, false}}) {
        c->cy = k.cy;
        c->yr = k.yr;
        c->dy = k.dy;
        c->onStepY();
        EXPECT_EQ(c->yr == 1 && c->dy == 0, k.lands) << k.cy << " " << k.yr << " " << k.dy;
    }
    // Dropped from high up, it falls onto the floor and never through it.
    c->cy = 1;
    c->yr = 1;
    c->dy = 0;
    bool landed = false;
    for (int i = 0; i < 150; i++) {
        c->fixedUpdate();
        ASSERT_LE(c->cy, 12);
        if (c->cy == 12 && c->isOnGround()) landed = true;
    }
    EXPECT_TRUE(landed);
}

TEST_F(CrowTest, ANearMemberScaresItUpAndAwayWhereItShrinksAndFades) {
    critter::Crow* c = crow(15, 9);  // on the ledge
    critter::Crow* calm = crow(36, 12);
    Entity* invisible = hero(12, 9);
    invisible->ignoreDetection = true;
    frames(20);
    EXPECT_FALSE(c->fleeing) << "a member that cannot be detected is ignored";
    hero(18, 9);
    frames(40);
    ASSERT_TRUE(c->fleeing);
    EXPECT_FALSE(calm->fleeing);
    EXPECT_EQ(c->onScreenPersistenceS, 1);
    // It climbs away and never lands.
    rt::Float y0 = c->cy + c->yr;
    rt::Float scale = c->scale;
    frames(20);
    EXPECT_LT(c->cy + c->yr, y0);
    EXPECT_LT(c->scale, scale);
    EXPECT_LT(c->spr->a, 1);
    EXPECT_NEAR(c->spr->rotation, c->dir > 0 ? -0.4 : 0.4, 0.01);
    // Off the view it stays awake one second, then is sent home.
    c->tang = 0;      // level flight, so that it stays inside the map meanwhile
    view(480, 2000);  // the view goes far below
    frames(50);
    EXPECT_TRUE(c->active);
    frames(20);
    EXPECT_FALSE(c->active);
    EXPECT_EQ(c->cx, 15);
    EXPECT_EQ(c->cy, 9);
}

TEST_F(CrowTest, FleesTowardTheSideOfTheGivenDirection) {
    struct Case {
        rt::Int direction;
        rt::Int facing;
        rt::Int dirAfter;
    };
    for (Case k : {Case{5, -1, 1}, Case{-2, 1, -1}, Case{0, -1, -1}, Case{0, 1, 1}}) {
        critter::Crow* c = crow(5, 12);
        c->dir = k.facing;
        c->flee(k.direction);
        EXPECT_EQ(c->dir, k.dirAfter);
        // Climbing: up and right when facing right, up and left when facing left.
        if (k.dirAfter > 0) {
            EXPECT_GE(c->tang, -1.2);
            EXPECT_LE(c->tang, -0.15);
        } else {
            EXPECT_GE(c->tang, 0.15 - 3.14);
            EXPECT_LE(c->tang, 1.2 - 3.14);
        }
        EXPECT_GE(c->yr, 0.7);
        EXPECT_LT(c->yr, 0.8);
        c->dispose();
    }
    // A fixed crow never leaves, walks or falls.
    critter::Crow* f = crow(5, 5);
    f->fixed = true;
    f->flee(1);
    EXPECT_FALSE(f->fleeing);
    hero(6, 5);
    frames(60);
    EXPECT_FALSE(f->fleeing);
    EXPECT_EQ(f->cy, 5);
    EXPECT_EQ(f->dy, 0);
}

TEST_F(CrowTest, TurnsBeforeTheEndOfItsPlatform) {
    critter::Crow* c = crow(18, 9);
    c->fixedUpdate();
    ASSERT_NE(c->pf, nullptr);
    c->dir = 1;
    c->cd->unset(Critter::CD_REST);
    c->cd->setS(Critter::CD_TURN, 5);
    c->fixedUpdate();
    EXPECT_EQ(c->dir, -1);
    // The series starts again: 1 to 4 hops after a rest.
    EXPECT_GE(c->jumps, 1);
    EXPECT_LE(c->jumps, 4);
    EXPECT_TRUE(c->cd->has(Critter::CD_REST));
    EXPECT_GE(c->cd->getF(Critter::CD_TURN), 3 * 60);
    EXPECT_LE(c->cd->getF(Critter::CD_TURN), 8 * 60);
    // Hopping along, it stays on the ledge.
    rt::Int minX = c->cx, maxX = c->cx;
    for (int i = 0; i < 600; i++) {
        frames(2);
        ASSERT_GE(c->cx, 10);
        ASSERT_LE(c->cx, 19);
        ASSERT_LE(c->cy, 9);
        minX = std::min(minX, c->cx);
        maxX = std::max(maxX, c->cx);
    }
    EXPECT_GT(maxX - minX, 2) << "it does hop about";
}

TEST_F(CrowTest, OnlyTheFirstOfTwoCrowsScaredTogetherIsHeard) {
    critter::Crow* a = crow(5, 12);
    critter::Crow* b = crow(30, 12);
    critter::Crow* c = crow(32, 12);
    a->flee(1);
    EXPECT_NE(a->sndSpace, nullptr);
    frames(18);  // 0.3 s
    b->flee(1);
    EXPECT_EQ(b->sndSpace, nullptr);
    frames(22);  // 0.66 s after the first
    c->flee(-1);
    EXPECT_NE(c->sndSpace, nullptr);
}
