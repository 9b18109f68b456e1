// Statuses of an entity: plain statuses, parametered records and their stacking, affixes,
// diminishing returns, and their ticks in the fixed step.
#include <gtest/gtest.h>

#include "Entity.h"
#include "level/LevelMap.h"
#include "level/SpotFlags.h"
#include "pr/Level.h"
#include "src/pr/StepLevelFixture.h"
#include "en/Hero.h"
#include "en/Mob.h"
#include "tool/CPoint.h"
#include "tool/LevelAreaAffect.h"
#include "tool/Team.h"

namespace {

class Watched : public Entity {
public:
    static Watched* create(pr::Level* l) { return static_cast<Watched*>((new Watched())->construct(l, 2, 2)); }
    void onAffectChange(Affect a, bool added) override {
        changes++;
        Entity::onAffectChange(a, added);
    }
    void onParameteredAffectChange(ParameteredAffect p, bool added) override {
        paramChanges += added ? "+" : "-";
        Entity::onParameteredAffectChange(p, added);
    }
    void applyAttackResult(AttackData* atk) override {
        hitsTaken++;
        Entity::applyAttackResult(atk);
    }
    rt::Int changes = 0;
    rt::Int hitsTaken = 0;
    std::string paramChanges;
};

pr::Level* room() {
    return fixture::stepLevelOf(fixture::stepMapOf({
        "######",
        "#....#",
        "#....#",
        "######",
    }));
}

Watched* watched(rt::Int life = 100) {
    Watched* e = Watched::create(room());
    e->setPosCase(2, 2, 0.5, 1);
    e->initLife(life);
    return e;
}

TEST(EntityStatus, StatusesAreOnlyLengthenedAndTellOnlyTheirStart) {
    Watched* e = watched();
    e->setAffectS(Affect::Stun, 3);
    EXPECT_EQ(e->changes, 1);
    e->setAffectS(Affect::Stun, 2);
    EXPECT_DOUBLE_EQ(e->getAffectDurationF(Affect::Stun), 180);
    (*e->affects)[static_cast<int>(Affect::Stun)] = 60;
    e->setAffectS(Affect::Stun, 2);
    EXPECT_DOUBLE_EQ(e->getAffectDurationF(Affect::Stun), 120);
    EXPECT_EQ(e->changes, 1);
    for (double d : {0.0, -1.0}) {
        e->setAffectS(Affect::Root, d);
        EXPECT_FALSE(e->hasAffect(Affect::Root)) << d;
    }
    e->removeAffect(Affect::Root);  // inactive: no hook
    EXPECT_EQ(e->changes, 1);
    e->removeAffect(Affect::Stun);
    EXPECT_EQ(e->changes, 2);
    EXPECT_EQ(e->getAffectDurationF(Affect::Stun), 0);
    EXPECT_EQ((*e->affects)[static_cast<int>(Affect::Stun)], -1);
}

TEST(EntityStatus, ResistanceShortensStatuses) {
    struct Case {
        double resist;
        bool ignore;
        double frames;
        bool active;
    };
    for (Case c : {Case{0.25, false, 90, true}, Case{0.25, true, 120, true}, Case{1, false, 0, false}}) {
        Watched* e = watched();
        e->setAffectResist(Affect::Stun, std::nullopt, c.resist);
        e->setAffectS(Affect::Stun, 2, c.ignore);
        EXPECT_EQ(e->hasAffect(Affect::Stun), c.active) << c.resist;
        EXPECT_DOUBLE_EQ((*e->affects)[static_cast<int>(Affect::Stun)], c.frames) << c.resist;
        EXPECT_EQ(e->changes, c.active ? 1 : 0);
    }
    Watched* e = watched();
    e->setAffectResist(std::nullopt, ParameteredAffect::NewFire, 7);
    EXPECT_EQ(e->getAffectResist(std::nullopt, ParameteredAffect::NewFire), 1);
}

TEST(EntityStatus, StatusesPastTheTablesReadInactiveAndGrowOnWrite) {
    Watched* e = watched();
    e->affects = new rt::Array<double>(3);
    EXPECT_FALSE(e->hasAffect(Affect::Stun));
    e->setAffectS(Affect::Stun, 1);
    EXPECT_TRUE(e->hasAffect(Affect::Stun));
    EXPECT_GT(e->affects->length(), static_cast<int>(Affect::Stun));
}

TEST(EntityStatus, DeadEntitiesTakeNoStatus) {
    Watched* e = watched();
    e->life = 0;
    e->setAffectS(Affect::Stun, 1);
    e->setParameteredAffectS(ParameteredAffect::NewFire, 1, 1);
    EXPECT_FALSE(e->hasAffect(Affect::Stun));
    EXPECT_FALSE(e->hasParameteredAffect(ParameteredAffect::NewFire));
    EXPECT_EQ(e->getDiminishingFactor(0, 1, 4), 0);
}

TEST(EntityStatus, ParameteredStatusesStackByKind) {
    Watched* e = watched();
    e->setParameteredAffectS(ParameteredAffect::NewPoison, 5, 1);
    e->setParameteredAffectS(ParameteredAffect::NewPoison, 5, 1);
    EXPECT_EQ(e->countParameteredAffect(ParameteredAffect::NewPoison), 2);
    e->setParameteredAffectS(ParameteredAffect::DamageBuff, 0.2, 1);
    e->setParameteredAffectS(ParameteredAffect::DamageBuff, 0.3, 1);
    EXPECT_EQ(e->countParameteredAffect(ParameteredAffect::DamageBuff), 2);
    e->setParameteredAffectS(ParameteredAffect::DamageBuff, 0.2, 2);
    EXPECT_EQ(e->countParameteredAffect(ParameteredAffect::DamageBuff), 2);
    EXPECT_DOUBLE_EQ(e->getParameteredAffect(ParameteredAffect::DamageBuff, 0.2)->t, 120);
    e->setParameteredAffectS(ParameteredAffect::DamageBuff, 0.2, 1);
    EXPECT_DOUBLE_EQ(e->getParameteredAffect(ParameteredAffect::DamageBuff, 0.2)->t, 120);
    EXPECT_EQ(e->paramChanges, "++++");
    EXPECT_DOUBLE_EQ(e->getHighestAffectParameter(ParameteredAffect::DamageBuff), 0.3);
    // Every record has its own id.
    auto* all = e->getAllParameteredAffect(std::nullopt);
    EXPECT_EQ((*all)[0]->uniqId, 0);
    EXPECT_EQ((*all)[3]->uniqId, 3);
}

TEST(EntityStatus, ShockKeepsTheStrongerProduct) {
    struct Case {
        double oldT;
        double expectVal;
        double expectT;
    };
    for (Case c : {Case{30, 10, 120}, Case{60, 30, 60}}) {
        Watched* e = watched();
        e->setParameteredAffectS(ParameteredAffect::NewShock, 30, 1);
        e->getParameteredAffect(ParameteredAffect::NewShock)->t = c.oldT;
        e->setParameteredAffectS(ParameteredAffect::NewShock, 10, 2);
        ASSERT_EQ(e->countParameteredAffect(ParameteredAffect::NewShock), 1);
        EXPECT_DOUBLE_EQ(e->getParameteredAffect(ParameteredAffect::NewShock)->val, c.expectVal);
        EXPECT_DOUBLE_EQ(e->getParameteredAffect(ParameteredAffect::NewShock)->t, c.expectT);
    }
}

TEST(EntityStatus, SpecialKindsAndWater) {
    Watched* e = watched();
    e->setParameteredAffectS(ParameteredAffect::BleedAndPoison, 4, 1);
    EXPECT_FALSE(e->hasParameteredAffect(ParameteredAffect::BleedAndPoison));
    EXPECT_TRUE(e->hasParameteredAffect(ParameteredAffect::NewBleed));
    EXPECT_TRUE(e->hasParameteredAffect(ParameteredAffect::NewPoison));
    e->setParameteredAffectS(ParameteredAffect::Wet, 1, 1);
    EXPECT_FALSE(e->hasParameteredAffect(ParameteredAffect::Wet));
    e->cd->setS(Entity::CD_IN_WATER, 1);
    e->setParameteredAffectS(ParameteredAffect::NewFire, 4, 1);
    EXPECT_FALSE(e->hasParameteredAffect(ParameteredAffect::NewFire));
    // Electricity stuns, once per 7 s.
    e->setParameteredAffectS(ParameteredAffect::Electricity, 1, 1);
    EXPECT_TRUE(e->hasAffect(Affect::Stun));
    double stun = e->getAffectDurationS(Affect::Stun);
    EXPECT_GE(stun, 2);
    EXPECT_LT(stun, 4);
}

TEST(EntityStatus, ListQueriesAndRemovals) {
    Watched* e = watched();
    EXPECT_EQ(e->getAllParameteredAffect(ParameteredAffect::NewFire), nullptr);
    e->setParameteredAffectS(ParameteredAffect::NewBleed, 1, 3);
    e->setParameteredAffectS(ParameteredAffect::NewFire, 1, 2);
    e->setParameteredAffectS(ParameteredAffect::NewFire, 1, 1);
    auto* none = e->getAllParameteredAffect(ParameteredAffect::NewPoison);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->isEmpty());
    EXPECT_DOUBLE_EQ(e->getShortestParameteredAffect(ParameteredAffect::NewFire)->t, 60);
    e->minTimeParameteredAffect(ParameteredAffect::NewFire, 1.5);
    EXPECT_DOUBLE_EQ(e->getShortestParameteredAffect(ParameteredAffect::NewFire)->t, 90);
    e->paramChanges.clear();
    e->removeAllParameteredAffects(ParameteredAffect::NewFire);
    EXPECT_EQ(e->countParameteredAffect(ParameteredAffect::NewFire), 0);
    EXPECT_EQ(e->countParameteredAffect(ParameteredAffect::NewBleed), 1);
    EXPECT_EQ(e->paramChanges, "-");
}

