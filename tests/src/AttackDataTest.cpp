#include "AttackData.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Cdb.h"
#include "Const.h"
#include "binser/ClassInfo.h"
#include "Data.h"
#include "src/AttackFixture.h"
#include "src/tool/HelpersFixture.h"
#include "tool/LevelAreaAffect.h"

using fixture::AttackTest;
using fixture::Target;

// A record kept by a projectile for its whole flight must not change when many other hits are
// made meanwhile (flame-thrower ticks, sweeps): every factory hands out a record of its own.
TEST_F(AttackTest, KeptRecordIsNeverReusedByLaterHits) {
    auto* src = target(5, 5);
    AttackData* kept = AttackData::createFromMob(src, rt::Dyn(42));
    kept->addTag(AttackTag::Ranged);
    kept->onHit = [](Entity*, Entity*) {};
    for (int i = 0; i < 450; i++) {
        AttackData* other = AttackData::_create(nullptr, rt::Dyn(i));
        ASSERT_NE(other, kept) << i;
        other->addTag(AttackTag::Trap);
    }
    EXPECT_EQ(kept->baseDmg.asInt(), 42);
    EXPECT_EQ(kept->source, src);
    EXPECT_TRUE(kept->hasTag(AttackTag::Ranged));
    EXPECT_FALSE(kept->hasTag(AttackTag::Trap));
    EXPECT_FALSE(kept->onHit == nullptr);
}

TEST_F(AttackTest, TagsPastTheEndReadFalseAndGrowOnWrite) {
    AttackData* a = AttackData::_create(nullptr, rt::Dyn(1));
    a->tags = new rt::Array<bool>(3);  // a shorter table than the tags known today
    EXPECT_FALSE(a->hasTag(AttackTag::NoCritFlash));
    a->setTag(AttackTag::NoCritFlash, true);
    EXPECT_TRUE(a->hasTag(AttackTag::NoCritFlash));
    EXPECT_EQ(a->tags->length(), AttackData::TAG_COUNT);
    EXPECT_TRUE(a->hasAnyTag({AttackTag::Aura, AttackTag::NoCritFlash}));
    EXPECT_FALSE(a->hasAnyTag({AttackTag::Aura, AttackTag::Melee}));
}

TEST_F(AttackTest, FinalDamageCap) {
    struct Case {
        double cap;
        rt::Int expected;
    };
    for (Case c : {Case{-1, 37}, Case{0, 0}, Case{10, 10}, Case{-5, 37}, Case{100, 37}}) {
        AttackData* a = AttackData::_create(nullptr, rt::Dyn(1));  // tier 1, mob table: no scaling
        a->rawFinalDmg = 36.6;
        a->finalDmgCap = c.cap;
        EXPECT_EQ(a->get_finalDmg(), c.expected) << c.cap;
    }
    AttackData* a = AttackData::_create(nullptr, rt::Dyn(1));
    a->missedDmg = -2.5;
    EXPECT_EQ(a->get_finalMissedDmg(), -3);  // halves away from zero
}

TEST_F(AttackTest, BaseDamageForms) {
    Cdb::NO_RANDOM = false;
    for (int i = 0; i < 40; i++) {
        auto* t = target();
        auto* one = rt::DynArray::of({rt::Dyn(10)});
        AttackData* a = AttackData::_create(nullptr, rt::Dyn(one));
        a->hit(t);
        EXPECT_GE(a->rawFinalDmg, 9);
        EXPECT_LE(a->rawFinalDmg, 11);
        EXPECT_EQ(a->rawFinalDmg, std::floor(a->rawFinalDmg));
        AttackData* b = AttackData::_create(nullptr, rt::Dyn(rt::DynArray::of({rt::Dyn(10), rt::Dyn(20)})));
        b->hit(t);
        EXPECT_GE(b->rawFinalDmg, 10);
        EXPECT_LT(b->rawFinalDmg, 20);
    }
    AttackData* hex = AttackData::_create(nullptr, rt::Dyn(rt::String(u"#64")));
    hex->hit(target());
    EXPECT_EQ(hex->rawFinalDmg, 100);
}

