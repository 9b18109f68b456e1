#include "en/Mob.h"

#include <gtest/gtest.h>

#include "en/MobThreat.h"
#include "src/tool/HelpersFixture.h"
#include "tool/Cooldown.h"
#include "tool/Skill.h"
#include "tool/Team.h"

using tool::Cooldown;

// A row's switches are booleans and its columns may be missing: both read as numbers.
TEST(en_Mob, RowSwitchesAndMissingColumnsRead) {
    fixture::HelperLevel h;
    en::Mob* m = h.mob(5, 5);
    m->_infos = new rt::DynRecord();
    EXPECT_EQ(m->genTags(), 0);
    auto* props = new rt::DynRecord();
    props->set(u"cannotChangeDir", rt::Dyn(true));
    m->_infos->set(u"props", rt::Dyn(props));
    EXPECT_EQ(m->prop(u"cannotChangeDir"), 1);
    EXPECT_TRUE(m->getPropBool(u"cannotChangeDir"));
    EXPECT_FALSE(m->setDirDelayed(-1));
    EXPECT_EQ(m->delayedVolte, nullptr);
}

// Two locks never add up: the longer one wins; 0 on a running lock does nothing.
TEST(en_Mob, AiLockOnlyGrows) {
    fixture::HelperLevel h;
    en::Mob* m = h.mob(5, 5);
    rt::Int ai = Cooldown::key(u"ai");
    struct Case { double first; double second; double frames; };
    for (Case c : {Case{2, 0.5, 120}, Case{0.5, 2, 120}, Case{1, 0, 60}}) {
        m->unlockAi();
        m->lockAiS(c.first);
        m->lockAiS(c.second);
        EXPECT_EQ(m->cd->getF(ai), c.frames) << c.first << " " << c.second;
    }
    m->unlockAi();
    EXPECT_FALSE(m->aiLocked());
    m->life = 0;
    EXPECT_TRUE(m->aiLocked());  // a monster without life does not think
}

TEST(en_Mob, SkillsChargingAndInterrupted) {
    fixture::HelperLevel h;
    en::Mob* m = h.mob(5, 5);
    tool::Skill* walkingCast = tool::Skill::create(u"a", m);
    tool::Skill* still = tool::Skill::create(u"b", m);
    for (tool::Skill* s : {walkingCast, still}) {
        s->setTimers(0, 1, 2);
        m->skills->push(s);
    }
    walkingCast->canMoveDuringCharge = true;
    walkingCast->prepare();
    EXPECT_EQ(m->getChargingSkill(), walkingCast);
    EXPECT_FALSE(m->hasSkillCharging());
    still->prepare();
    EXPECT_TRUE(m->hasSkillCharging());
    m->interruptSkills();
    EXPECT_EQ(m->getChargingSkill(), nullptr);
    EXPECT_EQ(still->coolDownF, 120);
}

TEST(en_Mob, NewTargetTurnsTheMonsterAndPausesItsAi) {
    fixture::HelperLevel h;
    en::Mob* m = h.mob(5, 5);
    Entity* e = h.entity(2, 5);
    m->setAttackTarget(e);
    EXPECT_EQ(m->aTarget, e);
    ASSERT_NE(m->delayedVolte, nullptr);
    EXPECT_EQ(m->delayedVolte->dir, -1);
    EXPECT_EQ(m->cd->getF(Cooldown::key(u"ai")), 15);
}

TEST(en_Mob, ThreatGrowsUpToItsCeilingOnOpponentsOnly) {
    fixture::HelperLevel h;
    h.level->initTeams();
    en::Mob* m = h.mob(5, 5);
    Entity* hero = h.entity(7, 5);
    Entity* ally = h.mob(8, 5);
    for (auto [e, team] : {std::pair<Entity*, tool::Team*>{m, h.level->teamMob}, {hero, h.level->teamHero},
                           {ally, h.level->teamMob}}) {
        e->_team = team;
        e->_targetable = true;
        team->addMember(e);
    }
    m->addThreat(hero, 5);
    m->addThreat(hero, 7, 10);
    m->addThreat(ally, 5);
    m->addThreat(hero, -3);
    ASSERT_EQ(m->threatList->length(), 1);
    EXPECT_EQ((*m->threatList)[0]->score, 10);
    EXPECT_EQ((*m->threatList)[0]->max, 10);
    EXPECT_TRUE(m->cd->has(Cooldown::withSubIndex(Cooldown::key(u"threatAdded"), hero->__uid)));
    (*hero->affects)[static_cast<rt::Int>(Affect::NoThreat)] = 10;
    m->addThreat(hero, 50, 100);
    EXPECT_EQ((*m->threatList)[0]->score, 10);
}
