// The hero driven by the controller's actions: facing, turning and walking, crouching, coyote
// time, the control gates, and the fixed step's walk, air control and fall damping. Input goes
// through keys bound to the movement actions, as scripted input does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "Boot.h"
#include "ControlAction.h"
#include "Data.h"
#include "User.h"
#include "tool/CPoint.h"
#include "tool/ItemMetaManager.h"
#include "tool/signals/HeroSignals.h"
#include "cdb/Row.h"
#include "en/Hero.h"
#include "en/Mob.h"
#include "gcore/Event.h"
#include "gcore/Key.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "rt/Clock.h"
#include "src/DataFixture.h"
#include "src/en/HeroFixture.h"
#include "src/pr/StepLevelFixture.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "tool/Cooldown.h"
#include "tool/GameData.h"

namespace {

const char* CONTROL_DB = R"([
  {"name": "truelle", "columns": "id:Id value0:Dynamic value1:Dynamic", "lines": [
    {"id": "HeroLifeStartScale", "value0": [0.15, 0.15, 0.3]}, {"id": "HeroLifeTierCap", "value0": [20, 20, 30]}]},
  {"name": "hero", "columns": "id:Id props:Properties", "lines": [
    {"id": "Verudoza", "props": {"runSpd": 0.3, "gravityFactor": 1, "heroLife": 100, "coyoteTime": 0.1,
                                 "speedComboMaxMobs": 10, "speedComboDecayTime": 2, "speedComboDecayKills": 3}}]},
  {"name": "item", "columns": "id:Id group:Int props:Properties", "lines": [
    {"id": "P_Traps", "group": 12, "props": {"prct2": 0.5}}]}
])";

constexpr rt::Int KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40;

class HeroControl : public fixture::HeroGame {
protected:
    void SetUp() override {
        startGame(CONTROL_DB);
        rt::Clock::setManual(1000);
        gcore::Key::keyPressed = new rt::Array<rt::Int>();
        tool::Controller* c = Boot::ME->controller;
        c->mode |= tool::Controller::ENABLE_KEY;
        c->bind(ControlAction::LEFT, std::nullopt, std::nullopt, std::nullopt, KEY_LEFT);
        c->bind(ControlAction::RIGHT, std::nullopt, std::nullopt, std::nullopt, KEY_RIGHT);
        c->bind(ControlAction::UP, std::nullopt, std::nullopt, std::nullopt, KEY_UP);
        c->bind(ControlAction::DOWN, std::nullopt, std::nullopt, std::nullopt, KEY_DOWN);
        level = fixture::stepLevelOf(fixture::stepMapOf({
            "####################",
            "#..................#",
            "#..................#",
            "#..................#",
            "#..................#",
            "####################",
        }));
        hero = en::Hero::create(pr::Game::ME, u"Verudoza");
        hero->wakeup(level, 5, 4);
        hero->setPosCase(5, 4, 0.5, 1);
        // Past the silence every new controller access starts with.
        rt::Clock::advance(0.5);
    }
    // A hero of the running game awake in `l`, standing at the ratios given, past the silence
    // of its new controller access.
    static en::Hero* heroIn(pr::Level* l, rt::Int cx, rt::Int cy, double xr = 0.5, double yr = 1) {
        en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
        h->wakeup(l, cx, cy);
        h->setPosCase(cx, cy, xr, yr);
        rt::Clock::advance(0.5);
        return h;
    }
    // One displayed frame with its fixed step.
    void frame(rt::Int n = 1) {
        for (rt::Int i = 0; i < n; i++) {
            hero->preUpdate();
            hero->fixedUpdate();
        }
    }

    pr::Level* level = nullptr;
    en::Hero* hero = nullptr;
};

TEST_F(HeroControl, HoldingADirectionWalksAndFacesThatWay) {
    double x0 = (hero->cx + hero->xr);
    key(KEY_RIGHT, true);
    frame(10);
    EXPECT_EQ(hero->dir, 1);
    EXPECT_DOUBLE_EQ(hero->frameWalkSpd, 1.0);
    EXPECT_GT(hero->cx + hero->xr, x0 + 1);
    key(KEY_RIGHT, false);
    key(KEY_LEFT, true);
    frame(20);
    EXPECT_EQ(hero->dir, -1);
    EXPECT_LT(hero->cx + hero->xr, x0);
    key(KEY_LEFT, false);
    frame(1);
    EXPECT_DOUBLE_EQ(hero->frameWalkSpd, 0);
    EXPECT_DOUBLE_EQ(hero->accelFactor, 1);
    EXPECT_EQ(hero->walkCycle, 0);
}

TEST_F(HeroControl, TurningAtSpeedRampsTheWalkAgainTurningStillDoesNot) {
    rt::Int changes = 0;
    hero->onDirChange = [&changes](rt::Int) { changes++; };
    // Standing still: a turn keeps the acceleration.
    hero->set_dir(1);
    hero->accelFactor = 0.7;
    key(KEY_LEFT, true);
    hero->preUpdate();
    EXPECT_EQ(hero->dir, -1);
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(hero->accelFactor, 0.7);
    // Holding the same direction calls nothing more.
    hero->preUpdate();
    EXPECT_EQ(changes, 1);
    // At speed: the ramp restarts and the first walking step gives 0.15 of the full speed.
    hero->dx = -0.2;
    key(KEY_LEFT, false);
    key(KEY_RIGHT, true);
    hero->preUpdate();
    EXPECT_DOUBLE_EQ(hero->accelFactor, 0);
    hero->dx = 0;
    hero->walk();
    EXPECT_DOUBLE_EQ(hero->accelFactor, 0.15);
    EXPECT_NEAR(hero->dx, 0.3 * 0.15, 1e-12);
}

