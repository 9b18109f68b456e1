#include "critter/Bat.h"

#include <gtest/gtest.h>

#include "g3d/Vector.h"
#include "gcore/snd/effect/Spatialization.h"
#include "libs/Cooldown.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "src/critter/CritterFixture.h"
#include "tool/CPoint.h"

namespace {

// 50 x 18 cells: a ceiling slab on row 10 (columns 0-34), a floor on row 17, open sky above
// the slab and over columns 35-49.
class BatTest : public fixture::CritterLevel {
protected:
    void SetUp() override {
        CritterLevel::SetUp();
        makeLevel(50, 18, 600, 216, 1400);
        wall(0, 10, 34, 10);
        wall(0, 17, 49, 17);
    }
    critter::Bat* bat(rt::Int cx, rt::Int cy) {
        auto* b = new critter::Bat(level, cx, cy);
        b->inactiveFixedUpdate();
        return b;
    }
};

}  // namespace

TEST_F(BatTest, HangsUnderTheFirstCeilingWithinReach) {
    struct Case {
        rt::Int cx, cy;
        rt::Int hangsAt;
    };
    // Under the slab; under the map's top edge (open sky), 10 and 12 cells below it.
    for (Case k : {Case{5, 13, 11}, Case{5, 11, 11}, Case{5, 16, 11}, Case{40, 4, 0}, Case{40, 10, 0},
                   Case{40, 11, 11}, Case{40, 12, 12}}) {
        critter::Bat* b = bat(k.cx, k.cy);
        EXPECT_EQ(b->cy, k.hangsAt) << k.cx << "," << k.cy;
        EXPECT_EQ(b->origin->cy, k.cy) << "home stays where it was placed";
        b->dispose();
    }
    // A sleeping bat shows "batSleep" in black.
    critter::Bat* b = bat(5, 12);
    EXPECT_TRUE(b->active);
    EXPECT_EQ(b->spr->get_anim()->getCurrentGroup(), u"batSleep");
    EXPECT_EQ(b->spr->r, 0);
    EXPECT_EQ(b->spr->g, 0);
    EXPECT_EQ(b->spr->b, 0);
}

TEST_F(BatTest, OneSeenBatScaresTheBatsRoundItOnceAndTheAlarmSpreadsOn) {
    critter::Bat* seen = bat(10, 12);
    critter::Bat* near = bat(15, 12);  // beyond 7 cells of the hero, within 10 of `seen`
    critter::Bat* next = bat(20, 12);  // within 10 cells of `near` only
    critter::Bat* last = bat(25, 12);  // within 10 cells of `next` only
    critter::Bat* lone = bat(44, 14);  // no ceiling: hangs at the map's top, far from all
    hero(10, 16);
    frames(2);
    EXPECT_TRUE(seen->fleeing);
    EXPECT_FALSE(near->fleeing);
    seen->spr->get_anim()->_update(1);  // the batch's next frame
    EXPECT_EQ(seen->spr->get_anim()->getCurrentGroup(), u"bat");
    // After the first fright (0.3 to 0.5 s) the alarm spreads, and spreads on.
    frames(40);
    EXPECT_TRUE(near->fleeing);
    frames(80);
    EXPECT_TRUE(next->fleeing);
    EXPECT_TRUE(last->fleeing);
    EXPECT_FALSE(lone->fleeing);
    // Each spreads once: the marker lasts far longer than any flight.
    for (critter::Bat* b : {seen, near}) EXPECT_GT(b->cd->getF(Critter::CD_FLEE_SPREAD), 60 * 1000);
    // A second fright changes nothing.
    rt::Float ang = seen->tang;
    seen->flee(nullptr);
    EXPECT_EQ(seen->tang, ang);
}

TEST_F(BatTest, MembersThatCannotSeeItDoNotScareIt) {
    critter::Bat* b = bat(10, 12);
    // A wall between the hero and the bat; then a hero in sight but beyond 7 cells.
    (*level->map->collisions)[10 + 14 * level->map->wid] = 0x3;
    (*level->map->collisions)[9 + 14 * level->map->wid] = 0x3;
    (*level->map->collisions)[11 + 14 * level->map->wid] = 0x3;
    hero(10, 16);
    hero(10 + 8, 11);
    frames(40);
    EXPECT_FALSE(b->fleeing);
    EXPECT_EQ(b->dx, 0);
    EXPECT_EQ(b->dy, 0);
}

TEST_F(BatTest, FliesOffTowardTheFoesSideDropsFirstAndGoesHomeOffScreen) {
    critter::Bat* b = bat(10, 12);
    Entity* foe = hero(14, 16);
    b->flee(foe);
    // The foe is on its right: it starts down and right and turns up and right.
    EXPECT_GE(b->ang, 0.1);
    EXPECT_LE(b->ang, 0.9);
    EXPECT_GE(b->tang, -1.4);
    EXPECT_LE(b->tang, 0.0);
    EXPECT_LT(b->delayF, 18);
    b->delayF = 3;
    rt::Int cy = b->cy;
    rt::Float yr = b->yr;
    frames(6);  // three steps of drop
    EXPECT_GT(b->cy + b->yr, cy + yr + 0.2);
    EXPECT_EQ(b->accel, 0);
    frames(2);
    EXPECT_DOUBLE_EQ(b->accel, 0.15);
    // Flights go through walls; off the view it is sent home and waits before waking again.
    for (int i = 0; i < 400 && b->active; i++) frames(2);
    EXPECT_FALSE(b->active);
    EXPECT_EQ(b->cx, 10);
    EXPECT_EQ(b->cy, 12);
    EXPECT_EQ(b->sndSpace, nullptr);
    EXPECT_LT(b->reactivateCurF, b->reactivateMaxF);
}

TEST_F(BatTest, FlySoundsAreThrottledLevelWide) {
    critter::Bat* a = bat(20, 12);
    critter::Bat* b = bat(34, 12);
    critter::Bat* c = bat(45, 12);
    a->flee(nullptr);
    EXPECT_NE(a->sndSpace, nullptr);
    EXPECT_EQ(a->sndSpace->referenceDistance, 16);
    EXPECT_EQ(a->sndSpace->rollOffFactor, 4);
    frames(20);
    b->flee(nullptr);
    EXPECT_EQ(b->sndSpace, nullptr) << "scared within 0.5 s: silent";
    frames(12);
    c->flee(nullptr);
    EXPECT_NE(c->sndSpace, nullptr);
    // The sound follows the bat's body, in cells.
    frames(2);
    EXPECT_DOUBLE_EQ(a->sndSpace->position->x, a->cx + a->xr);
    EXPECT_DOUBLE_EQ(a->sndSpace->position->z, 8);
}
