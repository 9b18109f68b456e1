#include <gtest/gtest.h>

#include <cmath>

#include "ParameteredAffect.h"
#include "src/tool/WeaponFixture.h"
#include "tool/Weapon.h"

using fixture::HittingWeapon;

namespace {
class tool_Weapon_Aim : public fixture::WeaponTest {};
}  // namespace

TEST_F(tool_Weapon_Aim, PrepareTurnsTheHeroTowardAHittableEnemy) {
    struct Case {
        rt::Int mobCx;      // -1: no monster
        bool noAutoAim;
        rt::Int dirAfter;
    };
    // The hero stands at cell 5 facing right; the sword reaches 2 cells.
    for (Case c : {Case{6, false, 1}, Case{4, false, -1}, Case{4, true, 1}, Case{-1, false, 1}, Case{9, false, 1},
                   Case{1, false, 1}}) {
        SetUp();
        hero->dir = 1;
        if (c.mobCx >= 0) {
            en::Mob* m = mob(c.mobCx);
            if (c.noAutoAim) m->setAffectS(Affect::NoAutoAim, 10);
        }
        weapon(u"Sword")->prepare(1);
        EXPECT_EQ(hero->dir, c.dirAfter) << c.mobCx << " " << c.noAutoAim;
    }
}

TEST_F(tool_Weapon_Aim, AutoAimReportsWhetherItFoundATarget) {
    HittingWeapon* w = weapon(u"Sword");
    EXPECT_FALSE(w->autoAim());
    EXPECT_EQ(hero->dir, 1);
    mob(9);  // in front within 5 cells: enough to keep the direction
    EXPECT_TRUE(w->autoAim());
    EXPECT_EQ(hero->dir, 1);
}

TEST_F(tool_Weapon_Aim, BowAngleStaysWithinItsConeAroundTheFacing) {
    HittingWeapon* w = weapon(u"Bow");
    EXPECT_EQ(w->getBowTargetAng(0.3, true, 10), 0);
    hero->dir = -1;
    EXPECT_EQ(w->getBowTargetAng(0.3, true, 10), 3.14);
    hero->dir = 1;

    en::Mob* level = mob(10);  // straight ahead, same height
    level->hei = hero->hei;
    EXPECT_NEAR(w->getBowTargetAng(0.3, true, 10), 0, 1e-9);
    level->destroyed = true;

    mob(10, 3)->hei = hero->hei;  // 5 cells ahead, 2 up: 0.38 rad above the facing
    rt::Float a = w->getBowTargetAng(0.3, true, 10);
    EXPECT_NEAR(a, -0.3, 1e-9);
    hero->dir = -1;
    EXPECT_EQ(w->getBowTargetAng(0.3, true, 10), 3.14);  // behind: not a candidate
}

TEST_F(tool_Weapon_Aim, SpecialAutoModeLooksAheadThenBehind) {
    struct Case {
        rt::Int mobCx;
        rt::Int result;
        rt::Int dirAfter;
    };
    for (Case c : {Case{6, 1, 1}, Case{4, 2, -1}, Case{-1, -1, 1}, Case{15, -1, 1}}) {
        SetUp();
        if (c.mobCx >= 0) mob(c.mobCx);
        EXPECT_EQ(weapon(u"Sword")->autoAimSpecialModeAuto(), c.result) << c.mobCx;
        EXPECT_EQ(hero->dir, c.dirAfter) << c.mobCx;
    }
}

TEST_F(tool_Weapon_Aim, SpecialAutoModeSkipsShieldedEnemies) {
    struct Case {
        rt::Int mobDir;  // -1: faces the hero
        bool global;
        ParameteredAffect shield;
        bool hasShield;
        rt::Int result;
    };
    for (Case c : {Case{-1, true, ParameteredAffect::FrontShieldFull, false, -1},
                   Case{-1, false, ParameteredAffect::FrontShieldFull, true, -1},
                   Case{-1, false, ParameteredAffect::FrontShieldMelee, true, -1},
                   Case{1, false, ParameteredAffect::FrontShieldFull, true, 1},
                   Case{1, false, ParameteredAffect::BackShieldFull, true, -1},
                   Case{-1, false, ParameteredAffect::BackShieldFull, true, 1}}) {
        SetUp();
        en::Mob* m = mob(6);
        m->dir = c.mobDir;
        if (c.global) m->setAffectS(Affect::GlobalShield, 10);
        if (c.hasShield) m->setParameteredAffectS(c.shield, 1, 10);
        EXPECT_EQ(weapon(u"Sword")->autoAimSpecialModeAuto(), c.result) << c.mobDir << " " << c.global;
    }
}