TEST_F(HeroControl, LockedControlsStopTurningButLettingGoStillResetsTheRamp) {
    struct Case {
        const char* what;
        std::function<void()> lock;
    };
    const rt::Int ctrlLock = tool::Cooldown::key(u"ctrlLock");
    for (const Case& c : {Case{"ctrlLock", [&] { hero->cd->setS(ctrlLock, 1); }},
                          Case{"locked access", [&] { hero->controller->lock(); }},
                          Case{"DodgeShield", [&] { hero->setAffectS(Affect::DodgeShield, 1); }},
                          Case{"dirLocked", [&] { hero->cd->setS(tool::Cooldown::key(u"dirLocked"), 1); }}}) {
        SetUp();
        c.lock();
        hero->set_dir(1);
        hero->accelFactor = 0.3;
        key(KEY_LEFT, true);
        hero->preUpdate();
        EXPECT_EQ(hero->dir, 1) << c.what;
        EXPECT_DOUBLE_EQ(hero->frameWalkSpd, 0) << c.what;
        key(KEY_LEFT, false);
        hero->preUpdate();
        EXPECT_DOUBLE_EQ(hero->accelFactor, 1) << c.what;
        TearDown();
    }
}

TEST_F(HeroControl, TheGateOfControls) {
    EXPECT_FALSE(hero->controlsLocked());
    hero->lockControlFromSkill(1);
    EXPECT_TRUE(hero->controlsLocked());
    EXPECT_FALSE(hero->controlsLocked(true));
    hero->cancelSkillControlLock();
    hero->setAffectS(Affect::Stun, 1);
    EXPECT_TRUE(hero->controlsLocked());
    hero->removeAffect(Affect::Stun);
    // A roll-zone cell locks the controls, but not for a skill that ignores its own lock.
    (*level->map->collisions)[hero->cx + hero->cy * level->map->wid] = 0x41;
    EXPECT_TRUE(hero->controlsLocked());
    EXPECT_FALSE(hero->controlsLocked(true));
    en::Hero* asleep = en::Hero::create(pr::Game::ME, u"Verudoza");
    EXPECT_TRUE(asleep->controlsLocked(true));
}

TEST_F(HeroControl, ControlLocksNeverShortenAndOnlyTheLivingAreUnlocked) {
    const rt::Int k = tool::Cooldown::key(u"ctrlLock");
    hero->lockControlsS(1);
    hero->lockControlsS(0.1);
    EXPECT_NEAR(hero->cd->getF(k), 60, 1e-9);
    hero->lockControlsS(2);
    EXPECT_NEAR(hero->cd->getF(k), 120, 1e-9);
    hero->lockControlsS(0);
    EXPECT_NEAR(hero->cd->getF(k), 120, 1e-9);
    hero->life = 0;
    hero->unlockControls();
    EXPECT_TRUE(hero->cd->has(k));
    hero->life = 5;
    hero->unlockControls();
    EXPECT_FALSE(hero->cd->has(k));
    EXPECT_FALSE(hero->controlsLocked());
}

TEST_F(HeroControl, AHeroNotAwakeDoesNothingInItsFrameOrStep) {
    en::Hero* asleep = en::Hero::create(pr::Game::ME, u"Verudoza");
    const rt::Int k = tool::Cooldown::key(u"lifeFeedback");
    asleep->cd->setS(k, 1);
    asleep->lastHitTimer = 10;
    asleep->preUpdate();
    asleep->fixedUpdate();
    EXPECT_DOUBLE_EQ(asleep->cd->getF(k) / 60, 1);
    EXPECT_DOUBLE_EQ(asleep->lastHitTimer, 10);
    EXPECT_DOUBLE_EQ(asleep->invisibilityTimer, 0);
}

TEST_F(HeroControl, CrouchOnlyOnTheGroundAndKeptThroughALock) {
    key(KEY_DOWN, true);
    hero->preUpdate();
    EXPECT_TRUE(hero->hasAffect(Affect::Crouch));
    // Crouching walks nowhere, though the walk still counts.
    key(KEY_RIGHT, true);
    hero->preUpdate();
    hero->dx = 0;
    hero->walk();
    EXPECT_DOUBLE_EQ(hero->dx, 0);
    EXPECT_EQ(hero->walkCycle, 1);
    key(KEY_RIGHT, false);
    // Locked while crouching: the crouch stays.
    hero->cd->setS(tool::Cooldown::key(u"ctrlLock"), 2);
    key(KEY_DOWN, false);
    for (int i = 0; i < 20; i++) {
        rt::Clock::advance(1 / 60.0);
        hero->preUpdate();
    }
    EXPECT_TRUE(hero->hasAffect(Affect::Crouch));
    // In the air, holding down gives nothing.
    hero->cd->unset(tool::Cooldown::key(u"ctrlLock"));
    hero->removeAffect(Affect::Crouch);
    hero->setPosCase(5, 2, 0.5, 0.5);
    key(KEY_DOWN, true);
    hero->preUpdate();
    EXPECT_FALSE(hero->hasAffect(Affect::Crouch));
}

TEST_F(HeroControl, CoyoteTimeRunsOutAfterLeavingTheGround) {
    const rt::Int k = tool::Cooldown::key(u"wasOnGround");
    hero->preUpdate();
    EXPECT_NEAR(hero->cd->getF(k) / 60, 0.1, 1e-6);
    hero->setPosCase(5, 2, 0.5, 0.5);
    hero->dy = 0.2;
    for (int i = 0; i < 3; i++) hero->preUpdate();  // three frames of 1/60 s in the air
    EXPECT_NEAR(hero->cd->getF(k) / 60, 0.05, 1e-3);
    for (int i = 0; i < 4; i++) hero->preUpdate();
    EXPECT_FALSE(hero->cd->has(k));
    // A coyote time of 0 gives none.
    cdb::Row::getRecord(hero->get_infos(), u"props")->set(u"coyoteTime", rt::Dyn(0.0));
    hero->setPosCase(5, 4, 0.5, 1);
    hero->dy = 0;
    hero->cd->setS(k, 1);
    hero->preUpdate();
    EXPECT_FALSE(hero->cd->has(k));
}

