// Placement, knock-back, teleporting, facing, sight and the out-of-game state of an entity.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Entity.h"
#include "level/LevelMap.h"
#include "pr/Level.h"
#include "src/pr/StepLevelFixture.h"

namespace {

pr::Level* level() {
    return fixture::stepLevelOf(fixture::stepMapOf({
        "##########",
        "#........#",
        "#....#...#",
        "#........#",
        "##########",
    }));
}

TEST(EntityPlacement, PlacingOnACellPicksARandomSpotNearItsMiddle) {
    pr::Level* l = level();
    for (int i = 0; i < 20; i++) {
        Entity* e = Entity::create(l, 1, 1);
        e->setPosCase(5, 7);
        EXPECT_EQ(e->cx, 5);
        EXPECT_EQ(e->cy, 7);
        EXPECT_GE(e->xr, 0.3);
        EXPECT_LT(e->xr, 0.7);
        EXPECT_EQ(e->yr, 1);
        EXPECT_DOUBLE_EQ(e->lastSprY, 8 * 24);
    }
}

TEST(EntityPlacement, PixelPositionsTruncateTowardZero) {
    Entity* e = Entity::create(level(), 1, 1);
    e->setPosPixel(-12, 48);
    EXPECT_EQ(e->cx, 0);
    EXPECT_DOUBLE_EQ(e->xr, -0.5);
    EXPECT_EQ(e->cy, 2);
    EXPECT_DOUBLE_EQ(e->yr, 0);
    // A NaN or huge pixel goes through the guarded conversion: a defined cell, finite ratios.
    e->setPosPixel(std::numeric_limits<double>::quiet_NaN(), 1e300);
    EXPECT_EQ(e->cx, 0);
    EXPECT_EQ(e->cy, 2147483647);
    EXPECT_TRUE(std::isfinite(e->xr));
    EXPECT_TRUE(std::isfinite(e->yr));
}

TEST(EntityPlacement, BumpsAreResisted) {
    struct Case {
        double resist;
        bool reduceOnce;
        bool rooted;
        double bdx;
        double bdy;
    };
    for (Case c : {Case{0.4, false, false, 0.6, -0.3}, Case{0.4, true, false, 0.9, -0.45},
                   Case{1.5, false, false, 0, 0}, Case{-1, false, false, 1, -0.5}, Case{0, false, true, 0.1, -0.05}}) {
        Entity* e = Entity::create(level(), 1, 1);
        e->bumpResistance = c.resist;
        if (c.reduceOnce) e->setAffectS(Affect::ReduceBumpResistanceOnce, 1);
        if (c.rooted) e->setAffectS(Affect::Root, 1);
        e->bump(1, -0.5);
        EXPECT_NEAR(e->bdx, c.bdx, 1e-12) << c.resist;
        EXPECT_NEAR(e->bdy, c.bdy, 1e-12) << c.resist;
        EXPECT_FALSE(e->hasAffect(Affect::ReduceBumpResistanceOnce));
    }
    Entity* e = Entity::create(level(), 1, 1);
    e->setAffectS(Affect::IgnoreBumps, 1);
    e->bump(1, 1);
    EXPECT_EQ(e->bdx, 0);
    // A dead entity does not use up its reduced resistance.
    Entity* dead = Entity::create(level(), 1, 1);
    dead->setAffectS(Affect::ReduceBumpResistanceOnce, 1);
    dead->life = 0;
    dead->bump(1, 1);
    EXPECT_TRUE(dead->hasAffect(Affect::ReduceBumpResistanceOnce));
}

TEST(EntityPlacement, SafeTeleportStopsBeforeWallsUnlessSkippingThem) {
    for (bool skip : {false, true}) {
        Entity* e = Entity::create(level(), 1, 2);
        bool ok = e->safeTpTo(8, 2, 0.5, 1, skip);
        EXPECT_EQ(ok, skip);
        EXPECT_EQ(e->cx, skip ? 8 : 4);
        EXPECT_EQ(e->cy, 2);
    }
}

TEST(EntityPlacement, FacingAndLookingAt) {
    pr::Level* l = level();
    Entity* a = Entity::create(l, 2, 1);
    Entity* b = Entity::create(l, 6, 1);
    a->setPosCase(2, 1, 0.5, 1);
    b->setPosCase(6, 1, 0.5, 1);
    a->set_dir(-1);
    EXPECT_FALSE(a->isFacing(b));
    EXPECT_TRUE(a->isFacing(nullptr));
    a->lookAt(b);
    EXPECT_EQ(a->dir, 1);
    EXPECT_TRUE(a->isFacing(b));
    b->set_dir(1);
    EXPECT_TRUE(a->isBehind(b));
    a->dir = -3;
    a->lookAt(nullptr);
    EXPECT_EQ(a->dir, -1);
}

TEST(EntityPlacement, SightFollowsTheGrid) {
    pr::Level* l = level();
    Entity* e = Entity::create(l, 2, 2);
    EXPECT_FALSE(e->sightCheckCase(8, 2));  // the wall at (5, 2)
    e->setPosCase(2, 1, 0.5, 1);
    EXPECT_TRUE(e->sightCheckCase(8, 1));
    e->setPosCase(5, 2, 0.5, 1);
    EXPECT_FALSE(e->sightCheckCase(6, 2));  // from inside a wall
    e->setPosCase(2, 3, 0.5, 1);
    EXPECT_FALSE(e->sightCheckCase(2, 6));  // outside the map
}

TEST(EntityPlacement, DistancesToGroundAndCeiling) {
    pr::Level* l = level();
    Entity* e = Entity::create(l, 2, 1);
    e->setPosCase(2, 1, 0.5, 0.5);
    EXPECT_DOUBLE_EQ(e->distToGroundCase(), 2.5);
    EXPECT_DOUBLE_EQ(e->distToCeilCase(), 0.5);
    e->setAffectS(Affect::Frost, 1);
    EXPECT_TRUE(e->moveBlocked());
}

TEST(EntityPlacement, WithoutARunningGameAnEntityIsOutOfTheGame) {
    Entity* e = Entity::create(level(), 2, 1);
    e->init();
    EXPECT_FALSE(e->_isOnScreen());
    EXPECT_TRUE(e->_isOutOfGame());
    e->overrideOnScreenPadding(20);
    EXPECT_EQ(e->onScreenPadding, 20);
    e->overrideOnScreenPadding();
    EXPECT_EQ(e->onScreenPadding, 100);
}

TEST(EntityPlacement, CullingADisposedEntityChangesNothing) {
    pr::Level* l = level();
    Entity* e = Entity::create(l, 2, 1);
    e->init();
    e->isOutOfGame = false;
    e->lastOutOfGame = false;
    e->destroy();
    l->runEntitiesGC();
    // The level may still hold it in its quad-tree list for the rest of the frame.
    e->updateCulling();
    e->onOutOfGameChange();
    EXPECT_FALSE(e->isOutOfGame);
    EXPECT_FALSE(e->lastOutOfGame);
}

TEST(EntityPlacement, LeavingTheMapDestroys) {
    pr::Level* l = level();
    Entity* e = Entity::create(l, 2, 1);
    e->onLeaveMap();
    EXPECT_TRUE(e->destroyed);
}

}  // namespace