TEST_F(tool_Weapon_Aim, GroundHitNeedsAFreeCellOnSolidGround) {
    lvl.solidRow(6);  // the hero stands on row 6
    HittingWeapon* w = weapon(u"Sword");
    EXPECT_TRUE(w->checkGroundHit(1));
    lvl.setColl(7, 6, 0);  // a hole under the cell 2 ahead
    EXPECT_FALSE(w->checkGroundHit(2));
    lvl.setColl(8, 5, 1);  // a wall 3 ahead
    EXPECT_FALSE(w->checkGroundHit(3));
    EXPECT_FALSE(w->checkGroundHit(-6));  // left of the map
}

namespace {
// A breakable prop of the level's quad tree.
class Crate : public Entity {
public:
    static Crate* make(fixture::HelperLevel& lvl, rt::Int cx, bool byHero) {
        auto* c = lvl.withCooldowns(new Crate());
        c->construct(lvl.level, cx, 5);
        c->setPosCase(cx, 5, 0.5, 1);
        c->initLife(10);
        c->byHero = byHero;
        lvl.level->listCurrentQuadElements->push(c);
        return c;
    }
    bool isBreakableByHero() override { return byHero; }
    bool byHero = false;
};

void breakablesTakeWeaponHits(fixture::HelperLevel& lvl) {
    auto* flags = new rt::DynRecord();
    flags->set(u"gameplayFlags", rt::Dyn(rt::Int{32}));
    lvl.map->infos = new rt::DynRecord();
    lvl.map->infos->set(u"flagsProps", rt::Dyn(flags));
}
}  // namespace

TEST_F(tool_Weapon_Aim, StrikesBreakPropsOnlyWhereTheLevelSaysSo) {
    Crate* crate = Crate::make(lvl, 6, true);
    Crate* sturdy = Crate::make(lvl, 6, false);
    HittingWeapon* w = weapon(u"Sword");
    strike(w);
    EXPECT_TRUE(w->hits->isEmpty());
    frames(w, 10);
    breakablesTakeWeaponHits(lvl);
    strike(w);
    ASSERT_EQ(w->hits->length(), 1);
    EXPECT_EQ((*w->hits)[0], crate);
    EXPECT_EQ(sturdy->life, 10);
}

TEST_F(tool_Weapon_Aim, AutoModeBreaksPropsWithinTheDestructionRange) {
    struct Case {
        rt::Int cx;
        bool flag;
        bool doors;
        bool broken;
    };
    // The sword reaches 2 cells; the destruction range is 2 cells ahead.
    for (Case c : {Case{7, true, false, true}, Case{7, true, true, true}, Case{8, true, false, false},
                   Case{7, false, false, false}, Case{3, true, false, false}}) {
        SetUp();
        lvl.level->listCurrentQuadElements->clear();
        lvl.map->infos = nullptr;
        if (c.flag) breakablesTakeWeaponHits(lvl);
        Crate* crate = Crate::make(lvl, c.cx, true);
        EXPECT_EQ(weapon(u"Sword")->autoAimSpecialModeAuto(c.doors), -1);
        EXPECT_EQ(crate->life == 0, c.broken) << c.cx << " " << c.flag << " " << c.doors;
    }
}

TEST_F(tool_Weapon_Aim, AirControlNeedsAnEnemyCloseAheadUnlessTheWeaponAlwaysGivesIt) {
    struct Case {
        rt::Int mobCx, mobCy;
        bool reach;
    };
    // The sword's area ends 2 cells ahead; close ahead is 84 px (3.5 cells), 36 px up or down.
    for (Case c : {Case{-1, 5, false}, Case{6, 5, true}, Case{8, 5, true}, Case{9, 5, false}, Case{3, 5, false},
                   Case{8, 3, false}}) {
        SetUp();
        if (c.mobCx >= 0) mob(c.mobCx, c.mobCy)->hei = hero->hei;
        EXPECT_EQ(weapon(u"Sword")->airControlReach(), c.reach) << c.mobCx << "," << c.mobCy;
    }
}