TEST_F(HeroControl, TheWalkSpeedByStatusAndWater) {
    struct Case {
        const char* what;
        std::function<void()> set;
        double factor;
    };
    const double base = 0.3;
    for (const Case& c :
         {Case{"plain", [] {}, 1}, Case{"use buff", [&] { hero->setAffectS(Affect::RunSpeedOnUseBuff, 1); }, 1.4},
          Case{"kill and crit buffs",
               [&] {
                   hero->setAffectS(Affect::RunSpeedOnKillBuff, 1);
                   hero->setAffectS(Affect::RunSpeedOnCritBuff, 1);
               },
               1.4},
          Case{"over traps", [&] { hero->setAffectS(Affect::RunSpeedOnTrap, 1); }, 1.5},
          Case{"half combo", [&] { hero->spdComboKills = 5; }, 1.2},
          Case{"full combo", [&] { hero->spdComboKills = 10; }, 1.4},
          Case{"water", [&] { hero->cd->setS(tool::Cooldown::key(u"inWater"), 1); }, 0.8},
          Case{"deep water wins",
               [&] {
                   hero->cd->setS(tool::Cooldown::key(u"inWater"), 1);
                   hero->cd->setS(tool::Cooldown::key(u"inDeepWater"), 1);
               },
               0.6}}) {
        SetUp();
        c.set();
        hero->set_dir(1);
        hero->frameWalkSpd = 1;
        hero->accelFactor = 1;
        hero->dx = 0;
        hero->walk();
        EXPECT_NEAR(hero->dx, base * c.factor, 1e-9) << c.what;
        TearDown();
    }
}

TEST_F(HeroControl, NoWalkDuringDodgeDiveOrMoveLock) {
    for (Affect a : {Affect::DodgeShield, Affect::DiveAttack}) {
        hero->setAffectS(a, 1);
        hero->frameWalkSpd = 1;
        hero->accelFactor = 0.5;
        hero->walkCycle = 4;
        hero->dx = 0;
        hero->walk();
        EXPECT_DOUBLE_EQ(hero->dx, 0);
        EXPECT_DOUBLE_EQ(hero->accelFactor, 0.5);
        EXPECT_EQ(hero->walkCycle, 0);
        hero->removeAffect(a);
    }
}

TEST_F(HeroControl, FixedStepGatesAirControlAndLongFalls) {
    const rt::Int air = tool::Cooldown::key(u"airControlAvail");
    hero->fixedUpdate();
    EXPECT_NEAR(hero->cd->getF(air) / 60, 1.1, 1e-6);
    hero->collisionMode = CollisionMode::Ladder;
    hero->fixedUpdate();
    EXPECT_NEAR(hero->cd->getF(air) / 60, 0.8, 1e-6);
    hero->collisionMode = CollisionMode::Normal;
    // Frozen: no fall at all.
    hero->setPosCase(5, 1, 0.5, 0.5);
    hero->cd->setS(tool::Cooldown::key(u"noUpdate"), 1);
    hero->lastHitTimer = 10;
    hero->fixedUpdate();
    EXPECT_EQ(hero->cy, 1);
    EXPECT_DOUBLE_EQ(hero->dy, 0);
    EXPECT_DOUBLE_EQ(hero->lastHitTimer, 10);
    hero->cd->unset(tool::Cooldown::key(u"noUpdate"));
    hero->fixedUpdate();
    EXPECT_DOUBLE_EQ(hero->lastHitTimer, 8);
    EXPECT_GT(hero->dy, 0);
    // A fall from 1.7 units (10.2 cells) up halves the horizontal speed every step.
    hero->fallStartY = (hero->cy + hero->yr) * 24 - 1.7 * 144 - 30;
    hero->dx = 0.2;
    hero->fixedUpdate();
    EXPECT_LT(std::fabs(hero->dx), 0.2 * 0.3 * 0.5 + 1e-9);
}

TEST_F(HeroControl, TheHorizontalValuePrefersLeftAndIsSilentWhileLocked) {
    tool::ControllerAccess* a = hero->controller;
    key(KEY_RIGHT, true);
    EXPECT_FLOAT_EQ(a->getHorizontalValue(), 1);
    key(KEY_LEFT, true);
    EXPECT_FLOAT_EQ(a->getHorizontalValue(), -1);
    key(KEY_UP, true);
    EXPECT_FLOAT_EQ(a->getVerticalValue(), 1);
    key(KEY_DOWN, true);
    EXPECT_FLOAT_EQ(a->getVerticalValue(), -1);
    EXPECT_TRUE(hero->shouldTurn() == (hero->dir == 1));
    a->lock();
    EXPECT_FLOAT_EQ(a->getHorizontalValue(), 0);
    EXPECT_FLOAT_EQ(a->getVerticalValue(), 0);
    EXPECT_FALSE(hero->shouldTurn());
}

}  // namespace

namespace {

TEST_F(HeroControl, NearbyMonstersAreCountedByDistanceWhenSeenOrSeenLately) {
    pr::Level* l = fixture::stepLevelOf(fixture::stepMapOf({
        "##############################",
        "#.........#..................#",
        "#.........#..................#",
        "##############################",
    }));
    en::Hero* h = heroIn(l, 2, 2);
    auto mob = [&](rt::Int cx, double xr) {
        en::Mob* m = en::Mob::create(l, cx, 2);
        m->setPosCase(cx, 2, xr, 1);
        m->set_targetable(true);
        m->set_team(l->teamMob);
        m->initLife(10);
        return m;
    };
    h->updateNearbyMobCounts();
    ASSERT_EQ(h->nearbyMobCounts->length(), 21);
    for (rt::Int c : *h->nearbyMobCounts) EXPECT_EQ(c, 0);

    en::Mob* near = mob(6, 0.4);      // 3.9 cells: distance 3
    en::Mob* hidden = mob(14, 0.5);   // behind the wall
    en::Mob* dead = mob(5, 0.5);
    dead->life = 0;
    en::Mob* asleep = mob(4, 0.5);
    asleep->isOutOfGame = true;
    h->updateNearbyMobCounts();
    EXPECT_EQ((*h->nearbyMobCounts)[2], 0);
    EXPECT_EQ((*h->nearbyMobCounts)[3], 1);
    EXPECT_EQ((*h->nearbyMobCounts)[20], 1);
    EXPECT_TRUE(near->cd->has(tool::Cooldown::key(u"nearRecently")));
    EXPECT_FALSE(hidden->cd->has(tool::Cooldown::key(u"nearRecently")));

    // Seen lately: still counted after going behind the wall.
    near->setPosCase(12, 2, 0.5, 1);
    h->updateNearbyMobCounts();
    EXPECT_EQ((*h->nearbyMobCounts)[10], 1);
    EXPECT_EQ((*h->nearbyMobCounts)[9], 0);
    // Far beyond the counted distances: nothing counted, but marked as seen.
    near->cd->unset(tool::Cooldown::key(u"nearRecently"));
    near->setPosCase(9, 2, 0.5, 1);
    en::Mob* far = mob(28, 0.5);
    l->map->collisions->set(10 + 1 * 30, 0);
    l->map->collisions->set(10 + 2 * 30, 0);
    h->updateNearbyMobCounts();
    EXPECT_TRUE(far->cd->has(tool::Cooldown::key(u"nearRecently")));
    EXPECT_EQ((*h->nearbyMobCounts)[20], 2);  // the near one and the one that was hidden
}

}  // namespace

