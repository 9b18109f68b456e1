// The main-skill life cycle (ready, active, end or cancel, cooldown) and the main-skills
// manager: the start pass, interruption, cancelling, the combined ability questions and the
// factory's refusal of unknown ids.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "Affect.h"
#include "Boot.h"
#include "en/Hero.h"
#include "pr/Game.h"
#include "rt/Error.h"
#include "src/en/HeroFixture.h"
#include "src/pr/StepLevelFixture.h"
#include "tool/Cooldown.h"
#include "tool/HeroMainSkill.h"
#include "tool/hero/HeroMainSkillsManager.h"

namespace {

const char* SKILL_DB = R"([
  {"name": "truelle", "columns": "id:Id value0:Dynamic value1:Dynamic", "lines": [
    {"id": "HeroLifeStartScale", "value0": [0.15, 0.15, 0.3]}, {"id": "HeroLifeTierCap", "value0": [20, 20, 30]}]},
  {"name": "hero", "columns": "id:Id props:Properties skills:List", "lines": [
    {"id": "Verudoza", "props": {"runSpd": 0.3, "gravityFactor": 1, "heroLife": 100},
     "skills": [{"skill": "Jumper", "duration": 1, "cooldown": 1, "flags": 1}]}]}
])";

constexpr rt::Int CD_LOCK = tool::Cooldown::key(u"mainSkillLock");

// A skill that records its hooks and whose input and answers the test sets.
class Probe : public tool::HeroMainSkill {
public:
    static Probe* make(en::Hero* h, double duration, double cooldown, std::vector<std::string>* log, const char* name) {
        auto* infos = new Infos();
        infos->duration = duration;
        infos->cooldown = cooldown;
        auto* p = new Probe();
        p->construct(h, nullptr, infos);
        p->log = log;
        p->name = name;
        return p;
    }
    bool isUsingInputs() override { return input; }
    bool canBeInterruptedBy(HeroMainSkill*) override { return interruptible; }
    void onStart() override { note("start"); }
    void onEnd() override { note("end"); }
    void onCancel() override { note("cancel"); }
    void onReady() override { note("ready"); }
    void onCancelOtherSkill(HeroMainSkill*) override { note("interrupted-other"); }
    void onAffectChange(Affect a, bool active) override {
        if (a == Affect::CannotJump) note(active ? "cannotJump-on" : "cannotJump-off");
    }
    bool canWallGrab() override { return wallGrab; }
    bool canBreakDoors() override { return breakDoors; }
    void note(const char* what) { log->push_back(std::string(name) + ":" + what); }

    std::vector<std::string>* log = nullptr;
    const char* name = "";
    bool input = false, interruptible = true, wallGrab = true, breakDoors = false;
};

class MainSkills : public fixture::HeroGame {
protected:
    void SetUp() override {
        startGame(SKILL_DB);
        level = fixture::stepLevelOf(fixture::stepMapOf({"######", "#....#", "#....#", "######"}));
        hero = en::Hero::create(pr::Game::ME, u"Verudoza");
        hero->wakeup(level, 2, 2);
        m = hero->mainSkillsManager;
    }
    Probe* add(double duration, double cooldown, const char* name) {
        Probe* p = Probe::make(hero, duration, cooldown, &log, name);
        m->registerCustomSkill(p);
        return p;
    }
    // The hero's pre-update, as far as the skills see it: its timers, then the manager's.
    void frame() {
        hero->cd->update(1);
        m->preUpdate();
    }

    pr::Level* level = nullptr;
    en::Hero* hero = nullptr;
    tool::hero::HeroMainSkillsManager* m = nullptr;
    std::vector<std::string> log;
};

TEST_F(MainSkills, AManagerWithNoSkillsAnswersTheNeutralDefaults) {
    // The row's only entry has flag bit 0 set: it is not even built (its id is unknown).
    EXPECT_EQ(m->skills->length(), 0);
    EXPECT_TRUE(m->canWallGrab());
    EXPECT_TRUE(m->canJumpThroughUp());
    EXPECT_TRUE(m->canUseInteractive(nullptr));
    EXPECT_TRUE(m->isItemUseful(nullptr));
    EXPECT_FALSE(m->shouldHaveSmallHitbox());
    EXPECT_FALSE(m->canPreventStuckInWall(rt::Dyn(), rt::Dyn()));
    EXPECT_FALSE(m->canBreakDoors());
    EXPECT_FALSE(m->canBreakTiles());
    EXPECT_FALSE(m->tryInterruptBy(nullptr));
}

TEST_F(MainSkills, TheFactoryRefusesUnknownIdsLetterCaseCounts) {
    for (const char16_t* id : {u"normaljump", u"Jump", u""}) {
        auto* infos = new tool::HeroMainSkill::Infos();
        infos->skill = rt::String::fromUnits(id);
        try {
            tool::HeroMainSkill::create(hero, nullptr, infos);
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.message(), u"Unknown main skill:" + rt::String::fromUnits(id));
        }
    }
}