TEST(EntityStatus, BonusLifeIsTheSumOfItsRecords) {
    Watched* e = watched();
    e->setParameteredAffectS(ParameteredAffect::BonusLife, 3.5, 5);
    e->setParameteredAffectS(ParameteredAffect::BonusLife, 2.7, 5);
    EXPECT_EQ(e->bonusLife, 6);
    e->removeParameteredAffect(e->getParameteredAffect(ParameteredAffect::BonusLife, 3.5));
    EXPECT_EQ(e->bonusLife, 2);
}

TEST(EntityStatus, ReceivedAffixesLastFiveSecondsFromTheLastReception) {
    Watched* e = watched();
    e->addReceivedAffix(u"Burn");
    e->addReceivedAffix(u"Burn");
    EXPECT_EQ(e->receivedAffixes->length(), 1);
    EXPECT_TRUE(e->hasReceivedAffix(u"Burn"));
    (*e->receivedAffixes)[0]->t = 0;
    EXPECT_FALSE(e->hasReceivedAffix(u"Burn"));
    e->addReceivedAffix(u"Burn");
    EXPECT_DOUBLE_EQ((*e->receivedAffixes)[0]->t, 300);
    e->removeAllReceivedAffix(u"Burn");
    EXPECT_TRUE(e->receivedAffixes->isEmpty());
}