namespace {

// A ladder under a one-way platform: ladder cells in column 4 from row 4 to row 7, the ladder's
// top spot at (4, 2), its bottom at (4, 7).
class HeroLadder : public HeroControl {
protected:
    void SetUp() override {
        HeroControl::SetUp();
        l = fixture::stepLevelOf(fixture::stepMapOf({
            "##########",
            "#........#",
            "#........#",
            "####-#####",
            "#...H....#",
            "#...H....#",
            "#...H....#",
            "#...H....#",
            "##########",
        }));
        l->map->initSpots();
        h = heroIn(l, 4, 7);
    }
    // Frames of 1/60 s of input only.
    void frames(rt::Int n) {
        for (rt::Int i = 0; i < n; i++) h->preUpdate();
    }
    bool climbing() const { return h->collisionMode == CollisionMode::Ladder; }

    pr::Level* l = nullptr;
    en::Hero* h = nullptr;
};

TEST_F(HeroLadder, UpInALadderCellGrabsItUnlessADirectionIsHeld) {
    key(KEY_UP, true);
    key(KEY_RIGHT, true);
    frames(1);
    EXPECT_FALSE(climbing());
    key(KEY_RIGHT, false);
    frames(1);
    EXPECT_TRUE(climbing());
    EXPECT_FALSE(h->hasGravity);
    EXPECT_TRUE(h->controlsLocked());  // a short lock after the grab
    EXPECT_TRUE(h->cd->has(tool::Cooldown::key(u"jumpLock")));
}

TEST_F(HeroLadder, OnTheLadderInputPushesAndTurnsOnly) {
    h->setPosCase(4, 5, 0.5, 0.5);
    h->startClimbing(true);
    frames(8);  // the grab's lock runs out
    key(KEY_UP, true);
    frames(1);
    EXPECT_EQ(h->climbPushDir, -1);
    key(KEY_DOWN, true);  // both held on keys: down wins
    frames(1);
    EXPECT_EQ(h->climbPushDir, 1);
    key(KEY_UP, false);
    key(KEY_DOWN, false);
    h->climbPushDir = 0;
    h->set_dir(1);
    h->accelFactor = 0.4;
    key(KEY_LEFT, true);
    frames(1);
    EXPECT_EQ(h->dir, -1);
    EXPECT_DOUBLE_EQ(h->frameWalkSpd, 0);
    EXPECT_DOUBLE_EQ(h->accelFactor, 0.4);
    EXPECT_TRUE(climbing());
}

TEST_F(HeroLadder, DownAtTheBottomReleasesAndBlocksGrabsAWhile) {
    h->startClimbing(true);
    frames(8);
    key(KEY_DOWN, true);
    frames(1);
    EXPECT_FALSE(climbing());
    EXPECT_TRUE(h->hasGravity);
    EXPECT_DOUBLE_EQ(h->dy, 0.2);
    EXPECT_NEAR(h->cd->getF(tool::Cooldown::key(u"climbLock")), 0.7 * 60, 1e-6);
    EXPECT_FALSE(h->cd->has(tool::Cooldown::key(u"wasOnGround")));
    key(KEY_DOWN, false);
    h->dy = 0;
    key(KEY_UP, true);
    frames(1);
    EXPECT_FALSE(climbing());
}

TEST_F(HeroLadder, ClimbingUpLeavesOverTheTopAndALostLadderDropsTheHero) {
    h->setPosCase(4, 4, 0.5, 0.5);
    h->startClimbing(true);
    frames(8);
    key(KEY_UP, true);
    frames(1);
    EXPECT_FALSE(climbing());
    EXPECT_EQ(h->cy, 2);
    EXPECT_DOUBLE_EQ(h->yr, 1.0);
    EXPECT_TRUE(h->hasAffect(Affect::SmallBodyHeight));
    key(KEY_UP, false);

    h->setPosCase(7, 5, 0.5, 0.5);
    h->collisionMode = CollisionMode::Ladder;
    frames(1);
    EXPECT_FALSE(climbing());
}

TEST_F(HeroLadder, DownAtTheLadderTopOrBesideItClimbsDownThreeCells) {
    for (rt::Int startX : {4, 3, 5}) {
        SetUp();
        h->setPosCase(startX, 2, 0.5, 1);
        key(KEY_DOWN, true);
        frames(1);
        EXPECT_TRUE(climbing()) << startX;
        EXPECT_EQ(h->cx, 4) << startX;
        EXPECT_EQ(h->cy, 5) << startX;
        EXPECT_DOUBLE_EQ(h->yr, 0.5);
        TearDown();
    }
}

TEST_F(HeroLadder, UpInTheAirBesideALadderSnapsIntoItsColumn) {
    h->setPosCase(3, 5, 0.9, 0.5);
    h->dy = 0.1;
    key(KEY_UP, true);
    frames(1);
    EXPECT_TRUE(climbing());
    EXPECT_EQ(h->cx, 4);
    EXPECT_DOUBLE_EQ(h->xr, 0.25);
    // During a dive or with a climbing ban, nothing is grabbed.
    for (Affect a : {Affect::DiveAttack, Affect::CannotClimb}) {
        h->stopClimbing();
        h->cd->unset(tool::Cooldown::key(u"climbLock"));
        h->setPosCase(3, 5, 0.9, 0.5);
        h->dy = 0.1;
        h->setAffectS(a, 1);
        frames(1);
        EXPECT_FALSE(climbing());
        h->removeAffect(a);
    }
}

TEST_F(HeroLadder, SpotsOutsideTheMapAreNeverReadFromANeighbouringRow) {
    // (-6, 5) and (14, 3) fall on ladder cells of other rows in the map's flat array.
    EXPECT_TRUE(l->map->hasSpot(0, -6, 5));
    EXPECT_FALSE(h->spotAt(0, -6, 5));
    EXPECT_FALSE(h->spotAt(0, 14, 3));
    EXPECT_TRUE(h->spotAt(0, 4, 5));
}

}  // namespace