TEST_F(MainSkills, ASkillRunsItsDurationThenCoolsDownBeforeItIsReady) {
    Probe* a = add(2.0 / 60, 3.0 / 60, "a");
    a->input = true;
    frame();
    EXPECT_TRUE(a->isActive());
    EXPECT_TRUE(hero->cd->has(CD_LOCK));
    EXPECT_FALSE(a->canUse());
    a->input = false;
    frame();
    EXPECT_TRUE(a->isActive());
    frame();  // "active" runs out: the end, and the cooldown's first step in the same pass
    EXPECT_FALSE(a->isActive());
    EXPECT_FALSE(hero->cd->has(CD_LOCK));
    EXPECT_FALSE(a->canUse());
    frame();
    frame();
    EXPECT_TRUE(a->canUse());
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:end", "a:ready"}));
}

TEST_F(MainSkills, CancelOnlyAffectsActiveSkillsEndAlwaysStartsTheCooldown) {
    Probe* a = add(1, 1, "a");
    a->cancel();
    m->cancelMainSkills();
    EXPECT_TRUE(a->canUse());
    a->end();
    EXPECT_FALSE(a->canUse());
    EXPECT_EQ(log, (std::vector<std::string>{"a:end"}));
}

TEST_F(MainSkills, AZeroCooldownAfterCancelStillBlocksForTheRestOfTheFrame) {
    Probe* a = add(1, 0, "a");
    a->input = true;
    frame();
    a->input = false;
    m->cancelMainSkills();
    EXPECT_FALSE(a->canUse());
    frame();
    EXPECT_TRUE(a->canUse());
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:cancel", "a:ready"}));
}

TEST_F(MainSkills, UnlimitedDurationHoldsTheLockHoldReleaseCancels) {
    auto* infos = new tool::HeroMainSkill::Infos();  // no values: both unlimited
    Probe* a = add(-1, -1, "a");
    a->skillInfos = infos;
    a->init();
    EXPECT_EQ(a->duration, std::numeric_limits<double>::infinity());
    a->hold = true;
    a->input = true;
    frame();
    for (int i = 0; i < 500; i++) frame();
    EXPECT_TRUE(a->isActive());
    EXPECT_TRUE(hero->cd->has(CD_LOCK));
    a->input = false;
    frame();
    EXPECT_FALSE(a->isActive());
    EXPECT_FALSE(hero->cd->has(CD_LOCK));
    EXPECT_FALSE(a->canUse());  // an unlimited cooldown
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:cancel"}));
}

TEST_F(MainSkills, UnderTimeDistortionTheSkillsTimersRunATwentiethAsFast) {
    Probe* a = add(1.0 / 60, 1, "a");
    hero->setAffectS(Affect::TimeDistorsion, 100);
    a->input = true;
    frame();
    a->input = false;
    for (int i = 0; i < 19; i++) frame();
    EXPECT_TRUE(a->isActive());  // 19 frames at a twentieth: less than one frame of its own
    EXPECT_FALSE(hero->cd->has(CD_LOCK));  // the hero's lock ran at full speed
    frame();
    EXPECT_FALSE(a->isActive());
}

TEST_F(MainSkills, TheHerosStatusChangesReachEverySkill) {
    add(1, 1, "a");
    add(1, 1, "b");
    hero->setAffectS(Affect::CannotJump, 1);
    hero->removeAffect(Affect::CannotJump);
    EXPECT_EQ(log, (std::vector<std::string>{"a:cannotJump-on", "b:cannotJump-on", "a:cannotJump-off",
                                             "b:cannotJump-off"}));
}

TEST_F(MainSkills, OnlyTheFirstSkillStartsAndALaterOneInterruptsItIfAllowed) {
    Probe* a = add(1, 1, "a");
    Probe* b = add(1, 1, "b");
    a->input = b->input = true;
    frame();
    EXPECT_TRUE(a->isActive());
    EXPECT_FALSE(b->isActive());
    a->input = false;
    // b's start cancels a, which cools down; b receives it.
    frame();
    EXPECT_TRUE(b->isActive());
    EXPECT_FALSE(a->isActive());
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:cancel", "b:interrupted-other", "b:start"}));
    // A skill that refuses keeps running.
    log.clear();
    b->interruptible = false;
    b->input = false;
    Probe* c = add(1, 1, "c");
    c->input = true;
    frame();
    EXPECT_TRUE(b->isActive());
    EXPECT_FALSE(c->isActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(MainSkills, AbilityQuestionsCombineAsAllOrAnyAndDestroyLeavesTheList) {
    Probe* a = add(1, 1, "a");
    Probe* b = add(1, 1, "b");
    b->wallGrab = false;
    a->breakDoors = true;
    EXPECT_FALSE(m->canWallGrab());
    EXPECT_TRUE(m->canBreakDoors());
    EXPECT_EQ(m->getMainSkillArray<Probe>()->length(), 2);
    b->destroy();
    EXPECT_TRUE(m->canWallGrab());
    EXPECT_EQ(m->getMainSkill<Probe>(), a);
    m->dispose();
    EXPECT_EQ(m->getMainSkill<Probe>(), nullptr);
}

}  // namespace
