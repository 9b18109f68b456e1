// The hero's jump through the JUMP action: the ground jump and its extra lift while held, the
// landing, the air jumps and their limit, the drop through a one-way platform, and the jump
// skill kept through a save.
#include <gtest/gtest.h>

#include "Affect.h"
#include "Boot.h"
#include "Const.h"
#include "Data.h"
#include "Main.h"
#include "Options.h"
#include "cdb/IndexId.h"
#include "cdb/MultifileLoadSave.h"
#include "cdb/Row.h"
#include "ControlAction.h"
#include "en/Hero.h"
#include "gcore/Event.h"
#include "gcore/Key.h"
#include "gcore/Res.h"
#include "gcore/res/Loader.h"
#include "gcore/Timer.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "rt/Clock.h"
#include "src/SaveBlobFixture.h"
#include "src/SaveDirFixture.h"
#include "src/en/HeroFixture.h"
#include "src/pr/StepLevelFixture.h"
#include "tool/Controller.h"
#include "tool/Cooldown.h"
#include "tool/hero/HeroMainSkillsManager.h"
#include "tool/mainSkills/NormalJump.h"

namespace {

const char* JUMP_DB = R"([
  {"name": "truelle", "columns": "id:Id value0:Dynamic value1:Dynamic", "lines": [
    {"id": "HeroLifeStartScale", "value0": [0.15, 0.15, 0.3]}, {"id": "HeroLifeTierCap", "value0": [20, 20, 30]}]},
  {"name": "hero", "columns": "id:Id props:Properties skills:List", "lines": [
    {"id": "Verudoza", "props": {"runSpd": 0.3, "gravityFactor": 1, "heroLife": 100, "coyoteTime": 0.1},
     "skills": [
       {"skill": "NormalJump", "duration": 0.05, "cooldown": 0, "flags": 0,
        "props": {"power": 0.5, "count": 4, "buff": 0.04, "power2": 0.45}},
       {"skill": "NoSuchSkill", "duration": 1, "cooldown": 1, "flags": 1}]}]}
])";

constexpr rt::Int KEY_DOWN = 40, KEY_JUMP = 32;

class HeroJump : public fixture::HeroGame {
protected:
    void SetUp() override {
        startGame(JUMP_DB);
        fixture::useGameClasses();  // before anything saved is made
        rt::Clock::setManual(1000);
        gcore::Key::keyPressed = new rt::Array<rt::Int>();
        tool::Controller* c = Boot::ME->controller;
        c->mode |= tool::Controller::ENABLE_KEY;
        c->bind(ControlAction::DOWN, std::nullopt, std::nullopt, std::nullopt, KEY_DOWN);
        c->bind(ControlAction::JUMP, std::nullopt, std::nullopt, std::nullopt, KEY_JUMP);
        level = fixture::stepLevelOf(fixture::stepMapOf({
            "####################",
            "#..................#",
            "#..................#",
            "#..................#",
            "#..................#",
            "#..................#",
            "#..................#",
            "#..................#",
            "#.....---..........#",
            "#..................#",
            "#..................#",
            "####################",
        }));
        hero = en::Hero::create(pr::Game::ME, u"Verudoza");
        hero->wakeup(level, 12, 10);
        hero->setPosCase(12, 10, 0.5, 1);
        rt::Clock::advance(0.5);
        jump = hero->mainSkillsManager->getMainSkill<tool::mainSkills::NormalJump>();
    }
    // One displayed frame with its fixed step.
    void frame(rt::Int n = 1) {
        for (rt::Int i = 0; i < n; i++) {
            gcore::Timer::frameCount++;  // a key goes down for the frame after its event
            hero->preUpdate();
            hero->fixedUpdate();
            rt::Clock::advance(1.0 / 60);
        }
    }
    void tap(rt::Int code) {
        key(code, true);
        frame();
        key(code, false);
    }
    // A press of JUMP read by the hero's pre-update alone: no fixed step moves it afterwards,
    // so a hero on a wall or a ladder is not let go by its own rules first.
    void pressJumpWithoutStep() {
        key(KEY_JUMP, true);
        gcore::Timer::frameCount++;
        hero->preUpdate();
        key(KEY_JUMP, false);
    }
    double footY() const { return hero->cy + hero->yr; }
    // Frames until the hero stands again, the highest foot row on the way (smallest y).
    double flightApex(rt::Int maxFrames = 200) {
        double apex = footY();
        for (rt::Int i = 0; i < maxFrames; i++) {
            frame();
            apex = std::min(apex, footY());
            if (hero->onGround()) break;
        }
        return apex;
    }

    pr::Level* level = nullptr;
    en::Hero* hero = nullptr;
    tool::mainSkills::NormalJump* jump = nullptr;
};