namespace {

TEST_F(HeroLadder, APushMovesTheClimberAboutACellFasterWithTurboAndKeepsItOnTheAxis) {
    for (bool turbo : {false, true}) {
        SetUp();
        h->setPosCase(4, 6, 0.9, 0.5);
        h->startClimbing(true);
        h->cd->unset(tool::Cooldown::key(u"climbTurbo"));
        if (turbo) h->cd->setS(tool::Cooldown::key(u"climbTurbo"), 1);
        h->set_dir(1);
        h->climbPushDir = -1;
        double y0 = h->cy + h->yr;
        h->fixedUpdate();
        EXPECT_DOUBLE_EQ(h->dy, turbo ? -0.825 : -0.55);
        EXPECT_EQ(h->climbPushDir, 0);
        EXPECT_TRUE(h->cd->has(tool::Cooldown::key(u"climbPush")));
        EXPECT_DOUBLE_EQ(h->xr, 0.9 + (0.3 - 0.9) * 0.5);
        for (int i = 0; i < 12; i++) h->fixedUpdate();
        double moved = y0 - (h->cy + h->yr);
        EXPECT_NEAR(moved, turbo ? 1.65 : 1.1, 0.1) << turbo;
        EXPECT_TRUE(climbing());
        TearDown();
    }
}

TEST_F(HeroControl, AWalkingHeroStepsUpOntoAOneCellStepButNotWhenStill) {
    pr::Level* l = fixture::stepLevelOf(fixture::stepMapOf({
        "############",
        "#..........#",
        "#..........#",
        "#......#####",
        "############",
    }));
    l->map->initSpots();
    en::Hero* h = heroIn(l, 6, 3);
    ASSERT_TRUE(h->spotAt(10, 6, 3));
    h->set_dir(1);
    h->dx = 0;
    h->stepUp();
    EXPECT_DOUBLE_EQ(h->yr, 1);
    h->dx = 0.1;
    h->stepUp();
    EXPECT_DOUBLE_EQ(h->yr, 0.35);
    EXPECT_NEAR(h->dx, 0.8, 1e-12);
    EXPECT_NEAR(h->dy, -0.33, 1e-12);
    EXPECT_TRUE(h->cd->has(tool::Cooldown::key(u"forceRunAnim")));
}

TEST_F(HeroControl, ARisingHeroPopsUpThroughAOneWayPlatform) {
    struct Case {
        const char* what;
        rt::Int platformRow;  // one or two rows above the hero
        bool floating;
        bool blocked;         // a solid cell right above the platform
        rt::Int wantRow;
        double wantYr;
    };
    for (const Case& c : {Case{"one above", 3, false, false, 3, 0.5}, Case{"two above", 2, false, false, 2, 0.5},
                          Case{"flying", 3, true, false, 2, 1.0}, Case{"capped", 3, false, true, 4, -1}}) {
        SetUp();
        const char* platform = "#...-....#";
        const char* cap = c.blocked ? "#...#....#" : "#........#";
        std::vector<const char*> rows = {"##########", "#........#", "#........#", "#........#", "#........#",
                                         "#........#", "#........#", "##########"};
        rows[c.platformRow] = platform;
        rows[c.platformRow - 1] = cap;
        auto* m = new level::LevelMap();
        m->hei = static_cast<rt::Int>(rows.size());
        m->wid = 10;
        m->collisions = new binser::Vector<rt::Int>(m->wid * m->hei);
        m->groundYr = new binser::Vector<double>(m->wid * m->hei);
        for (rt::Int y = 0; y < m->hei; y++)
            for (rt::Int x = 0; x < m->wid; x++) {
                char ch = rows[y][x];
                (*m->collisions)[x + y * m->wid] = ch == '#' ? 0x3 : ch == '-' ? 0xB : 0;
                (*m->groundYr)[x + y * m->wid] = 1.0;
            }
        pr::Level* l = fixture::stepLevelOf(m);
        en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
        h->wakeup(l, 4, 4);
        h->setPosCase(4, 4, 0.5, 0.5);
        h->dy = -0.1;  // near the top of the rise
        if (c.floating) h->setAffectS(Affect::IgnoreGravity, 1);
        h->jumpThroughUp();
        if (c.wantYr < 0) {
            EXPECT_EQ(h->cy, 4) << c.what;
            EXPECT_FALSE(h->cd->has(tool::Cooldown::key(u"jumpThroughUp"))) << c.what;
        } else {
            EXPECT_EQ(h->cy, c.wantRow) << c.what;
            EXPECT_DOUBLE_EQ(h->yr, c.wantYr) << c.what;
            EXPECT_DOUBLE_EQ(h->bdy, c.floating ? 0 : -0.4) << c.what;
            EXPECT_TRUE(h->cd->has(tool::Cooldown::key(u"jumpThroughUp"))) << c.what;
            EXPECT_TRUE(h->controlsLocked()) << c.what;
        }
        // Still rising fast: not yet.
        h->cd->unset(tool::Cooldown::key(u"jumpThroughUp"));
        h->setPosCase(4, 4, 0.5, 0.5);
        h->dy = -0.3;
        h->jumpThroughUp();
        EXPECT_EQ(h->cy, 4) << c.what;
        TearDown();
    }
}

}  // namespace