TEST(EntityStatus, DiminishingReturnsFadeThenReset) {
    Watched* e = watched();
    EXPECT_DOUBLE_EQ(e->getDiminishingFactor(3, 1, 4), 1);
    EXPECT_DOUBLE_EQ(e->getDiminishingFactor(3, 1, 4), 1 - 1.0 / 3);
    EXPECT_DOUBLE_EQ(e->getDiminishingFactor(3, 1, 4), 1 - 2.0 / 3);
    EXPECT_DOUBLE_EQ(e->getDiminishingFactor(3, 1, 4), 0);
    EXPECT_DOUBLE_EQ(e->getDiminishingFactor(3, 1, 4), 0);
    EXPECT_EQ((*e->diminishingReturns)[3], 3);
    e->updateDiminishingReturns(299);
    EXPECT_EQ((*e->diminishingReturns)[3], 3);
    e->updateDiminishingReturns(1);
    EXPECT_EQ((*e->diminishingReturns)[3], 0);
    EXPECT_DOUBLE_EQ(e->getDiminishingFactor(3, 1, 4), 1);
    // Ids past the table grow it.
    EXPECT_DOUBLE_EQ(e->getDiminishingFactor(100, 0, 2), 0.5);
}

TEST(EntityStatus, OnlyAnEndingScoreBonusBlinks) {
    Watched* e = watched();
    Entity::ParamAffect r;
    r.a = ParameteredAffect::ScoreBonus;
    r.t = 180;
    EXPECT_TRUE(e->statusNeedsToBlink(std::nullopt, &r, rt::String()));
    r.t = 181;
    EXPECT_FALSE(e->statusNeedsToBlink(std::nullopt, &r, rt::String()));
    EXPECT_FALSE(e->statusNeedsToBlink(Affect::Stun, nullptr, rt::String()));
}

