// The entity's life cycle in its level: registration, destruction and disposal, class ids,
// position getters and the cooldown keys the base uses.
#include "Entity.h"

#include <gtest/gtest.h>

#include "binser/ClassInfo.h"
#include "en/Hero.h"
#include "libs/Delayer.h"
#include "pr/Level.h"
#include "src/pr/StepLevelFixture.h"
#include "tool/CPoint.h"

namespace {

pr::Level* openLevel() {
    return fixture::stepLevelOf(fixture::stepMapOf({
        "##########",
        "#........#",
        "#........#",
        "##########",
    }));
}

class QuadTreeEntity : public Entity {
public:
    static QuadTreeEntity* create(pr::Level* l) { return static_cast<QuadTreeEntity*>((new QuadTreeEntity())->construct(l, 2, 2)); }
    bool isInQuadTree() override { return true; }
};

class UnsavedEntity : public Entity {
public:
    static UnsavedEntity* create(pr::Level* l) { return static_cast<UnsavedEntity*>((new UnsavedEntity())->construct(l, 2, 2)); }
    bool shouldSave() override { return false; }
};

TEST(Entity, ConstructionRegistersWithTheLevelAndSetsTheTables) {
    pr::Level* l = openLevel();
    Entity* e = Entity::create(l, 3, 2);
    EXPECT_EQ(e->_level, l);
    EXPECT_TRUE(l->entities->contains(e));
    EXPECT_TRUE(l->savedEntities->contains(e));
    EXPECT_TRUE(l->entitiesByClass->get(38538)->contains(e));
    EXPECT_EQ(e->affects->length(), 92);
    EXPECT_EQ((*e->affects)[0], -1);
    EXPECT_EQ(e->affectResists->length(), 92);
    EXPECT_EQ(e->paramAffectResists->length(), 45);
    EXPECT_EQ(e->diminishingReturns->length(), 78);
    EXPECT_EQ(e->diminishingReturnsTimers->length(), 78);
    EXPECT_EQ(e->life, 1);
    EXPECT_EQ(e->maxLife, 1);
    EXPECT_DOUBLE_EQ(e->radius, 9.600000000000001);
    EXPECT_NE(e->cd, nullptr);
    EXPECT_EQ(e->lastStablePt->cx, 3);
    EXPECT_EQ(e->lastStablePt->cy, 2);
    EXPECT_NE(e->__uid, 0);
    EXPECT_NE(e->lastStablePt->__uid, 0);
}

TEST(Entity, QuadTreeAndUnsavedEntitiesGoToTheirLists) {
    pr::Level* l = openLevel();
    Entity* q = QuadTreeEntity::create(l);
    Entity* u = UnsavedEntity::create(l);
    EXPECT_TRUE(l->qTreeEntities->contains(q));
    EXPECT_FALSE(l->entities->contains(q));
    EXPECT_TRUE(l->entities->contains(u));
    EXPECT_FALSE(l->savedEntities->contains(u));
    // Entity's own list holds every registered entity.
    EXPECT_TRUE(l->entitiesByClass->get(38538)->contains(q));
}

TEST(Entity, RegistrationIsRefusedTwiceAndFromAnotherLevel) {
    pr::Level* a = openLevel();
    pr::Level* b = openLevel();
    Entity* e = Entity::create(a, 2, 2);
    try {
        a->registerEntity(e);
        FAIL();
    } catch (const rt::Error& err) {
        EXPECT_EQ(err.message(), u"Entity already registered");
    }
    try {
        b->unregisterEntity(e);
        FAIL();
    } catch (const rt::Error& err) {
        EXPECT_EQ(err.message(), u"Entity not registered on this level");
    }
    // Moving goes through set_level: out of one level's lists, into the other's.
    e->set_level(b);
    EXPECT_FALSE(a->entities->contains(e));
    EXPECT_TRUE(b->entities->contains(e));
}

TEST(Entity, DestroyQueuesOnceAndTheGarbagePassDisposesAndUnregisters) {
    pr::Level* l = openLevel();
    Entity* e = Entity::create(l, 2, 2);
    e->init();
    bool early = false, late = false;
    e->delayer->addF(rt::String(), [&] { early = true; }, 1);
    e->destroy();
    e->destroy();
    e->delayer->addF(rt::String(), [&] { late = true; }, 0);
    e->delayer->update(1);
    e->delayer->update(1);
    EXPECT_FALSE(early);  // dropped by destroy
    EXPECT_TRUE(late);    // scheduled afterwards: still runs until the disposal
    EXPECT_EQ(l->entitiesGC->length(), 1);
    EXPECT_TRUE(l->entities->contains(e));
    l->runEntitiesGC();
    EXPECT_TRUE(l->entitiesGC->isEmpty());
    EXPECT_FALSE(l->entities->contains(e));
    EXPECT_FALSE(l->entitiesByClass->get(38538)->contains(e));
    EXPECT_EQ(e->cd, nullptr);
}

TEST(Entity, DisposingALiveEntityIsRefused) {
    Entity* e = Entity::create(openLevel(), 2, 2);
    try {
        e->dispose();
        FAIL();
    } catch (const rt::Error& err) {
        EXPECT_EQ(err.message(), u"Can't dispose not destroyed Entity");
    }
}

TEST(Entity, ClassIdChainsRunFromTheClassToEntity) {
    pr::Level* l = openLevel();
    rt::Array<rt::Int>* base = Entity::create(l, 2, 2)->getEntityCLIDS();
    ASSERT_EQ(base->length(), 1);
    EXPECT_EQ((*base)[0], 38538);
    rt::Array<rt::Int>* hero = en::Hero::create(l, 2, 2)->getEntityCLIDS();
    ASSERT_EQ(hero->length(), 2);
    EXPECT_EQ((*hero)[0], binser::ClassInfo::nameId(u"en.Hero"));
    EXPECT_EQ((*hero)[1], 38538);
}

TEST(Entity, InitLeavesTheEntityOutOfTheGameUntilCulling) {
    Entity* e = Entity::create(openLevel(), 2, 2);
    EXPECT_TRUE(e->canUpdate());
    e->init();
    EXPECT_TRUE(e->initDone);
    EXPECT_TRUE(e->isOutOfGame);
    EXPECT_FALSE(e->canUpdate());
    e->isAlwaysUpdated = true;
    EXPECT_TRUE(e->canUpdate());
    e->isAlwaysUpdated = false;
    e->isOutOfGame = false;
    e->isFreeze = true;
    EXPECT_FALSE(e->canUpdate());
}

TEST(Entity, PositionGettersInPixels) {
    Entity* e = Entity::create(openLevel(), 2, 2);
    e->setPosCase(3, 2, 0.5, 1);
    EXPECT_DOUBLE_EQ(e->get_headX(), 84);
    EXPECT_DOUBLE_EQ(e->get_headY(), 72 - 24);
    EXPECT_DOUBLE_EQ(e->get_interactY(), 72 - 12);
    EXPECT_DOUBLE_EQ(e->get_shootX(), 94);
    EXPECT_DOUBLE_EQ(e->get_shootY(), 42);
    e->setAffectS(Affect::Crouch, 1);
    EXPECT_DOUBLE_EQ(e->get_shootY(), 49);
    // An empty status table counts as not crouching.
    e->affects = new rt::Array<double>();
    EXPECT_DOUBLE_EQ(e->get_shootY(), 42);
}

TEST(Entity, DirectionSetterTellsOnlyChanges) {
    Entity* e = Entity::create(openLevel(), 2, 2);
    rt::Int calls = 0;
    e->onDirChange = [&](rt::Int) { calls++; };
    e->set_dir(1);
    e->set_dir(-1);
    e->set_dir(-1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e->dir, -1);
}

TEST(Entity, ObstructingTrapsBlockTheirCellExceptForTheExcepted) {
    pr::Level* l = openLevel();
    Entity* trap = Entity::create(l, 4, 2);
    trap->isObstructingTrap = true;
    Entity* hero = Entity::create(l, 4, 2);
    EXPECT_TRUE(Entity::isObstructed(l, 4, 2, hero));
    EXPECT_FALSE(Entity::isObstructed(l, 4, 2, trap));
    EXPECT_FALSE(Entity::isObstructed(l, 5, 2));
}

TEST(Entity, CooldownKeysAreTheDocumentedOnes) {
    struct Case {
        rt::Int key;
        rt::UInt expected;
    };
    for (Case c : {Case{Entity::CD_PF_RESET, 0x01C00000u}, Case{Entity::CD_FATAL_FALLING, 0x10A00000u},
                   Case{Entity::CD_FATAL_FALL_DMG, 0x1C000000u}, Case{Entity::CD_IN_DEEP_WATER, 0x11400000u},
                   Case{Entity::CD_LAND_BRAKING, 0x1C200000u}, Case{Entity::CD_CIRC_COLL_IGNORE, 0x08600000u},
                   Case{Entity::CD_CONTACT_HIT, 0x08800000u}, Case{Entity::CD_TEXT_POP, 0x00800000u},
                   Case{Entity::CD_DMG_POP, 0x16400000u}, Case{Entity::CD_FIRE_HIT_TICK, 0x1CE00000u},
                   Case{Entity::CD_BLEED_HIT_TICK, 0x1C800000u}, Case{Entity::CD_IN_WATER, 0x06E00000u},
                   Case{Entity::CD_ELEC_STUN, 0x07000000u}, Case{Entity::CD_SOFT_CAP_SUSPENDED, 0x16000000u},
                   Case{Entity::CD_LONG_GLOBAL_SHIELD, 0x00600000u}, Case{Entity::CD_POWER_FX, 0x1E800000u},
                   Case{Entity::CD_PERMANENT_POISON_TICK, 0x1DE00000u}, Case{Entity::CD_OIL_EXP, 0x00A00000u}})
        EXPECT_EQ(static_cast<rt::UInt>(c.key), c.expected) << std::hex << c.expected;
}

TEST(Entity, FatalFallDamageArrivesThroughTheCooldownEnd) {
    class Faller : public Entity {
    public:
        static Faller* create(pr::Level* l) { return static_cast<Faller*>((new Faller())->construct(l, 2, 2)); }
        void onFatalFallDamage() override { hits++; }
        rt::Int hits = 0;
    };
    Faller* e = Faller::create(openLevel());
    e->onFatalFallStart(0.5);
    EXPECT_TRUE(e->cd->has(Entity::CD_FATAL_FALLING));
    e->cd->update(29);
    EXPECT_EQ(e->hits, 0);
    e->cd->update(1);
    EXPECT_EQ(e->hits, 1);
    EXPECT_TRUE(e->cd->has(Entity::CD_FATAL_FALLING));
}

}  // namespace