namespace {

TEST_F(HeroControl, TheBodyIsSmallWhileCrouchingAndGrowsBackAMomentLater) {
    hero->updateBodyHeight();
    EXPECT_DOUBLE_EQ(hero->hei, 2.25 * 24);
    EXPECT_DOUBLE_EQ(hero->radius, 16.8);
    hero->setAffectS(Affect::Crouch, 1);
    hero->updateBodyHeight();
    EXPECT_DOUBLE_EQ(hero->hei, 1.5 * 24);
    EXPECT_DOUBLE_EQ(hero->radius, 12);
    EXPECT_TRUE(hero->smallHitbox);
    hero->removeAffect(Affect::Crouch);
    hero->updateBodyHeight();
    EXPECT_FALSE(hero->smallHitbox);
    EXPECT_DOUBLE_EQ(hero->hei, 1.5 * 24);  // not yet
    for (int i = 0; i < 9; i++) hero->preUpdate();
    hero->updateBodyHeight();
    EXPECT_DOUBLE_EQ(hero->hei, 2.25 * 24);
    // Crouching in the air is no small body; a small-body status is, anywhere.
    hero->setPosCase(5, 2, 0.5, 0.5);
    hero->setAffectS(Affect::Crouch, 1);
    hero->updateBodyHeight();
    EXPECT_FALSE(hero->smallHitbox);
    hero->setAffectS(Affect::SmallBodyHeight, 1);
    hero->updateBodyHeight();
    EXPECT_TRUE(hero->smallHitbox);
}

TEST_F(HeroControl, NothingPushesADeadOrInvisibleHero) {
    EXPECT_DOUBLE_EQ(hero->get_weight(), 1);
    hero->setAffectS(Affect::Invisibility, 1);
    EXPECT_DOUBLE_EQ(hero->get_weight(), 0);
    hero->removeAffect(Affect::Invisibility);
    hero->life = 0;
    EXPECT_DOUBLE_EQ(hero->get_weight(), 0);
}

}  // namespace

namespace {

// A tall room whose right wall can be clung to.
class HeroWall : public HeroControl {
protected:
    void SetUp() override {
        HeroControl::SetUp();
        l = fixture::stepLevelOf(fixture::stepMapOf({
            "##########",
            "#........#",
            "#........#",
            "#........#",
            "#........#",
            "#........#",
            "#........#",
            "#........#",
            "#........#",
            "#........#",
            "#........#",
            "##########",
        }));
        l->map->initSpots();
        auto* user = new User();
        user->itemMeta = new tool::ItemMetaManager(user);
        user->itemMeta->permanentItems->push(u"WallJumpKey");
        pr::Game::ME->user = user;
        h = heroIn(l, 8, 7, 0.7, 0.5);
        h->set_dir(1);
    }
    pr::Level* l = nullptr;
    en::Hero* h = nullptr;
};

TEST_F(HeroWall, PushingAWallInTheAirClingsToIt) {
    ASSERT_TRUE(h->spotAt(20, 8, 7));
    h->dy = 0.5;  // falling fast
    EXPECT_TRUE(h->canWallGrab());
    key(KEY_RIGHT, true);
    h->fixedUpdate();
    EXPECT_EQ(h->collisionMode, CollisionMode::WallGrab);
    EXPECT_FALSE(h->hasGravity);
    EXPECT_DOUBLE_EQ(h->xr, 0.6);
    EXPECT_NEAR(h->cd->getF(tool::Cooldown::key(u"wallMaintain")) / 60, 3, 0.05);
    EXPECT_FALSE(h->cd->has(tool::Cooldown::key(u"wallClimbMomentum")));
    EXPECT_FALSE(h->canWallGrab());
}

TEST_F(HeroWall, RisingSlowlyStartsAWallRunUnlessDownIsHeld) {
    for (bool down : {false, true}) {
        SetUp();
        h->dy = 0.1;
        key(KEY_RIGHT, true);
        if (down) key(KEY_DOWN, true);
        h->fixedUpdate();
        EXPECT_EQ(h->collisionMode, CollisionMode::WallGrab) << down;
        EXPECT_EQ(h->cd->has(tool::Cooldown::key(u"wallClimbMomentum")), !down) << down;
        TearDown();
    }
}

TEST_F(HeroWall, NoGrabWithoutTheKeyOnTheGroundOrOnALockedSide) {
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    for (const Case& c : {Case{"no key", [&] { pr::Game::ME->user->itemMeta->permanentItems->remove(u"WallJumpKey"); }},
                          Case{"on the ground", [&] { h->setPosCase(8, 10, 0.7, 1); }},
                          Case{"side locked",
                               [&] { h->cd->setS(tool::Cooldown::withSubIndex(tool::Cooldown::key(u"wallGrabLock"), 1), 1); }},
                          Case{"dive", [&] { h->setAffectS(Affect::DiveAttack, 1); }}}) {
        SetUp();
        c.set();
        EXPECT_FALSE(h->canWallGrab()) << c.what;
        TearDown();
    }
}

TEST_F(HeroWall, AGrabSlidesAfterAWhileAndEndsInTimeWithALockOnThatSide) {
    key(KEY_RIGHT, true);
    h->dy = 0.5;
    h->fixedUpdate();
    ASSERT_EQ(h->collisionMode, CollisionMode::WallGrab);
    key(KEY_RIGHT, false);
    // Frames of 1/60 s with a fixed step every other frame, for 3.2 s.
    bool slid = false;
    for (int f = 0; f < 192 && h->collisionMode == CollisionMode::WallGrab; f++) {
        h->preUpdate();
        if (f % 2) {
            h->fixedUpdate();
            slid |= h->dy > 0;
        }
    }
    EXPECT_TRUE(slid);
    EXPECT_EQ(h->collisionMode, CollisionMode::Normal);
    EXPECT_TRUE(h->hasGravity);
    EXPECT_TRUE(h->cd->has(tool::Cooldown::withSubIndex(tool::Cooldown::key(u"wallGrabLock"), 1)));
    EXPECT_FALSE(h->cd->has(tool::Cooldown::withSubIndex(tool::Cooldown::key(u"wallGrabLock"), -1)));
}

}  // namespace