// Runs fixed steps the way the level does: the cooldowns count two frames per step.
void steps(Entity* e, rt::Int n) {
    for (rt::Int i = 0; i < n; i++) {
        e->fixedUpdate();
        e->cd->update(2);
    }
}

TEST(EntityStatus, DamageOverTimeTicksOnItsOwnPeriod) {
    struct Case {
        ParameteredAffect p;
        rt::Int stepsPerTick;
        rt::Int dmg;
    };
    for (Case c : {Case{ParameteredAffect::NewFire, 12, 4}, Case{ParameteredAffect::NewBleed, 6, 2}}) {
        Watched* e = watched(1000);
        e->setParameteredAffectS(c.p, 10, 100);
        steps(e, 1);
        EXPECT_EQ(e->life, 1000 - c.dmg);
        steps(e, c.stepsPerTick - 1);
        EXPECT_EQ(e->life, 1000 - c.dmg);
        steps(e, 1);
        EXPECT_EQ(e->life, 1000 - 2 * c.dmg);
    }
    // Two records tick independently.
    Watched* e = watched(1000);
    e->setParameteredAffectS(ParameteredAffect::NewBleed, 10, 100);
    e->setParameteredAffectS(ParameteredAffect::NewBleed, 10, 100);
    steps(e, 1);
    EXPECT_EQ(e->hitsTaken, 2);
    // A full resistance skips the hit.
    Watched* r = watched(1000);
    r->setParameteredAffectS(ParameteredAffect::NewFire, 10, 100);
    r->setAffectResist(std::nullopt, ParameteredAffect::NewFire, 1);
    steps(r, 30);
    EXPECT_EQ(r->life, 1000);
}

TEST(EntityStatus, WaterPutsOutFireAndTellsEntryAndExit) {
    class Swimmer : public Watched {
    public:
        static Swimmer* create(pr::Level* l) { return static_cast<Swimmer*>((new Swimmer())->construct(l, 2, 2)); }
        void onEnterWater() override { log += "in"; }
        void onLeaveWater() override { log += "out"; }
        std::string log;
    };
    pr::Level* l = room();
    l->map->fastSpots = new binser::Vector<level::SpotFlags*>(l->map->wid * l->map->hei);
    (*l->map->fastSpots)[2 + 2 * l->map->wid] = new level::SpotFlags(0, 1 << level::LevelMap::SPOT_WATER);
    Swimmer* e = Swimmer::create(l);
    e->setPosCase(2, 2, 0.5, 1);
    e->initLife(100);
    e->setParameteredAffectS(ParameteredAffect::NewFire, 10, 10);
    steps(e, 1);
    // No water marker: the surface is at 0, above the feet.
    EXPECT_EQ(e->log, "in");
    EXPECT_FALSE(e->hasParameteredAffect(ParameteredAffect::NewFire));
    EXPECT_TRUE(e->cd->has(Entity::CD_IN_WATER));
}

TEST(EntityStatus, PoweredEntitiesLosePowerFarFromTheirParent) {
    pr::Level* l = fixture::stepLevelOf(fixture::stepMapOf({
        "##############################",
        "#............................#",
        "##############################",
    }));
    Entity* parent = Entity::create(l, 2, 1);
    parent->setPosCase(2, 1, 0.5, 1);
    for (rt::Int dist : {8, 10}) {
        Entity* e = Entity::create(l, 2 + dist, 1);
        e->setPosCase(2 + dist, 1, 0.5, 1);
        e->parent = parent;
        e->setAffectS(Affect::NeedPower, 100);
        e->fixedUpdate();
        EXPECT_EQ(e->hasAffect(Affect::NoPower), dist > 9) << dist;
    }
    Entity* orphan = Entity::create(l, 3, 1);
    orphan->setAffectS(Affect::NeedPower, 100);
    orphan->fixedUpdate();
    EXPECT_DOUBLE_EQ(orphan->getAffectDurationF(Affect::NoPower), 6);
}

TEST(EntityStatus, StandingEntitiesKeepTheirLastStablePoint) {
    Watched* e = watched();
    tool::CPoint* pt = e->lastStablePt;
    e->setPosCase(3, 2, 0.5, 1);
    e->fixedUpdate();
    EXPECT_EQ(e->lastStablePt, pt);  // updated in place
    EXPECT_EQ(pt->cx, 3);
    EXPECT_TRUE(e->cd->has(Entity::CD_ON_GROUND_RECENT));
}

