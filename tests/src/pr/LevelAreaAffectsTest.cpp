// The level's side of the areas of effect: the lookup by map cell, ticks along a line, and the
// per-frame pass (fire spreading to its neighbours at a limited rate, effects ageing out).
#include <gtest/gtest.h>

#include "level/LevelMap.h"
#include "libs/Cooldown.h"
#include "pr/Level.h"
#include "rt/Random.h"
#include "src/tool/HelpersFixture.h"
#include "tool/LevelAreaAffect.h"

namespace {

using PA = ParameteredAffect;
using tool::LevelAreaAffect;

// A 30 x 12 map with solid ground at row 10: oil and fire lie on row 9.
struct Ground {
    fixture::HelperLevel w{30, 12};
    pr::Level* l = w.level;
    Ground() {
        w.solidRow(10);
        rt::Random::seed(7);
    }
    void oil(rt::Int from, rt::Int to) {
        for (rt::Int x = from; x <= to; x++) l->addAreaAffectS(x, 9, 20, PA::NewOil, 2, 1, nullptr);
    }
    bool burning(rt::Int cx) {
        LevelAreaAffect* a = l->getAreaAffectAt(cx, 9);
        return a && a->a == PA::NewFire;
    }
    // One frame of 1/60 s: the level's cooldowns, then the areas' pass.
    void frame() {
        l->cd->update(1);
        l->updateAreaAffects(1);
    }
};

}  // namespace

TEST(pr_LevelAreaAffects, TheLookupHasOneEntryPerMapCellAndNoneOutside) {
    Ground t;
    t.l->addAreaAffectS(29, 9, 5, PA::NewPoison, 2, 1, nullptr);
    ASSERT_NE(t.l->getAreaAffectAt(29, 9), nullptr);
    EXPECT_EQ(t.l->fastAoeAccess->length(), 30 * 12) << "not one entry per possible cell id";
    for (auto [x, y] : {std::pair{-1, 9}, {30, 9}, {0, -1}, {0, 12}, {-1024, -1024}, {1023, 1023}, {5000, 5000}})
        EXPECT_EQ(t.l->getAreaAffectAt(x, y), nullptr) << x << "," << y;
    // A slot started outside the map (a stale cell) is never filed, and nothing writes beyond it.
    (*t.l->areaAffects)[100]->init(40, 3, 5, PA::Wet, 1, 1, nullptr);
    (*t.l->areaAffects)[101]->init(-3, 200, 5, PA::Wet, 1, 1, nullptr);
    EXPECT_EQ(t.l->fastAoeAccess->length(), 30 * 12);
    t.l->initFastAoeAccess();
    EXPECT_EQ(t.l->fastAoeAccess->length(), 30 * 12);
    EXPECT_EQ(t.l->getAreaAffectAt(29, 9)->a, PA::NewPoison);
    // A level given a bigger map: the table follows the map's size.
    t.l->map->wid = 40;
    t.l->map->collisions->resize(40 * 12);
    t.l->map->groundYr->resize(40 * 12);
    t.l->addAreaAffectS(35, 9, 5, PA::NewPoison, 2, 1, nullptr);
    EXPECT_EQ(t.l->fastAoeAccess->length(), 40 * 12);
}

TEST(pr_LevelAreaAffects, ALineTicksItsCellsAndTheRowsAboveAndBelow) {
    Ground t;
    t.oil(0, 12);
    // Along row 8: rows 7, 8 and 9 of columns 0 to 10 are ticked; only row 9 holds oil.
    t.l->addTickLineAreaAffectS(0, 8 * 24 + 5, 240, 8 * 24 + 5, PA::NewFire, 2, 1);
    for (rt::Int x = 0; x <= 12; x++) EXPECT_EQ(t.burning(x), x <= 10) << x;

    // A steep line ends where it ends: column 20 from row 0 down to row 8 reaches row 9 only
    // through its last cell's lower neighbour.
    t.oil(19, 21);
    t.l->addTickLineAreaAffectS(20 * 24 + 3, 0, 20 * 24 + 3, 8 * 24, PA::NewFire, 2, 1);
    EXPECT_FALSE(t.burning(19));
    EXPECT_TRUE(t.burning(20));
    EXPECT_FALSE(t.burning(21));
    // Ticks on dry empty cells place nothing.
    t.l->addTickLineAreaAffectS(0, 3 * 24, 600, 3 * 24, PA::NewFire, 2, 1);
    EXPECT_EQ(t.l->getAreaAffectAt(5, 3), nullptr);
}

TEST(pr_LevelAreaAffects, FireSpreadsToNeighbouringOilAtALimitedRate) {
    Ground t;
    t.oil(2, 6);
    t.l->addAreaAffectS(2, 9, 5, PA::NewFire, 2, 1, nullptr);
    ASSERT_TRUE(t.burning(2));
    t.frame();
    EXPECT_FALSE(t.burning(3)) << "a fresh fire waits 0.1 s before spreading";
    rt::Int frames = 1;
    while (!t.burning(3) && frames < 60) t.frame(), frames++;
    EXPECT_EQ(frames, 6) << "spreads once the 0.1 s (6 frames) of its start are over";
    EXPECT_FALSE(t.burning(4)) << "the new fire waits its own 0.1 s";
    while (!t.burning(4) && frames < 60) t.frame(), frames++;
    EXPECT_EQ(frames, 12);
    // Fire on dry empty ground next to it never appears.
    EXPECT_EQ(t.l->getAreaAffectAt(1, 9), nullptr);
    EXPECT_EQ(t.l->getAreaAffectAt(2, 8), nullptr);
}

TEST(pr_LevelAreaAffects, AnEffectLeavesTheLookupWhenItsTimeRunsOut) {
    Ground t;
    t.l->addAreaAffectS(4, 9, 0.5, PA::NewPoison, 2, 1, nullptr);
    LevelAreaAffect* a = t.l->getAreaAffectAt(4, 9);
    ASSERT_NE(a, nullptr);
    for (rt::Int i = 0; i < 29; i++) t.frame();
    EXPECT_EQ(t.l->getAreaAffectAt(4, 9), a);
    t.frame();
    EXPECT_EQ(t.l->getAreaAffectAt(4, 9), nullptr);
    EXPECT_FALSE(a->isActive());
    // The freed slot is the first free one again.
    t.l->addAreaAffectS(7, 9, 1, PA::NewPoison, 2, 1, nullptr);
    EXPECT_EQ(t.l->getAreaAffectAt(7, 9), (*t.l->areaAffects)[0]);
}

TEST(pr_LevelAreaAffects, AFullReparseFreesEffectsWhoseCellNoLongerHoldsThem) {
    Ground t;
    t.oil(3, 4);
    t.w.setColl(3, 10, 0);  // the ground under the first oil cell is gone
    t.l->needReparsePlatforms();
    t.l->reparsePlatforms();
    EXPECT_EQ(t.l->getAreaAffectAt(3, 9), nullptr);
    ASSERT_NE(t.l->getAreaAffectAt(4, 9), nullptr);
    // A fire tick on the freed cell finds nothing to light.
    t.l->addTickAreaAffectS(3, 9, PA::NewFire, 2, 1);
    EXPECT_EQ(t.l->getAreaAffectAt(3, 9), nullptr);
    EXPECT_FALSE((*t.l->areaAffects)[0]->isActive());
}
