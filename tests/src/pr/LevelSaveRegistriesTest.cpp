// The level's registries as a save rebuilds them: what the garbage pass takes out of every list,
// and the power query that reuses its caller's list.
#include <gtest/gtest.h>

#include "Entity.h"
#include "Power.h"
#include "libs/Process.h"
#include "pr/Level.h"
#include "src/pr/StepLevelFixture.h"

namespace {

constexpr rt::Int ENTITY_CLID = 38538;

// Levels made here leave the process roots when the test ends.
class LevelRegistries : public ::testing::Test {
protected:
    void SetUp() override { rootsBefore = libs::Process::ROOTS->length(); }
    void TearDown() override {
        while (libs::Process::ROOTS->length() > rootsBefore) libs::Process::ROOTS->pop();
    }
    static pr::Level* openLevel() {
        return fixture::stepLevelOf(fixture::stepMapOf({
            "##########",
            "#........#",
            "#........#",
            "##########",
        }));
    }
    rt::Int rootsBefore = 0;
};

class QuadTreeEntity : public Entity {
public:
    static QuadTreeEntity* create(pr::Level* l, rt::Int cx) {
        return static_cast<QuadTreeEntity*>((new QuadTreeEntity())->construct(l, cx, 2));
    }
    bool isInQuadTree() override { return true; }
};

// An override that forgets the base disposal, which is what takes an entity out of the
// garbage list.
class ForgetfulEntity : public Entity {
public:
    static ForgetfulEntity* create(pr::Level* l) {
        return static_cast<ForgetfulEntity*>((new ForgetfulEntity())->construct(l, 3, 2));
    }
    void dispose() override { disposals++; }
    rt::Int disposals = 0;
};

TEST_F(LevelRegistries, ADisposedQuadTreeEntityLeavesItsListAndTheTree) {
    pr::Level* l = openLevel();
    l->initQuadTree();
    QuadTreeEntity* gone = QuadTreeEntity::create(l, 2);
    QuadTreeEntity* kept = QuadTreeEntity::create(l, 6);
    gone->init();
    kept->init();
    ASSERT_EQ(l->queryQuadElements(0, 0, 10, 4)->length(), 2);
    gone->destroy();
    l->runEntitiesGC();
    EXPECT_FALSE(l->qTreeEntities->contains(gone));
    EXPECT_TRUE(l->qTreeEntities->contains(kept));
    EXPECT_FALSE(l->entitiesByClass->get(ENTITY_CLID)->contains(gone));
    rt::Array<Entity*>* seen = l->queryQuadElements(0, 0, 10, 4);
    EXPECT_FALSE(seen->contains(gone));
    EXPECT_TRUE(seen->contains(kept));
}

TEST_F(LevelRegistries, TheGarbagePassEndsEvenWhenADisposalForgetsTheList) {
    pr::Level* l = openLevel();
    ForgetfulEntity* e = ForgetfulEntity::create(l);
    Entity* other = Entity::create(l, 5, 2);
    e->destroy();
    other->destroy();
    l->runEntitiesGC();
    EXPECT_EQ(e->disposals, 1);
    EXPECT_TRUE(l->entitiesGC->isEmpty());
    EXPECT_FALSE(l->entities->contains(e));
    EXPECT_FALSE(l->entities->contains(other));
    EXPECT_FALSE(l->savedEntities->contains(e));
}

TEST_F(LevelRegistries, RunningPowersRefillTheGivenList) {
    pr::Level* l = openLevel();
    Entity* a = Entity::create(l, 2, 2);
    Entity* b = Entity::create(l, 6, 2);
    Power* pa = Power::create(a, nullptr);
    Power::create(b, nullptr);
    auto* out = rt::Array<Power*>::of({pa, pa, pa});
    EXPECT_EQ(l->getRunningPowers<Power>(a, nullptr, out), out);
    ASSERT_EQ(out->length(), 1);  // longer than the answer: cut to it
    EXPECT_EQ((*out)[0], pa);
    Entity* none = Entity::create(l, 4, 1);
    EXPECT_TRUE(l->getRunningPowers<Power>(none, nullptr, out)->isEmpty());
}

}  // namespace
