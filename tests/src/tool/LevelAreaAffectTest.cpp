#include <gtest/gtest.h>

#include "Affect.h"
#include "HelpersFixture.h"
#include "rt/Random.h"
#include "src/SaveBlobFixture.h"
#include "tool/LevelAreaAffect.h"
#include "tool/Team.h"

namespace {

using PA = ParameteredAffect;
using tool::LevelAreaAffect;

// A 30 x 12 map: solid ground at row 10, a pool of water in rows 7 to 9 from column 10 to 29
// (its surface is row 7) resting on the ground.
struct Areas {
    fixture::HelperLevel w{30, 12};
    pr::Level* l = nullptr;
    Areas() {
        l = w.level;
        w.solidRow(10);
        for (rt::Int x = 10; x < 30; x++)
            for (rt::Int y = 7; y <= 9; y++) w.water(x, y);
    }
    LevelAreaAffect* at(rt::Int cx, rt::Int cy) {
        LevelAreaAffect* a = l->getAreaAffectAt(cx, cy);
        return a && a->isActive() ? a : nullptr;
    }
    // Wet cells never come through the level's entry point: puddles are laid directly.
    void wet(rt::Int cx, rt::Int cy) {
        for (LevelAreaAffect* a : *l->areaAffects)
            if (!a->isActive()) return a->init(cx, cy, 30, PA::Wet, 2, 1, nullptr);
    }
};

}  // namespace

TEST(tool_LevelAreaAffect, FireAndOilCombine) {
    Areas t;
    rt::Random::seed(3);
    t.l->addAreaAffectS(2, 9, 3, PA::NewOil, 2, 1, nullptr);
    t.l->addAreaAffectS(2, 9, 1, PA::NewFire, 2, 1, nullptr);
    LevelAreaAffect* a = t.at(2, 9);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->a, PA::NewFire);
    EXPECT_EQ(a->prevAffect, PA::NewOil);
    EXPECT_GE(a->frames, 6 * 60);
    EXPECT_LT(a->frames, 10 * 60);
    rt::Float before = a->frames;
    t.l->addAreaAffectS(2, 9, 5, PA::NewOil, 2, 1, nullptr);
    EXPECT_NEAR(a->frames, before + 120, 1e-9);
    EXPECT_EQ(a->a, PA::NewFire);
}

TEST(tool_LevelAreaAffect, ElectricityRunsAlongWetCells) {
    Areas t;
    for (rt::Int x = 2; x <= 6; x++) t.wet(x, 9);
    t.l->addAreaAffectS(4, 9, 1, PA::Electricity, 2, 1, nullptr);
    for (rt::Int x = 2; x <= 6; x++) {
        LevelAreaAffect* a = t.at(x, 9);
        ASSERT_NE(a, nullptr) << x;
        EXPECT_EQ(a->a, PA::Electricity) << x;
        EXPECT_EQ(a->prevAffect, PA::Wet) << x;
        EXPECT_GE(a->frames, 2 * 60) << x;
        EXPECT_LT(a->frames, 6 * 60) << x;
    }
}

TEST(tool_LevelAreaAffect, WhereEachEffectMayLie) {
    Areas t;
    struct Case {
        const char* what;
        PA a;
        rt::Int cx, cy;
        bool ok;
    };
    for (Case c : {Case{"poison on ground", PA::NewPoison, 2, 9, true}, Case{"poison in water", PA::NewPoison, 12, 9, false},
                   Case{"oil on the surface", PA::NewOil, 12, 7, true}, Case{"oil under it", PA::NewOil, 12, 8, false},
                   Case{"oil in the air", PA::NewOil, 2, 5, false}, Case{"fire on ground", PA::NewFire, 2, 9, true},
                   Case{"fire on bare water", PA::NewFire, 12, 7, false}, Case{"ice in water", PA::FrozenWater, 12, 6, true},
                   Case{"wet never", PA::Wet, 2, 9, false}, Case{"in a wall", PA::NewPoison, 2, 10, false},
                   Case{"outside", PA::NewPoison, -1, 9, false}}) {
        EXPECT_EQ(LevelAreaAffect::isValidPosFor(t.l, c.a, c.cx, c.cy), c.ok) << c.what;
    }
    t.l->addAreaAffectS(12, 7, 5, PA::NewOil, 2, 1, nullptr);
    EXPECT_TRUE(LevelAreaAffect::isValidPosFor(t.l, PA::NewFire, 12, 7)) << "burning oil floats";
}