namespace {

TEST_F(HeroControl, ALedgeFacedInTheAirIsClimbedOrHoppedOnto) {
    pr::Level* l = fixture::stepLevelOf(fixture::stepMapOf({
        "##########",
        "#........#",
        "#........#",
        "#......###",
        "#......###",
        "#......###",
        "#......###",
        "##########",
    }));
    l->map->initSpots();
    struct Case {
        const char* what;
        rt::Int cy;
        double dy;
        bool climbUp;
    };
    for (const Case& c : {Case{"two rows below the top", 4, 0.1, true}, Case{"just below, falling", 3, 0.2, false},
                          Case{"just below, rising", 3, -0.1, false}}) {
        en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
        h->wakeup(l, 6, c.cy);
        h->setPosCase(6, c.cy, 0.7, 0.5);
        h->set_dir(1);
        h->dy = c.dy;
        h->fallStartY = (h->cy + h->yr) * 24;
        ASSERT_TRUE(h->spotAt(15, 6, c.cy)) << c.what;
        h->ledgeGrabTriggers();
        if (c.climbUp || c.dy > 0) {
            EXPECT_EQ(h->cx, 7) << c.what;
            EXPECT_EQ(h->cy, 2) << c.what;
            EXPECT_DOUBLE_EQ(h->xr, 0.05) << c.what;
        } else {
            EXPECT_EQ(h->cx, 6) << c.what;
            EXPECT_DOUBLE_EQ(h->dy, -0.4) << c.what;
            EXPECT_TRUE(h->cd->has(tool::Cooldown::key(u"hopUp"))) << c.what;
        }
        EXPECT_TRUE(h->hasAffect(Affect::SmallBodyHeight)) << c.what;
        EXPECT_TRUE(h->cd->has(tool::Cooldown::withSubIndex(tool::Cooldown::key(u"wallGrabLock"), 1))) << c.what;
        h->destroy();
        l->runEntitiesGC();
    }
    // Facing away, or too near the cell's left side: nothing.
    en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
    h->wakeup(l, 6, 4);
    h->setPosCase(6, 4, 0.3, 0.5);
    h->set_dir(1);
    h->ledgeGrabTriggers();
    EXPECT_EQ(h->cx, 6);
    h->setPosCase(6, 4, 0.7, 0.5);
    h->set_dir(-1);
    h->ledgeGrabTriggers();
    EXPECT_EQ(h->cx, 6);
}

}  // namespace

namespace {

TEST_F(HeroControl, HardLandingsStunByHeight) {
    struct Case {
        double height;
        bool crouch, stun, locked;
        double seconds;
    };
    for (const Case& c : {Case{0.5, false, false, false, 0}, Case{1.0, true, false, true, 0.01},
                          Case{1.5, true, false, true, 0.1}, Case{2.5, true, true, false, 1},
                          Case{4, true, true, false, 2}}) {
        SetUp();
        double heard = -1;
        hero->heroSignals->landSignal->add([&heard](double h) { heard = h; });
        hero->cd->setS(tool::Cooldown::key(u"climbLock"), 1);
        hero->accelFactor = 0.8;
        hero->onLand(c.height);
        EXPECT_DOUBLE_EQ(heard, c.height);
        EXPECT_FALSE(hero->cd->has(tool::Cooldown::key(u"climbLock")));
        EXPECT_EQ(hero->hasAffect(Affect::Crouch), c.crouch) << c.height;
        EXPECT_EQ(hero->hasAffect(Affect::Stun), c.stun) << c.height;
        EXPECT_EQ(hero->cd->has(tool::Cooldown::key(u"ctrlLock")), c.locked) << c.height;
        if (c.crouch) EXPECT_NEAR(hero->getAffectDurationS(Affect::Crouch), c.seconds, 0.02) << c.height;
        EXPECT_DOUBLE_EQ(hero->accelFactor, c.seconds >= 0.5 ? 0 : 0.8) << c.height;
        TearDown();
    }
    // A dodge softens the landing; a protected landing has no stun and uses its protection up.
    SetUp();
    hero->setAffectS(Affect::DodgeShield, 1);
    hero->onLand(0.9);  // 0.585: below the stun
    EXPECT_FALSE(hero->hasAffect(Affect::Crouch));
    hero->removeAffect(Affect::DodgeShield);
    hero->setAffectS(Affect::NoFallDamageOnce, 5);
    hero->onLand(2.5);
    EXPECT_FALSE(hero->hasAffect(Affect::Stun));
    EXPECT_FALSE(hero->hasAffect(Affect::NoFallDamageOnce));
}

TEST_F(HeroControl, PlacingTheHeroIsNoFallAndRunsItsHook) {
    rt::Int placed = 0;
    hero->onSetPosCase = [&placed] { placed++; };
    hero->setPosCase(5, 1, 0.5, 0.5);
    EXPECT_DOUBLE_EQ(hero->fallStartY, (1 + 0.5) * 24);
    EXPECT_EQ(placed, 1);
    hero->setPosPixel(100, 60);
    EXPECT_DOUBLE_EQ(hero->fallStartY, (hero->cy + hero->yr) * 24);
    EXPECT_EQ(placed, 1);
    // Falling from there to the floor lands with the height of that drop.
    double landed = -1;
    hero->heroSignals->landSignal->add([&landed](double h) { landed = h; });
    rt::Int touched = 0;
    hero->heroSignals->touchGroundSignal->add([&touched] { touched++; });
    for (int i = 0; i < 60 && landed < 0; i++) hero->fixedUpdate();
    EXPECT_EQ(touched, 1);
    EXPECT_NEAR(landed, (4 + 1 - 60.0 / 24) * 24 / 144, 0.01);
}

}  // namespace