TEST_F(HeroJump, TheHeroRowBuildsItsSkillsSkippingFlaggedEntries) {
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(hero->mainSkillsManager->skills->length(), 1);
    EXPECT_DOUBLE_EQ(jump->duration, 0.05);
    EXPECT_DOUBLE_EQ(jump->cooldown, 0);
    EXPECT_DOUBLE_EQ(jump->holdNormalJumpLock, 0.3);
    EXPECT_EQ(tool::HeroMainSkill::Props::num(jump->skillInfos->props->count), 4);
}

TEST_F(HeroJump, PressingJumpLiftsTheHeroAndItLandsAgain) {
    ASSERT_TRUE(hero->onGround());
    double ground = footY();
    tap(KEY_JUMP);
    EXPECT_LT(hero->dy, 0);
    EXPECT_FALSE(hero->cd->has(tool::Cooldown::key(u"wasOnGround")));
    double apex = flightApex();
    EXPECT_LT(apex, ground - 1);  // rose more than a cell
    EXPECT_TRUE(hero->onGround());
    EXPECT_EQ(hero->cy, 10);
    EXPECT_EQ(jump->airJumps, 0);
    EXPECT_EQ(jump->jumpExtra, 0);
    // The skill is ready again: a second press jumps again.
    frame(3);
    tap(KEY_JUMP);
    EXPECT_LT(hero->dy, 0);
}

TEST_F(HeroJump, HoldingJumpGivesTheExtraLiftATapDoesNot) {
    double ground = footY();
    tap(KEY_JUMP);
    double tapApex = flightApex();
    frame(3);
    key(KEY_JUMP, true);
    frame();
    double heldApex = flightApex();
    key(KEY_JUMP, false);
    EXPECT_LT(heldApex, tapApex - 0.15);
    EXPECT_LT(tapApex, ground);
}

TEST_F(HeroJump, OneAirJumpBetweenLandingsThenTheSkillRefuses) {
    tap(KEY_JUMP);
    frame(6);
    ASSERT_FALSE(hero->onGround());
    tap(KEY_JUMP);
    EXPECT_EQ(jump->airJumps, 1);
    EXPECT_LT(hero->dy, -0.3);  // the air jump's speed, less one step of gravity
    frame(4);
    double dyBefore = hero->dy;
    tap(KEY_JUMP);
    EXPECT_EQ(jump->airJumps, 1);
    EXPECT_GT(hero->dy, dyBefore);  // only gravity acted
    flightApex();
    EXPECT_TRUE(hero->onGround());
    frame();
    EXPECT_EQ(jump->airJumps, 0);
}

TEST_F(HeroJump, DownAndJumpDropsThroughAOneWayPlatformDownInTheAirCancels) {
    hero->setPosCase(7, 7, 0.5, 1);  // standing on the platform of row 8
    frame(2);
    ASSERT_TRUE(hero->onGround());
    key(KEY_DOWN, true);
    tap(KEY_JUMP);
    EXPECT_NE(hero->ignoreGround, nullptr);
    frame(30);
    EXPECT_EQ(hero->cy, 10);  // fell through onto the floor
    EXPECT_EQ(jump->airJumps, 0);
    // Jumping, then down and JUMP in the air: no air jump.
    key(KEY_DOWN, false);
    frame(3);
    tap(KEY_JUMP);
    frame(6);
    key(KEY_DOWN, true);
    tap(KEY_JUMP);
    EXPECT_EQ(jump->airJumps, 0);
    EXPECT_FALSE(jump->isActive());
    key(KEY_DOWN, false);
}

TEST_F(HeroJump, TheJumpLockAndCannotJumpStopAGroundJump) {
    hero->cd->setS(tool::Cooldown::key(u"jumpLock"), 1);
    tap(KEY_JUMP);
    EXPECT_DOUBLE_EQ(hero->dy, 0);
    hero->cd->unset(tool::Cooldown::key(u"jumpLock"));
    hero->setAffectS(Affect::CannotJump, 5);
    tap(KEY_JUMP);
    EXPECT_DOUBLE_EQ(hero->dy, 0);
    EXPECT_FALSE(jump->isActive());
}

TEST_F(HeroJump, InTheGraceWindowAfterLeavingTheGroundAJumpIsAGroundJump) {
    hero->setPosCase(12, 5, 0.5, 0.5);  // in the air
    hero->cd->setS(tool::Cooldown::key(u"wasOnGround"), 0.1);
    tap(KEY_JUMP);
    EXPECT_EQ(jump->airJumps, 0);
    EXPECT_EQ(jump->jumpExtra, 4);  // only a ground jump gives the extra lift
    EXPECT_FALSE(hero->cd->has(tool::Cooldown::key(u"wasOnGround")));
    frame(4);
    tap(KEY_JUMP);
    EXPECT_EQ(jump->airJumps, 1);
}