TEST(tool_LevelAreaAffect, IceSpreadsThroughWaterLessWithDistance) {
    rt::Int at8 = 0;
    const rt::Int runs = 200;
    for (rt::Int run = 0; run < runs; run++) {
        Areas t;
        rt::Random::seed(100 + run);
        LevelAreaAffect::iceWaterPropagation(t.l, 10, 8, 2, 1);
        if (t.at(18, 8)) at8++;
        EXPECT_EQ(t.at(26, 8), nullptr);
        EXPECT_EQ(t.at(29, 8), nullptr);
        ASSERT_NE(t.at(10, 8), nullptr);
    }
    EXPECT_GT(at8, runs * 0.35);
    EXPECT_LT(at8, runs * 0.65);
}

TEST(tool_LevelAreaAffect, EntitiesReceiveTheStatusAtALimitedRate) {
    Areas t;
    en::Mob* m = t.w.mob(2, 9);
    m->initLife(100);
    t.l->addAreaAffectS(2, 9, 5, PA::NewFire, 3, 2, nullptr);
    LevelAreaAffect* fire = t.at(2, 9);
    fire->applyTo(m);
    EXPECT_EQ(m->countParameteredAffect(PA::NewFire), 1);
    fire->applyTo(m);
    EXPECT_EQ(m->countParameteredAffect(PA::NewFire), 1) << "0.7 s between two";
    m->cd->update(0.7 * 60);
    fire->applyTo(m);
    EXPECT_EQ(m->countParameteredAffect(PA::NewFire), 2);

    t.wet(4, 9);
    t.l->addAreaAffectS(4, 9, 1, PA::FrozenWater, 1, 1, nullptr);
    en::Mob* frozen = t.w.mob(4, 9);
    t.at(4, 9)->applyTo(frozen);
    EXPECT_NEAR(frozen->getAffectDurationS(Affect::Root), 0.4, 1e-6);
    frozen->removeAffect(Affect::Root);
    t.at(4, 9)->applyTo(frozen);
    EXPECT_FALSE(frozen->hasAffect(Affect::Root)) << "0.2 s between two";
}

TEST(tool_LevelAreaAffect, FireOnWaterHitsInsteadOfBurning) {
    Areas t;
    en::Mob* m = t.w.mob(12, 7);
    m->initLife(1000);
    t.l->teamMob->addMember(m);
    m->_team = t.l->teamMob;
    t.l->addAreaAffectS(12, 7, 5, PA::NewOil, 2, 1, nullptr);
    t.l->addAreaAffectS(12, 7, 5, PA::NewFire, 2, 100, nullptr);
    LevelAreaAffect* fire = t.at(12, 7);
    ASSERT_EQ(fire->a, PA::NewFire);
    fire->applyTo(m);
    EXPECT_LT(m->life, 1000);
    EXPECT_EQ(m->countParameteredAffect(PA::NewFire), 0);
    rt::Int after = m->life;
    fire->applyTo(m);
    EXPECT_EQ(m->life, after) << "0.15 s between two hits";
}

TEST(tool_LevelAreaAffect, AFullPoolIgnoresNewEffects) {
    Areas t;
    ASSERT_EQ(t.l->areaAffects->length(), 512);
    rt::Int i = 0;
    for (LevelAreaAffect* a : *t.l->areaAffects) a->init(i % 30, 100 + i / 30, 10, PA::Wet, 1, 1, nullptr), i++;
    t.l->addAreaAffectS(2, 9, 5, PA::NewPoison, 2, 1, nullptr);
    EXPECT_EQ(t.at(2, 9), nullptr);
    (*t.l->areaAffects)[7]->setDurationS(0);  // one comes free
    t.l->addAreaAffectS(2, 9, 5, PA::NewPoison, 2, 1, nullptr);
    EXPECT_EQ(t.at(2, 9), (*t.l->areaAffects)[7]);
}

TEST(tool_LevelAreaAffect, ASavedCellComesBackIntoTheLookup) {
    fixture::useGameClasses();
    Areas t;
    t.l->addAreaAffectS(2, 9, 5, PA::NewOil, 2, 1, new rt::Array<rt::String>({u"Oil"}));
    t.l->addAreaAffectS(2, 9, 5, PA::NewFire, 2, 1, nullptr);
    LevelAreaAffect* back = fixture::roundTrip(t.at(2, 9));
    EXPECT_EQ(back->a, PA::NewFire);
    EXPECT_EQ(back->prevAffect, PA::NewOil);
    EXPECT_EQ(back->cx, 2);
    EXPECT_NEAR(back->frames, t.at(2, 9)->frames, 0.01);  // kept as a 32-bit float
    (*t.l->areaAffects)[0] = back;
    t.l->initFastAoeAccess();
    EXPECT_EQ(t.at(2, 9), back);
    EXPECT_EQ(back->level, t.l);
}