namespace {

// A pit in the floor from column 3 to 6; the hero falls in it at (4, 4).
class HeroPit : public HeroControl {
protected:
    void SetUp() override {
        HeroControl::SetUp();
        l = fixture::stepLevelOf(fixture::stepMapOf({
            "##########",
            "#........#",
            "#........#",
            "###....###",
            "#........#",
            "##########",
        }));
        l->map->initSpots();
        for (rt::Int x = 3; x <= 6; x++) l->map->addSpot(12, x, 4);
        h = heroIn(l, 4, 4, 0.5, 0.5);
        h->initLife(100);
    }
    pr::Level* l = nullptr;
    en::Hero* h = nullptr;
};

TEST_F(HeroPit, AFallChoosesTheNearestGoodStandingPlaceAndLocksTheControls) {
    h->lastStablePt = nullptr;
    h->onFatalFallStart();
    EXPECT_TRUE(h->cd->has(tool::Cooldown::key(u"fatalFalling")));
    EXPECT_TRUE(h->controlsLocked());
    ASSERT_NE(h->lastStablePt, nullptr);
    EXPECT_EQ(h->lastStablePt->cx, 2);
    EXPECT_EQ(h->lastStablePt->cy, 2);
    // Near the last stable point wins over the nearest.
    SetUp();
    h->lastStablePt = new tool::CPoint(7, 2);
    tool::CPoint* before = h->lastStablePt;
    h->onFatalFallStart();
    EXPECT_EQ(h->lastStablePt->cx, 7);
    EXPECT_NE(h->lastStablePt, before);  // a new point
}

TEST_F(HeroPit, TheFallHurtsAndTheHeroComesBackShielded) {
    h->lastStablePt = new tool::CPoint(7, 2);
    h->onFatalFallStart();
    h->onFatalFallDamage();
    EXPECT_LT(h->life, 100);
    ASSERT_TRUE(h->cd->has(tool::Cooldown::key(u"fatalFallRepop")));
    h->set_dir(-1);
    for (int i = 0; i < 31; i++) h->preUpdate();  // half a second of frames
    EXPECT_EQ(h->cx, 7);
    EXPECT_EQ(h->cy, 2);
    EXPECT_DOUBLE_EQ(h->xr, 0.75);  // placed by the facing before the fall
    EXPECT_DOUBLE_EQ(h->yr, 1.0);
    EXPECT_FALSE(h->cd->has(tool::Cooldown::key(u"fatalFalling")));
    EXPECT_NEAR(h->getAffectDurationS(Affect::GlobalShield), 2.5, 0.05);
    EXPECT_NEAR(h->cd->getF(tool::Cooldown::key(u"ctrlLock")) / 60, 1, 0.05);
    // The pit below on the left: the hero faces away from it.
    EXPECT_EQ(h->dir, 1);
}

TEST_F(HeroPit, AStablePointInAWallMovesToAFreeStandingCellNearIt) {
    h->lastStablePt = new tool::CPoint(8, 3);  // inside the floor
    h->respawnOnLastStable(false, 0);
    EXPECT_FALSE(l->map->isSolid(h->cx, h->cy));
    EXPECT_TRUE(l->map->isSolid(h->cx, h->cy + 1));
    EXPECT_LE(std::abs(h->cx - 8) + std::abs(h->cy - 3), 2);
    EXPECT_EQ(h->lastStablePt->cx, h->cx);
}

}  // namespace

namespace {

TEST_F(HeroControl, AFightLastsWhileATargetingMonsterIsNear) {
    const rt::Int k = tool::Cooldown::key(u"inCombat");
    EXPECT_FALSE(hero->inCombat());
    hero->invisibilityTimer = 40;
    hero->onCombatAction();
    EXPECT_DOUBLE_EQ(hero->invisibilityTimer, 0);
    EXPECT_TRUE(hero->cd->has(tool::Cooldown::key(u"combatRun")));
    // Nobody near: still a fight, fading.
    EXPECT_TRUE(hero->inCombat());
    EXPECT_NEAR(hero->cd->getF(k), 300 * 0.8, 1e-3);
    // A monster after the hero within 15 cells keeps it going.
    en::Mob* m = en::Mob::create(level, 12, 4);
    m->setPosCase(12, 4, 0.5, 1);
    m->set_targetable(true);
    m->set_team(level->teamMob);
    m->aTarget = hero;
    EXPECT_TRUE(hero->inCombat());
    EXPECT_NEAR(hero->cd->getF(k), 300, 1e-3);  // back to 5 s
    // Beyond 15 cells it does not count.
    m->setPosCase(1, 1, 0.5, 1);
    m->cx = 30;
    EXPECT_TRUE(hero->inCombat());
    EXPECT_NEAR(hero->cd->getF(k), 300 * 0.8, 1e-3);
    m->setPosCase(12, 4, 0.5, 1);
    // On a ladder the fight fades faster.
    m->aTarget = nullptr;
    hero->collisionMode = CollisionMode::Ladder;
    EXPECT_TRUE(hero->inCombat());
    EXPECT_NEAR(hero->cd->getF(k), 240 * 0.6 * 0.8, 1e-3);
}

}  // namespace

namespace {

TEST_F(HeroControl, KillsBuildTheSpeedComboAndTimeWearsItDown) {
    for (int i = 0; i < 4; i++) hero->onMobDeath(nullptr);
    EXPECT_EQ(hero->spdComboKills, 4);
    EXPECT_DOUBLE_EQ(hero->speedComboLevel(), 0);
    EXPECT_DOUBLE_EQ(hero->spdComboFrames, 60);
    EXPECT_FALSE(hero->hasAnySpeedBuff());
    hero->onMobDeath(nullptr);
    EXPECT_DOUBLE_EQ(hero->speedComboLevel(), 0.5);
    EXPECT_TRUE(hero->customStatuses->contains(u"affectSpeedUp"));
    EXPECT_TRUE(hero->hasAnySpeedBuff());
    for (int i = 0; i < 20; i++) hero->onMobDeath(nullptr);
    EXPECT_EQ(hero->spdComboKills, 10);  // capped at the combo's size
    EXPECT_DOUBLE_EQ(hero->speedComboLevel(), 1);
    // Two seconds of fixed steps without a kill take three kills off, and again.
    for (int i = 0; i < 60; i++) hero->speedComboDecay();
    EXPECT_EQ(hero->spdComboKills, 7);
    for (int i = 0; i < 120; i++) hero->speedComboDecay();
    EXPECT_EQ(hero->spdComboKills, 1);
    EXPECT_FALSE(hero->customStatuses->contains(u"affectSpeedUp"));
    for (int i = 0; i < 60; i++) hero->speedComboDecay();
    EXPECT_EQ(hero->spdComboKills, 0);
    // A dead hero counts no kill.
    hero->life = 0;
    hero->onMobDeath(nullptr);
    EXPECT_EQ(hero->spdComboKills, 0);
}

TEST_F(HeroControl, HealingStopsAtTheMaximumAndEndsSuddenDeathThere) {
    const rt::Int k = tool::Cooldown::key(u"suddenDeath");
    hero->maxLife = 100;
    hero->life = 40;
    hero->cd->setS(k, 5);
    hero->heal(30);
    EXPECT_EQ(hero->life, 70);
    EXPECT_TRUE(hero->cd->has(k));
    hero->heal(50);
    EXPECT_EQ(hero->life, 100);
    EXPECT_FALSE(hero->cd->has(k));
}

}  // namespace
