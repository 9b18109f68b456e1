#include "critter/Rat.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "libs/Cooldown.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "src/critter/CritterFixture.h"
#include "tool/CPoint.h"

namespace {

// 40 x 10 cells: a floor on row 9 with a hole through it at columns 30-31, a ledge on row 6
// (columns 10-19) whose walk row is 5.
class RatTest : public fixture::CritterLevel {
protected:
    void SetUp() override {
        CritterLevel::SetUp();
        makeLevel(40, 10, 480, 120, 1200);
        wall(10, 6, 19, 6);
        wall(0, 9, 29, 9);
        wall(32, 9, 39, 9);
    }
    critter::Rat* rat(rt::Int cx, rt::Int cy) {
        auto* r = new critter::Rat(level, cx, cy);
        r->inactiveFixedUpdate();
        return r;
    }
};

}  // namespace

TEST_F(RatTest, SettlesOnTheGroundBelowWhichBecomesItsHome) {
    struct Case {
        rt::Int cx, cy;
        rt::Int settlesAt;
    };
    // Over the ledge, over the floor, over the hole (the map's bottom counts as ground), and
    // already standing.
    for (Case k : {Case{15, 2, 5}, Case{25, 2, 8}, Case{30, 2, 9}, Case{15, 5, 5}}) {
        critter::Rat* r = rat(k.cx, k.cy);
        r->fixedUpdate();
        EXPECT_EQ(r->cy, k.settlesAt) << k.cx << "," << k.cy;
        EXPECT_EQ(r->origin->cy, k.settlesAt) << "home";
        EXPECT_EQ(r->level, level);
        r->dispose();
    }
    // With no ground at all it goes away for good: outside the map's columns, or in its
    // last row with nothing below.
    struct Gone {
        rt::Int cx, cy;
    };
    for (Gone k : {Gone{-1, 5}, Gone{40, 5}, Gone{30, 9}}) {
        critter::Rat* r = rat(k.cx, k.cy);
        r->yr = 0.5;  // not standing
        r->fixedUpdate();
        EXPECT_EQ(r->level, nullptr) << k.cx << "," << k.cy;
    }
    EXPECT_TRUE(level->critters->isEmpty());
}

TEST_F(RatTest, RunsAwayFromANearMember) {
    Entity* e = hero(24, 8);
    critter::Rat* r = rat(25, 8);
    r->fixedUpdate();
    EXPECT_EQ(r->foe, e);
    EXPECT_EQ(r->dir, 1);
    EXPECT_TRUE(r->cd->has(Critter::CD_RUN));
    EXPECT_TRUE(r->cd->has(Critter::CD_FLEE_RUN));
    EXPECT_GE(r->spd, 1);
    EXPECT_LT(r->spd, 1.2);
    rt::Float x = r->cx + r->xr;
    frames(10);
    EXPECT_EQ(r->dir, 1) << "no random turn back toward it";
    EXPECT_GT(r->cx + r->xr, x + 0.2);
    // While it moves it bobs up a pixel or two.
    EXPECT_NE(r->dx, 0);
    EXPECT_LE(r->spr->y, r->pixelY() - 1);
    EXPECT_GE(r->spr->y, r->pixelY() - 2);
}

TEST_F(RatTest, AFleeingRatTurnsBeforeTheEndOfItsPlatform) {
    hero(16, 5);
    critter::Rat* r = rat(18, 5);
    r->fixedUpdate();
    ASSERT_NE(r->pf, nullptr);
    // Scared toward the near end: the flight lasts 1.5 s and it turns back at once.
    EXPECT_EQ(r->dir, -1);
    EXPECT_GE(r->cd->getF(Critter::CD_FLEE_RUN), 1.5 * 60 - 2);
    for (int i = 0; i < 120; i++) {
        frames(2);
        ASSERT_GE(r->cx, 10);
        ASSERT_LE(r->cx, 19);
        ASSERT_EQ(r->cy, 5);
    }
}

TEST_F(RatTest, WandersAlongItsPlatformAndStopsAtItsEnds) {
    critter::Rat* r = rat(15, 5);
    rt::Int minX = 99, maxX = -99;
    bool sat = false;
    for (int i = 0; i < 3000; i++) {
        frames(2);
        ASSERT_GE(r->cx, 10);
        ASSERT_LE(r->cx, 19);
        minX = std::min(minX, r->cx);
        maxX = std::max(maxX, r->cx);
        if (r->cd->has(Critter::CD_SIT)) sat = true;
    }
    EXPECT_GT(maxX - minX, 3);
    EXPECT_TRUE(sat);
}
