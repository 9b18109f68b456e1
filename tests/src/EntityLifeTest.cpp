// Life and damage of an entity: life set-up, healing, the target side of a hit (bonus life, the
// soft cap, status overrides) and death.
#include <gtest/gtest.h>

#include <limits>

#include "AttackData.h"
#include "Entity.h"
#include "pr/Level.h"
#include "src/DataFixture.h"
#include "src/pr/StepLevelFixture.h"
#include "tool/InventItem.h"

namespace {

class Target : public Entity {
public:
    static Target* create(pr::Level* l) { return static_cast<Target*>((new Target())->construct(l, 2, 2)); }
    void onDamage(AttackData* atk) override {
        damages++;
        Entity::onDamage(atk);
    }
    void onDie() override {
        deaths++;
        Entity::onDie();
    }
    rt::Int damages = 0;
    rt::Int deaths = 0;
};

pr::Level* room() {
    return fixture::stepLevelOf(fixture::stepMapOf({
        "######",
        "#....#",
        "######",
    }));
}

Target* target(rt::Int life) {
    Target* t = Target::create(room());
    t->initLife(life);
    return t;
}

// A landing hit whose final damage is `dmg`.
AttackData* hitOf(double dmg, rt::Int volley = 0) {
    auto* a = new AttackData();
    a->rawFinalDmg = dmg;
    a->volleyDmg = volley;
    return a;
}

TEST(EntityLife, InitLifeRoundsAndKeepsAtLeastOne) {
    struct Case {
        double value;
        std::optional<rt::Int> max;
        rt::Int life;
        rt::Int maxLife;
    };
    for (Case c : {Case{0.4, std::nullopt, 1, 1}, Case{2.5, std::nullopt, 3, 3}, Case{-3, std::nullopt, 1, 1},
                   Case{10, 0, 10, 1}}) {
        Target* t = target(1);
        t->initLife(c.value, c.max);
        EXPECT_EQ(t->life, c.life) << c.value;
        EXPECT_EQ(t->oldLife, c.life) << c.value;
        EXPECT_EQ(t->maxLife, c.maxLife) << c.value;
    }
}

TEST(EntityLife, HealIsCappedByTheMaximumOnly) {
    Target* t = target(10);
    t->life = 0;
    t->heal(4);
    EXPECT_EQ(t->life, 4);
    t->heal(100);
    EXPECT_EQ(t->life, 10);
    t->heal(-3);
    EXPECT_EQ(t->life, 7);
}

TEST(EntityLife, HitsTakeLifeAndKill) {
    Target* t = target(10);
    AttackData* small = hitOf(0.4);
    t->applyAttackResult(small);
    EXPECT_EQ(t->lastAtkData, small);
    EXPECT_EQ(t->life, 10);
    EXPECT_EQ(t->damages, 0);
    AttackData* big = hitOf(25);
    t->applyAttackResult(big);
    EXPECT_EQ(t->life, -15);
    EXPECT_EQ(big->inflictedDmg, 10);
    EXPECT_EQ(t->deaths, 1);
    EXPECT_TRUE(t->destroyed);
    EXPECT_TRUE(t->onDieDone);
    EXPECT_EQ(t->baseWeight, 0);
    t->applyAttackResult(hitOf(5));
    EXPECT_EQ(t->life, -15);
    t->kill();
    EXPECT_EQ(t->deaths, 1);
}

TEST(EntityLife, StatusesOverrideTheDamage) {
    Target* t = target(10);
    t->setAffectS(Affect::IgnoreDamage, 1);
    t->applyAttackResult(hitOf(50));
    EXPECT_EQ(t->life, 10);
    EXPECT_EQ(t->damages, 0);
    t->removeAffect(Affect::IgnoreDamage);
    t->setAffectS(Affect::OneDamage, 1);
    t->setParameteredAffectS(ParameteredAffect::BonusLife, 5, 10);
    AttackData* a = hitOf(50);
    t->applyAttackResult(a);
    EXPECT_EQ(t->life, 9);
    EXPECT_EQ(a->inflictedDmg, 1);
    EXPECT_EQ(t->bonusLife, 5);
}

TEST(EntityLife, BonusLifeAbsorbsFromTheShortestRecordFirst) {
    Target* t = target(10);
    t->setParameteredAffectS(ParameteredAffect::BonusLife, 5, 10);
    t->setParameteredAffectS(ParameteredAffect::BonusLife, 3, 5);
    AttackData* a = hitOf(6);
    t->applyAttackResult(a);
    EXPECT_EQ(t->life, 10);
    EXPECT_EQ(a->inflictedDmg, 6);
    EXPECT_EQ(t->countParameteredAffect(ParameteredAffect::BonusLife), 1);
    EXPECT_DOUBLE_EQ(t->getParameteredAffect(ParameteredAffect::BonusLife)->val, 2);
    EXPECT_EQ(t->bonusLife, 2);
}

TEST(EntityLife, ABrokenBonusLifeRecordCannotStallAHit) {
    Target* t = target(10);
    t->setParameteredAffectS(ParameteredAffect::BonusLife, 5, 10);
    t->getParameteredAffect(ParameteredAffect::BonusLife)->val = std::numeric_limits<double>::quiet_NaN();
    t->applyAttackResult(hitOf(4));
    EXPECT_EQ(t->life, 6);
}

TEST(EntityLife, TheSoftCapBendsBigHits) {
    struct Case {
        double dmg;
        rt::Int volley;
        rt::Int taken;
    };
    for (Case c : {Case{300, 0, 200}, Case{90, 0, 90}, Case{100, 250, 0}}) {
        Target* t = target(1000);
        t->dmgSoftCapMin = 0.1;
        t->dmgSoftCapMax = 0.3;
        AttackData* a = hitOf(c.dmg, c.volley);
        t->applyAttackResult(a);
        EXPECT_EQ(1000 - t->life, c.taken) << c.dmg;
        EXPECT_EQ(a->inflictedDmg, c.taken) << c.dmg;
    }
    // Off while suspended, or with a NaN bound.
    Target* t = target(1000);
    t->dmgSoftCapMin = 0.1;
    t->dmgSoftCapMax = 0.3;
    t->cd->setS(Entity::CD_SOFT_CAP_SUSPENDED, 1);
    t->applyAttackResult(hitOf(300));
    EXPECT_EQ(t->life, 700);
    Target* n = target(1000);
    n->dmgSoftCapMin = std::numeric_limits<double>::quiet_NaN();
    n->dmgSoftCapMax = 0.3;
    n->applyAttackResult(hitOf(300));
    EXPECT_EQ(n->life, 700);
}

TEST(EntityLife, DetectionAndUnconsciousness) {
    Target* t = target(10);
    EXPECT_TRUE(t->canBeDetected());
    t->setAffectS(Affect::Invisibility, 1);
    EXPECT_FALSE(t->canBeDetected());
    t->setAffectS(Affect::InvisibilitySuspend, 1);
    EXPECT_TRUE(t->canBeDetected());
    t->ignoreDetection = true;
    EXPECT_FALSE(t->canBeDetected());
    EXPECT_FALSE(t->isUnconscious());
    t->setAffectS(Affect::Petrifaction, 1);
    EXPECT_TRUE(t->isUnconscious());
    EXPECT_TRUE(t->canBeHitBy(nullptr));
    t->setAffectS(Affect::CannotBeHit, 1);
    EXPECT_FALSE(t->canBeHitBy(nullptr));
}

TEST(EntityLife, TierIdsNameTheTiers) {
    Target* t = target(10);
    t->setBrutalityTier(3);
    t->setSurvivalTier(4);
    t->setTacticTier(5);
    EXPECT_EQ(t->getTierValueFromTierId(rt::String()), 1);
    EXPECT_EQ(t->getTierValueFromTierId(u"Brutality"), 3);
    EXPECT_EQ(t->getTierValueFromTierId(u"Survival"), 4);
    EXPECT_EQ(t->getTierValueFromTierId(u"Tactic"), 5);
    EXPECT_EQ(t->getTierValueFromTierId(u"Other"), 0);
}

TEST(EntityLife, ItemsAreScaledByTheTiersTheirRowNames) {
    fixture::loadDatabase(R"([
      {"name": "tier", "columns": "id:Id", "lines": [{"id": "Brutality"}, {"id": "Tactic"}, {"id": "Survival"}]},
      {"name": "affix", "columns": "id:Id group:Int props:Properties", "lines": [{"id": "Colorless", "group": 0}]},
      {"name": "item", "columns": "id:Id group:Int tier1:Ref:tier? tier2:Ref:tier? tags:List", "lines": [
        {"id": "Sword", "group": 4, "tier1": "Brutality"},
        {"id": "Twin", "group": 4, "tier1": "Brutality", "tier2": "Tactic"},
        {"id": "Plain", "group": 4},
        {"id": "Amulet", "group": 7, "tier1": "Survival"},
        {"id": "Meal", "group": 10, "tags": [{"tag": "SmallHealConsumable"}]},
        {"id": "P_Free", "group": 12},
        {"id": "P_Second", "group": 12, "tier2": "Survival"}]}
    ])");
    Target* t = target(10);
    t->setBrutalityTier(2);
    t->setSurvivalTier(9);
    t->setTacticTier(4);
    struct Case {
        const char16_t* id;
        rt::Int tier;
    };
    for (Case c : {Case{u"Sword", 2}, Case{u"Twin", 4}, Case{u"Plain", 9} /* made colourless: the largest tier */, Case{u"Amulet", 5}, Case{u"Meal", 5},
                   Case{u"P_Free", 9}, Case{u"P_Second", 9}}) {
        tool::InventItem* item = tool::InventItem::fromItem(rt::String::fromUnits(c.id));
        EXPECT_EQ(t->getRelevantTierFor(item), c.tier) << rt::String::fromUnits(c.id).utf8();
    }
}

}  // namespace