TEST_F(AttackTest, HasNoBaseDamage) {
    struct Case {
        rt::Dyn v;
        bool none;
    };
    Case cases[] = {
        {rt::Dyn(), true},
        {rt::Dyn(0), true},
        {rt::Dyn(false), true},
        {rt::Dyn(rt::DynArray::of({})), true},
        {rt::Dyn(rt::DynArray::of({rt::Dyn(-5), rt::Dyn(5)})), true},
        {rt::Dyn(rt::DynArray::of({rt::Dyn(3)})), false},
        {rt::Dyn(0.5), false},
    };
    for (const Case& c : cases) {
        AttackData* a = AttackData::_create(nullptr, c.v);
        EXPECT_EQ(a->hasNoBaseDamage(), c.none) << c.v.toString().utf8();
    }
}

TEST_F(AttackTest, CloseRangeIsInclusiveAtFourCells) {
    auto* src = target(2, 5);
    for (auto [cx, close] : {std::pair{6, true}, std::pair{7, false}}) {
        AttackData* a = AttackData::createFromMob(src, rt::Dyn(1));
        a->hitInit(target(cx, 5));
        EXPECT_EQ(a->isCloseRange, close) << cx;
    }
}

TEST_F(AttackTest, HitPointWithoutAttackerIsFootAndCentre) {
    auto* t = target(3, 2);
    t->hei = 30;
    AttackData* a = AttackData::_create(nullptr, rt::Dyn(1));
    a->hitInit(t);
    double footX = (t->cx + t->xr) * 24, centreY = (t->cy + t->yr) * 24 - 15;
    EXPECT_DOUBLE_EQ(a->getHitX(), footX);
    EXPECT_DOUBLE_EQ(a->getHitY(), centreY);
    EXPECT_DOUBLE_EQ(a->getHitOppositeX(), footX);
    EXPECT_DOUBLE_EQ(a->getHitOppositeY(), centreY);
    EXPECT_EQ(a->dirSourceToTarget(), -t->dir);
}

TEST_F(AttackTest, DeadOrDestroyedTargetsMissEarly) {
    auto* dead = target();
    dead->life = 0;
    auto* gone = target();
    gone->destroyed = true;
    auto* unhittable = target();
    unhittable->setAffectS(Affect::CannotBeHit, 5);
    for (Target* t : {dead, gone, unhittable}) {
        AttackData* a = AttackData::_create(nullptr, rt::Dyn(10));
        a->affixes = rt::Array<rt::String>::of({rt::String(u"Oil")});
        a->hit(t);
        EXPECT_EQ(a->hitResult, HitResult::Miss);
        EXPECT_EQ(t->missedEarly, 1);
        EXPECT_EQ(t->received->length(), 0);
        EXPECT_EQ(a->rawFinalDmg, 0);
        EXPECT_FALSE(t->hasReceivedAffix(u"Oil"));
    }
    pr::Game::ME->paused = true;
    auto* t = target();
    AttackData::_create(nullptr, rt::Dyn(10))->hit(t);
    EXPECT_EQ(t->missedEarly, 1);
}

TEST_F(AttackTest, ShieldsAndCriticals) {
    auto* attacker = target(4, 5);  // left of every target
    struct Case {
        const char* name;
        ParameteredAffect shield;
        bool carried;
        bool ranged;
        HitResult expected;
    };
    Case cases[] = {
        {"melee on a melee shield", ParameteredAffect::FrontShieldMelee, false, false, HitResult::Block},
        {"ranged on a melee shield", ParameteredAffect::FrontShieldMelee, false, true, HitResult::Normal},
        {"projectile on a bullet shield", ParameteredAffect::FrontShieldBullet, true, false, HitResult::Partial},
        {"melee on a bullet shield", ParameteredAffect::FrontShieldBullet, false, false, HitResult::Normal},
        {"anything on a partial shield", ParameteredAffect::PartialShield, true, true, HitResult::Partial},
    };
    for (const Case& c : cases) {
        auto* t = target(6, 5);
        t->dir = -1;  // facing the attacker
        t->setParameteredAffectS(c.shield, 0.5, 5);
        AttackData* a = AttackData::createFromMob(attacker, rt::Dyn(10));
        if (c.carried) a->carrier = target(5, 5);
        a->setTag(AttackTag::Ranged, c.ranged);
        a->hit(t);
        EXPECT_EQ(a->hitResult, c.expected) << c.name;
    }
    // Facing away, a front shield does nothing.
    auto* back = target(6, 5);
    back->dir = 1;
    back->setParameteredAffectS(ParameteredAffect::FrontShieldMelee, 1, 5);
    AttackData* a = AttackData::createFromMob(attacker, rt::Dyn(10));
    a->hit(back);
    EXPECT_EQ(a->hitResult, HitResult::Normal);

    // An electric hit on a wet target is critical.
    auto* wet = target();
    wet->cd->setS(Entity::CD_IN_WATER, 1);
    AttackData* e = AttackData::createFromMob(attacker, rt::Dyn(10));
    e->dmgType = DamageType::Electricity;
    e->hit(wet);
    EXPECT_EQ(e->hitResult, HitResult::Critical);
}