TEST(EntityStatus, AShockHitsTheTeamsMonstersWithinFiveCells) {
    pr::Level* l = fixture::stepLevelOf(fixture::stepMapOf({
        "##############################",
        "#............................#",
        "##############################",
    }));
    auto mobAt = [&](rt::Int cx) {
        en::Mob* m = en::Mob::create(l, cx, 1);
        m->setPosCase(cx, 1, 0.5, 1);
        m->initLife(1000);
        m->set_team(l->teamMob);
        m->set_targetable(true);
        return m;
    };
    en::Mob* shocked = mobAt(3);
    en::Mob* near = mobAt(7);
    en::Mob* far = mobAt(9);
    Entity* plain = Entity::create(l, 4, 1);
    plain->setPosCase(4, 1, 0.5, 1);
    plain->initLife(1000);
    plain->set_team(l->teamMob);
    plain->set_targetable(true);
    shocked->setParameteredAffectS(ParameteredAffect::NewShock, 10, 5);
    shocked->fixedUpdate();
    EXPECT_EQ(shocked->life, 997);
    EXPECT_EQ(near->life, 997);
    EXPECT_EQ(far->life, 1000);
    EXPECT_EQ(plain->life, 1000);
    // A shocked entity that is not a monster hits nobody, itself included.
    plain->setParameteredAffectS(ParameteredAffect::NewShock, 10, 5);
    plain->fixedUpdate();
    EXPECT_EQ(plain->life, 1000);
}

TEST(EntityStatus, TeamsListOnlyTargetableEntitiesOutsideTheQuadTree) {
    pr::Level* l = room();
    Entity* e = Entity::create(l, 2, 2);
    e->set_team(l->teamMob);
    EXPECT_FALSE(l->teamMob->members->contains(e));
    e->set_targetable(true);
    EXPECT_TRUE(l->teamMob->members->contains(e));
    e->set_team(l->teamHero);
    EXPECT_FALSE(l->teamMob->members->contains(e));
    EXPECT_TRUE(l->teamHero->members->contains(e));
    Entity* foe = Entity::create(l, 3, 2);
    foe->set_team(l->teamMob);
    EXPECT_TRUE(e->isOpponent(foe));
    Entity* loner = Entity::create(l, 3, 2);
    EXPECT_FALSE(loner->isOpponent(foe));
    // Disposal leaves the team.
    e->destroy();
    l->runEntitiesGC();
    EXPECT_FALSE(l->teamHero->members->contains(e));
}

TEST(EntityStatus, AHeroAtOneLifeTakesNoPoisonDamage) {
    pr::Level* l = room();
    for (rt::Int life : {1, 2}) {
        en::Hero* h = en::Hero::create(l, 2, 2);
        h->setPosCase(2, 2, 0.5, 1);
        h->initLife(10);
        h->life = life;
        h->setParameteredAffectS(ParameteredAffect::NewPoison, 10, 5);
        h->fixedUpdate();
        EXPECT_EQ(h->life, life == 1 ? 1 : 0) << life;
    }
}

TEST(EntityStatus, TickAreasInFrontReachOnlyTheCountedColumns) {
    pr::Level* l = room();
    l->addAreaAffectS(2, 2, 10, ParameteredAffect::NewOil, 2, 1, nullptr);
    l->addAreaAffectS(3, 2, 10, ParameteredAffect::NewOil, 2, 1, nullptr);
    auto kindAt = [&](rt::Int x, rt::Int y) {
        tool::LevelAreaAffect* a = l->getAreaAffectAt(x, y);
        return a ? std::optional<ParameteredAffect>(a->a) : std::nullopt;
    };
    ASSERT_EQ(kindAt(2, 2), ParameteredAffect::NewOil);
    Entity* e = Entity::create(l, 2, 2);
    e->set_dir(1);
    e->addTickAreaAffectInFront(0, ParameteredAffect::NewFire, 2, 5);
    EXPECT_EQ(kindAt(2, 2), ParameteredAffect::NewFire);
    EXPECT_EQ(kindAt(3, 2), ParameteredAffect::NewOil);
    e->addTickAreaAffectInFront(std::nullopt, ParameteredAffect::NewFire, 2, 5);
    EXPECT_EQ(kindAt(3, 2), ParameteredAffect::NewFire);
    // A dry empty cell gets nothing.
    EXPECT_EQ(kindAt(4, 2), std::nullopt);
}

}  // namespace