TEST_F(HeroJump, AWallJumpTurnsTheHeroAndLocksThatWallALadderJumpLeavesTheLadder) {
    hero->setPosCase(12, 5, 0.5, 0.5);
    hero->set_dir(1);
    hero->startClimbing(false);
    hero->unlockControls();
    ASSERT_EQ(hero->collisionMode, CollisionMode::WallGrab);
    pressJumpWithoutStep();
    EXPECT_EQ(hero->collisionMode, CollisionMode::Normal);
    EXPECT_EQ(hero->dir, -1);
    EXPECT_LT(hero->bdx, 0);  // pushed away from the wall
    EXPECT_DOUBLE_EQ(hero->dy, -0.5);
    EXPECT_TRUE(hero->cd->has(tool::Cooldown::withSubIndex(tool::Cooldown::key(u"wallGrabLock"), 1)));
    EXPECT_FALSE(hero->cd->has(tool::Cooldown::withSubIndex(tool::Cooldown::key(u"wallGrabLock"), -1)));

    frame(20);
    hero->setPosCase(12, 5, 0.5, 0.5);
    hero->startClimbing(true);
    hero->unlockControls();
    hero->cd->unset(tool::Cooldown::key(u"jumpLock"));
    ASSERT_EQ(hero->collisionMode, CollisionMode::Ladder);
    pressJumpWithoutStep();
    EXPECT_EQ(hero->collisionMode, CollisionMode::Normal);
    EXPECT_DOUBLE_EQ(hero->dy, -0.5);
    EXPECT_TRUE(hero->cd->has(tool::Cooldown::key(u"climbLock")));
}

TEST_F(HeroJump, WithHoldToJumpAHeldButtonJumpsAgainOnceThePauseRanOut) {
    Main::ME = new Main();
    Main::ME->options = new Options();
    Main::ME->options->holdToJump = true;
    key(KEY_JUMP, true);
    frame();
    EXPECT_TRUE(jump->isActive());  // no ASSERT before the options are given back
    // The hero lands well within the 0.3 s pause (18 frames) and jumps again when it ends.
    rt::Int landed = -1, jumpedAgain = -1;
    for (rt::Int f = 1; f < 40 && jumpedAgain < 0; f++) {
        frame();
        if (landed < 0 && hero->onGround()) landed = f;
        if (f > 3 && jump->isActive()) jumpedAgain = f;
    }
    key(KEY_JUMP, false);
    Main::ME = nullptr;
    EXPECT_GT(landed, 0);
    EXPECT_LT(landed, 18);
    EXPECT_EQ(jumpedAgain, 18);
    EXPECT_EQ(jump->airJumps, 0);
}

TEST_F(HeroJump, TheJumpSkillComesBackFromASave) {
    tap(KEY_JUMP);
    frame(6);
    tap(KEY_JUMP);
    jump->jumpExtra = 2;
    jump->cd->setS(tool::Cooldown::key(u"holdJumpLock"), 1);
    ASSERT_TRUE(hero->prepareSave());
    en::Hero* back = fixture::roundTrip(hero);
    back->onReload();
    ASSERT_NE(back->mainSkillsManager, nullptr);
    auto* j = back->mainSkillsManager->getMainSkill<tool::mainSkills::NormalJump>();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->hero, back);
    EXPECT_EQ(j->airJumps, 1);
    EXPECT_EQ(j->jumpExtra, 2);
    EXPECT_FLOAT_EQ(tool::HeroMainSkill::Props::num(j->skillInfos->props->power2), 0.45f);  // numbers are saved as floats
    EXPECT_FLOAT_EQ(j->duration, 0.05f);
    // The reload's init binds the timers again and sets what is not saved.
    EXPECT_TRUE(j->cd->has(tool::Cooldown::key(u"holdJumpLock")));
    EXPECT_DOUBLE_EQ(j->holdNormalJumpLock, 0.3);
}

class JumpSampleData : public fixture::SaveDir {};

// The shipped first hero jumps: its row lists the jump with an impulse, and the pack holds the
// jump sounds.
TEST_F(JumpSampleData, TheFirstHeroRowListsItsJumpAndThePackItsSounds) {
    usePack();
    cdb::MultifileLoadSave::readFromDirectory(rt::String::fromUtf8(VV_CONTENT_DIR));
    Data::loadFrom(Const::CDB_PATH);
    rt::DynRecord* row = Data::hero->resolve(u"Verudoza");
    auto* infos = tool::HeroMainSkill::Infos::fromRecord((*cdb::Row::getList(row, u"skills"))[0].asRecord());
    EXPECT_EQ(infos->skill, std::optional<rt::String>(u"NormalJump"));
    EXPECT_GT(tool::HeroMainSkill::Props::num(infos->props->power), 0);
    EXPECT_NE(Data::heroSkill->resolve(u"NormalJump", true), nullptr);
    gcore::res::Loader* pack = gcore::Res::get_loader();
    for (const char16_t* s : {u"sfx/hero/jump.wav", u"sfx/hero/jump_down.wav", u"sfx/hero/xmas_jump.wav", u"sfx/hero/xmas_jump2.wav"})
        EXPECT_TRUE(pack->exists(rt::String::fromUnits(s))) << rt::String::fromUnits(s).toStdString();
}

}  // namespace