TEST_F(AttackTest, NextCriticalIsUsedUpEvenByABlockedHit) {
    auto* t = target();
    t->setAffectS(Affect::NextCritical, 5);
    t->setAffectS(Affect::GlobalShield, 5);
    AttackData* a = AttackData::createFromMob(target(4, 5), rt::Dyn(10));
    a->hit(t);
    EXPECT_EQ(a->hitResult, HitResult::Block);
    EXPECT_FALSE(t->hasAffect(Affect::NextCritical));
    // The next hit finds no critical left.
    t->removeAffect(Affect::GlobalShield);
    AttackData* b = AttackData::createFromMob(target(4, 5), rt::Dyn(10));
    b->hit(t);
    EXPECT_EQ(b->hitResult, HitResult::Normal);
}

TEST_F(AttackTest, FallDamageIsNeverMissedNorBlocked) {
    auto* h = hero();
    h->setAffectS(Affect::DodgeShield, 5);
    h->setAffectS(Affect::GlobalShield, 5);
    AttackData* a = AttackData::_create(nullptr, rt::Dyn(10));
    a->addTag(AttackTag::FallDamage);
    a->hit(h);
    EXPECT_EQ(a->hitResult, HitResult::Normal);

    auto* dodging = hero();
    dodging->setAffectS(Affect::DodgeShield, 5);
    auto* marked = hero();
    marked->setAffectS(Affect::DodgeShield, 5);
    marked->setAffectS(Affect::CannotBeMissed, 5);
    AttackData* m = AttackData::_create(nullptr, rt::Dyn(10));
    m->hit(marked);
    EXPECT_EQ(m->hitResult, HitResult::Normal);
    AttackData* b = AttackData::_create(nullptr, rt::Dyn(10));
    b->hit(dodging);
    EXPECT_EQ(b->hitResult, HitResult::Miss);
    EXPECT_EQ(dodging->lastDamage, -1);
    AttackData* c = AttackData::_create(nullptr, rt::Dyn(10));
    c->addTag(AttackTag::Undodgeable);
    c->hit(dodging);
    EXPECT_EQ(c->hitResult, HitResult::Normal);
}

TEST_F(AttackTest, RawDamage) {
    struct Case {
        const char* name;
        rt::Dyn base;
        Affect status;  // Crouch: none that matters
        bool critical;
        bool blocked;
        double raw;
        double missed;
    };
    Case cases[] = {
        {"plain", rt::Dyn(10), Affect::Crouch, false, false, 10, 0},
        {"critical", rt::Dyn(10), Affect::Crouch, true, false, 20, 0},
        {"blocked", rt::Dyn(10), Affect::Crouch, false, true, 0, 10},
        {"below one", rt::Dyn(0.3), Affect::Crouch, false, false, 1, 0},
        {"one by one", rt::Dyn(50), Affect::OneByOneDamage, false, false, 1, 0},
        {"no damage", rt::Dyn(50), Affect::NoDamage, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        auto* t = target();
        t->setAffectS(c.status, 5);
        if (c.blocked) t->setAffectS(Affect::GlobalShield, 5);
        AttackData* a = AttackData::_create(nullptr, c.base);
        a->dmgScaledAdd = 0;
        if (c.critical) a->addTag(AttackTag::AlwaysCritical);
        a->hit(t);
        EXPECT_DOUBLE_EQ(a->rawFinalDmg, c.raw) << c.name;
        EXPECT_DOUBLE_EQ(a->missedDmg, c.missed) << c.name;
        EXPECT_EQ(a->dmgScaledAdd, 0) << c.name;
    }
}

TEST_F(AttackTest, TauntedEntitiesHitEachOtherHarderInMelee) {
    for (bool melee : {true, false}) {
        auto* src = target(9, 5);
        auto* t = target();
        src->setAffectS(Affect::Taunted, 5);
        t->setAffectS(Affect::Taunted, 5);
        AttackData* a = AttackData::createFromMob(src, rt::Dyn(10));
        a->setTag(AttackTag::Melee, melee);
        a->hit(t);
        EXPECT_DOUBLE_EQ(a->rawFinalDmg, melee ? 15 : 10) << melee;
    }
}

TEST_F(AttackTest, AffixBonusesAddUp) {
    auto* t = target();
    t->setAffectS(Affect::Frost, 5);
    AttackData* a = AttackData::_create(nullptr, rt::Dyn(10));
    a->affixes = rt::Array<rt::String>::of({rt::String(u"IceDamage"), rt::String(u"MoreDamage"), rt::String(u"MoreDamage")});
    a->hit(t);
    EXPECT_DOUBLE_EQ(a->dmgBonusMul, 0.5 + 2 * 0.25);
    EXPECT_DOUBLE_EQ(a->rawFinalDmg, 20);
}

TEST_F(AttackTest, TrapsAndFallsAreCappedOnTheHero) {
    auto* h = hero();
    AttackData* trap = AttackData::_create(nullptr, rt::Dyn(500));
    trap->addTag(AttackTag::Trap);
    trap->hit(h);
    EXPECT_EQ(h->lastDamage, 30);
    AttackData* fall = AttackData::_create(nullptr, rt::Dyn(500));
    fall->addTag(AttackTag::Trap);
    fall->dmgType = DamageType::Fall;
    fall->hit(h);
    EXPECT_EQ(h->lastDamage, 15);
    givePerk(h, u"P_Traps");
    AttackData* perk = AttackData::_create(nullptr, rt::Dyn(500));
    perk->addTag(AttackTag::Trap);
    perk->hit(h);
    EXPECT_EQ(h->lastDamage, 10);
    EXPECT_TRUE(h->hasAffect(Affect::RunSpeedOnTrap));
}

TEST_F(AttackTest, GoldShieldPaysWithMoney) {
    auto* h = hero();
    givePerk(h, u"P_U28_PerkGoldShield");
    tool::GameData* data = pr::Game::ME->data;
    data->money = 1000;
    AttackData* a = AttackData::_create(nullptr, rt::Dyn(20));
    a->hit(h);
    EXPECT_EQ(a->rawFinalDmg, 0);
    EXPECT_EQ(data->money, 800);  // 20 damage at 10 gold each
    data->money = 50;             // a quarter of the cost
    AttackData* b = AttackData::_create(nullptr, rt::Dyn(20));
    b->hit(h);
    EXPECT_EQ(b->rawFinalDmg, 15);
    EXPECT_EQ(data->money, 0);
}

TEST_F(AttackTest, ShieldParryBurnsOnlyOnMelee) {
    auto* h = hero();
    for (bool carried : {false, true}) {
        auto* m = mob();
        AttackData* a = AttackData::createFromHero(h, rt::Dyn(1));
        a->addTag(AttackTag::ShieldParry);
        a->affixes = rt::Array<rt::String>::of({rt::String(u"FireShield")});
        if (carried) a->carrier = target(9, 5);
        a->hit(m);
        EXPECT_EQ(m->hasParameteredAffect(ParameteredAffect::NewFire), !carried) << carried;
        EXPECT_DOUBLE_EQ(m->getHighestAffectParameter(ParameteredAffect::NewFire), carried ? 0 : 4);
    }
}

TEST_F(AttackTest, HealMidLifeStopsBelowItsThreshold) {
    struct Case {
        rt::Int life;
        rt::Int after;
    };
    // maxLife 100: the threshold is 50, so life ends at 49 at most; the heal is 20.
    for (Case c : {Case{10, 30}, Case{40, 49}, Case{49, 49}, Case{60, 60}}) {
        auto* h = hero(8, 5, 100);
        h->life = c.life;
        AttackData* a = AttackData::createFromHero(h, rt::Dyn(1));
        a->affixes = rt::Array<rt::String>::of({rt::String(u"HealMidLife")});
        a->hit(mob(9, 5));
        EXPECT_EQ(h->life, c.after) << c.life;
    }
}

TEST_F(AttackTest, RallyNeverHealsAboveTheRallyMark) {
    auto* h = hero(8, 5, 100);
    auto* props = new rt::DynRecord();
    props->set(u"rallyPerHit", rt::Dyn(1.0));
    props->set(u"rallyPerHitCap", rt::Dyn(1.0));
    props->set(u"globalShieldRallyMalus", rt::Dyn(0.5));
    h->infos = new rt::DynRecord();
    h->infos->set(u"props", rt::Dyn(props));
    h->life = 50;
    h->curRally = 58.7;
    AttackData* a = AttackData::createFromHero(h, rt::Dyn(20));
    a->addTag(AttackTag::CanRally);
    a->hit(mob(9, 5));
    EXPECT_EQ(h->life, 58);
    h->life = 50;
    h->curRally = 80;
    h->setAffectS(Affect::GlobalShield, 5);
    AttackData* b = AttackData::createFromHero(h, rt::Dyn(20));
    b->addTag(AttackTag::CanRally);
    b->hit(mob(9, 5));
    EXPECT_EQ(h->life, 60);  // 20 halved by the global shield
}

TEST_F(AttackTest, FirstHitBonusOncePerMobAndExtraHitsDoNotChain) {
    auto* h = hero();
    givePerk(h, u"P_DmgFirstHit");
    auto* m = mob(9, 5);
    AttackData::createFromHero(h, rt::Dyn(10))->hit(m);
    AttackData::createFromHero(h, rt::Dyn(10))->hit(m);
    ASSERT_EQ(m->damages->length(), 3);  // strike, its extra hit, strike
    EXPECT_EQ((*m->types)[1], DamageType::ExtraDamage);
    EXPECT_EQ((*m->damages)[1], 3);
    EXPECT_EQ((*m->types)[2], DamageType::Physical);
}

TEST_F(AttackTest, ParryDamageBuffWaitsForTheNextHit) {
    auto* h = hero();
    givePerk(h, u"P_DmgParry");
    auto* m = mob(9, 5);
    AttackData* parry = AttackData::createFromHero(h, rt::Dyn(10));
    parry->addTag(AttackTag::ShieldParry);
    parry->hit(m);
    EXPECT_TRUE(h->hasParameteredAffect(ParameteredAffect::ParryDmgBuff));
    EXPECT_EQ(m->damages->length(), 1);
    h->cd->update(2);  // the one-frame guard is over
    AttackData::createFromHero(h, rt::Dyn(10))->hit(m);
    ASSERT_EQ(m->damages->length(), 3);
    EXPECT_EQ((*m->damages)[2], 5);
    EXPECT_FALSE(h->hasParameteredAffect(ParameteredAffect::ParryDmgBuff));
}

TEST_F(AttackTest, OnHitDotAffixesWaitForTheirCooldown) {
    auto* m = mob();
    for (int i = 0; i < 2; i++) {
        AttackData* a = AttackData::createFromMob(target(8, 5), rt::Dyn(5));
        a->affixes = rt::Array<rt::String>::of({rt::String(u"FireOnHit")});
        a->hit(m);
    }
    EXPECT_EQ(m->countParameteredAffect(ParameteredAffect::NewFire), 1);
    EXPECT_DOUBLE_EQ(m->getHighestAffectParameter(ParameteredAffect::NewFire), 5);
}

TEST_F(AttackTest, DotRecordsAreUnblockableAndCreditTheOtherSide) {
    auto* t = target();
    AttackData* a = AttackData::createFromDot(t, rt::Dyn(3), DamageType::Poison);
    EXPECT_TRUE(a->hasTag(AttackTag::Unblockable));
    EXPECT_TRUE(a->hasTag(AttackTag::PierceGlobalShield));
    EXPECT_TRUE(a->hasTag(AttackTag::Undodgeable));
    EXPECT_TRUE(a->hasTag(AttackTag::DamageOverTime));
    EXPECT_EQ(a->breachBonus, -1);
    EXPECT_EQ(a->dmgType, DamageType::Poison);
    EXPECT_TRUE(a->useHeroScaling);
    EXPECT_EQ(a->source, nullptr);
}

TEST_F(AttackTest, RetaliationCarriesTheFinalDamage) {
    AttackData* a = AttackData::_create(nullptr, rt::Dyn(1));
    a->rawFinalDmg = 12.4;
    AttackData* r = AttackData::createRetaliation(a);
    EXPECT_EQ(r->baseDmg.asInt(), 12);
    EXPECT_EQ(r->sourceTier, 1);
    EXPECT_TRUE(r->hasTag(AttackTag::Unblockable));
}

TEST_F(AttackTest, ToStringNamesBothEnds) {
    AttackData* a = AttackData::_create(nullptr, rt::Dyn(10));
    a->hit(target());
    EXPECT_STREQ(a->toString().utf8(), "Atk null->Entity: 10 (Normal, raw=10, type=Physical)");
}

// The whole road of a hit on a plain entity: resolution, damage, the entity's own reception.
TEST_F(AttackTest, PlainEntityLosesTheFinalDamage) {
    Entity* e = Entity::create(level, 10, 5);
    e->initLife(100);
    AttackData* a = AttackData::createFromMob(nullptr, rt::Dyn(30));
    a->hit(e);
    EXPECT_EQ(e->life, 70);
    EXPECT_EQ(a->inflictedDmg, 30);
    EXPECT_EQ(e->lastAtkData, a);
    AttackData* blocked = AttackData::createFromMob(nullptr, rt::Dyn(30));
    e->setAffectS(Affect::GlobalShield, 5);
    blocked->hit(e);
    EXPECT_EQ(e->life, 70);
    AttackData* fatal = AttackData::createFromMob(nullptr, rt::Dyn(500));
    fatal->addTag(AttackTag::PierceGlobalShield);
    fatal->hit(e);
    EXPECT_EQ(a->inflictedDmg, 30);
    EXPECT_EQ(fatal->inflictedDmg, 70);
    EXPECT_TRUE(e->destroyed);
}

TEST_F(AttackTest, PoisonCloudCoversTheSeenCellsAroundTheTarget) {
    fixture::HelperLevel w(20, 12);
    w.level->initAreaAffects();
    w.setColl(11, 5, 3);  // a wall right of the target
    Entity* t = w.entity(10, 5);
    t->initLife(100);
    AttackData* a = AttackData::createFromMob(w.entity(8, 5), rt::Dyn(1));
    a->affixes = rt::Array<rt::String>::of({rt::String(u"PoisonCloudOnHit")});
    a->hit(t);
    auto poisonAt = [&](rt::Int x, rt::Int y) {
        tool::LevelAreaAffect* here = w.level->getAreaAffectAt(x, y);
        return here && here->isActive() && here->a == ParameteredAffect::NewPoison;
    };
    EXPECT_TRUE(poisonAt(10, 5));
    EXPECT_TRUE(poisonAt(9, 5));
    EXPECT_TRUE(poisonAt(10, 4));
    EXPECT_FALSE(poisonAt(11, 5));  // the wall
    EXPECT_FALSE(poisonAt(12, 5));  // beyond the radius
}

TEST_F(AttackTest, FactoriesSetScalingAndMultipliers) {
    struct StrongMob : en::Mob {
        double getAttackDamageGlobalMul() override { return 1.5; }
        static StrongMob* make(pr::Level* l) { return static_cast<StrongMob*>((new StrongMob())->construct(rt::String(), l, 1, 1)); }
    };
    StrongMob* m = StrongMob::make(level);
    m->brutalityTier = 4;
    m->survivalTier = 4;
    m->tacticTier = 5;
    AttackData* a = AttackData::createFromMob(m, rt::Dyn(10));
    EXPECT_DOUBLE_EQ(a->dmgMultiplier, 1.5);
    EXPECT_FALSE(a->useHeroScaling);
    EXPECT_EQ(a->sourceTier, 4);  // (4 + 4 + 5) / 3 truncated
    EXPECT_EQ(AttackData::createFromMob(m, rt::Dyn(10), 9)->sourceTier, 9);

    AttackData* c = AttackData::createFromCollector(m, rt::Dyn(rt::DynArray::of({rt::Dyn(2), rt::Dyn(2)})));
    EXPECT_DOUBLE_EQ(Const::decodeValue(c->baseDmg), 600);

    auto* h = hero();
    AttackData* byHero = AttackData::createFromHero(h, rt::Dyn(10));
    EXPECT_TRUE(byHero->useHeroScaling);
    EXPECT_EQ(byHero->invisibilityDmgBonus, 0);
    h->setAffectS(Affect::Invisibility, 5);
    h->setParameteredAffectS(ParameteredAffect::InvisibilityDmgBuff, 0.3, 5);
    h->setParameteredAffectS(ParameteredAffect::InvisibilityDmgBuff, 0.6, 5);
    EXPECT_DOUBLE_EQ(AttackData::createFromHero(h, rt::Dyn(10))->invisibilityDmgBonus, 0.6);
}

namespace {
// A hero that counts the hits credited to it.
class CreditedHero : public fixture::TargetHero {
public:
    static CreditedHero* make(pr::Level* l) {
        auto* h = new CreditedHero();
        h->construct(l, 2, 5);
        return h;
    }
    void onOwnAttackDealt(AttackData*, Entity* target) override { dealtTo = target; }
    Entity* dealtTo = nullptr;
};
}  // namespace

TEST_F(AttackTest, DealtHitsReachTheAttackerTheCarrierAndTheHeroSide) {
    auto* h = CreditedHero::make(level);
    pr::Game::ME->hero = h;
    h->set_team(level->teamHero);
    auto* m = mob(10, 5);
    m->set_team(level->teamMob);

    Entity* seenAttacker = nullptr;
    AttackData* a = AttackData::createFromHero(h, rt::Dyn(5));
    a->carrier = target(9, 5);
    a->onHit = [&](Entity* attacker, Entity*) { seenAttacker = attacker; };
    a->hit(m);
    EXPECT_EQ(seenAttacker, a->carrier);
    EXPECT_EQ(h->dealtTo, m);

    // Damage over time on a monster is credited to the hero's side.
    h->dealtTo = nullptr;
    auto* other = mob(12, 5);
    other->set_team(level->teamMob);
    AttackData* dot = AttackData::createFromDot(other, rt::Dyn(3), DamageType::Poison);
    EXPECT_EQ(dot->dotSource, level->teamHero);
    dot->hit(other);
    EXPECT_EQ(h->dealtTo, other);
}

TEST_F(AttackTest, MenagerieCountsTheLevelsPetsAndWorms) {
    auto* h = hero();
    givePerk(h, u"P_DmgFirstHit");  // an inventory with something else in it
    h->inventory->items->push(tool::InventItem::fromItem(u"ASP_Menagerie"));
    auto listOf = [&](const char16_t* name, int n) {
        auto* list = new rt::Array<Entity*>();
        for (int i = 0; i < n; i++) list->push(target(1, 1));
        level->entitiesByClass->set(binser::ClassInfo::nameId(rt::String::fromUnits(name)), list);
    };
    listOf(u"en.Pet", 1);
    listOf(u"en.pet.PetMob", 1);
    listOf(u"en.mob.S_HeroWorm", 1);
    auto* m = mob(9, 5);
    m->cd->setS(tool::Cooldown::key(u"firstHitDealtAlready"), 10);  // no first-hit bonus here
    AttackData* a = AttackData::createFromHero(h, rt::Dyn(10), 1);
    a->hit(m);
    EXPECT_DOUBLE_EQ(a->dmgBonusMulAspect, 2 * 0.1 + 0.05);
    EXPECT_DOUBLE_EQ(a->rawFinalDmg, 12.5);
}
