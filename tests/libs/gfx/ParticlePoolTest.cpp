#include "libs/gfx/ParticlePool.h"

#include <gtest/gtest.h>

#include <string>

#include "g2d/SpriteBatch.h"
#include "libs/gfx/HParticle.h"
#include "libs/gfx/ParticleFixture.h"
#include "libs/gfx/_HParticle/HParticleList.h"
#include "libs/gfx/slib/SlibFixture.h"

using libs::gfx::HParticle;
using libs::gfx::ParticlePool;
using libs::gfx::_HParticle::HParticleList;

namespace {

// The pool indices of a list's members, oldest first: "0 2 1".
std::string members(HParticleList* l) {
    std::string out;
    for (auto* n = l->first(); n != l->tail; n = n->next) out += (out.empty() ? "" : " ") + std::to_string(n->p->poolIdx);
    return out;
}

class libs_gfx_ParticlePool : public ::testing::Test {
protected:
    ParticlePool* pool(rt::Int n) { return new ParticlePool(particletest::tile(), n, 30); }
    HParticle* alloc(ParticlePool* p, bool dontKillEarly = false) { return p->alloc(sb, fx, 0, 0, dontKillEarly); }

    particletest::WithOptions options;
    g2d::SpriteBatch* sb = new g2d::SpriteBatch();
    tool::FxTile* fx = particletest::fx(1);
};

}  // namespace

TEST_F(libs_gfx_ParticlePool, ThePoolMakesItsParticlesOnceAsFreeOwnTiles) {
    auto* tile = particletest::tile(4, 4, 8, 8);
    auto* p = new ParticlePool(tile, 3, 60);
    EXPECT_EQ(p->size, 3);
    EXPECT_EQ(p->getAllocateds(), 0);
    EXPECT_EQ(members(p->freeList), "0 1 2");
    EXPECT_TRUE(p->busyList_Killable->isEmpty());
    for (auto* n = p->freeList->first(); n != p->freeList->tail; n = n->next) {
        EXPECT_TRUE(n->p->killed);
        EXPECT_NE(n->p->t, tile) << "each particle has a clone of the tile";
        EXPECT_EQ(n->p->t->innerTex, tile->innerTex);
        EXPECT_EQ(n->p->fps, 60);
        EXPECT_EQ(n->p->pool, p);
    }
}

TEST_F(libs_gfx_ParticlePool, AllocationTakesTheParticleFreedLast) {
    ParticlePool* p = pool(3);
    HParticle* a = alloc(p);
    EXPECT_EQ(a->poolIdx, 2) << "the last node of the free list";
    EXPECT_FALSE(a->killed);
    EXPECT_EQ(a->batch, sb);
    HParticle* b = alloc(p);
    EXPECT_EQ(p->getAllocateds(), 2);
    a->kill();
    EXPECT_EQ(p->getAllocateds(), 1);
    EXPECT_EQ(a->batch, sb) << "a freed particle stays in its batch, invisible";
    EXPECT_EQ(alloc(p), a) << "last in, first out";
    b->kill();
    EXPECT_EQ(members(p->busyList_Killable), "2");
    EXPECT_EQ(members(p->freeList), "0 1");
}

TEST_F(libs_gfx_ParticlePool, AFullPoolRecyclesItsOldestKillableParticle) {
    ParticlePool* p = pool(2);
    HParticle* first = alloc(p);
    HParticle* second = alloc(p);
    int kills = 0;
    first->onKill = [&] { kills++; };
    HParticle* third = alloc(p);
    EXPECT_EQ(third, first);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(p->excessAllocs, 1);
    EXPECT_EQ(p->getAllocateds(), 2) << "recycling does not count";
    EXPECT_EQ(members(p->busyList_Killable), std::to_string(second->poolIdx) + " " + std::to_string(first->poolIdx));
    EXPECT_FALSE(third->onKill) << "a new life";
    p->update(1);
    EXPECT_EQ(p->excessAllocs, 0);
}

TEST_F(libs_gfx_ParticlePool, DontKillEarlyParticlesAreRecycledOnlyWhenNoOtherIsInUse) {
    ParticlePool* p = pool(3);
    HParticle* keep1 = alloc(p, true);
    HParticle* keep2 = alloc(p, true);
    HParticle* other = alloc(p);
    EXPECT_EQ(alloc(p, true), other) << "the killable one goes first, though younger";
    EXPECT_EQ(members(p->busyList_DontKillEarly),
              std::to_string(keep1->poolIdx) + " " + std::to_string(keep2->poolIdx) + " " + std::to_string(other->poolIdx));
    EXPECT_EQ(alloc(p), keep1) << "all are kept: the oldest of them";
    EXPECT_EQ(members(p->busyList_Killable), std::to_string(keep1->poolIdx));
}

TEST_F(libs_gfx_ParticlePool, TheLimiterSubstitutesAShareOfEachRunOfOneTile) {
    auto* real = particletest::tile(0, 0, 8, 8);
    auto* cheap = particletest::tile(32, 0, 4, 4);
    auto* other = particletest::fx(2);
    struct Case {
        const char* what;
        rt::Int pass, block, id;
        bool withLimiter, ignore;
        const char* expected;  // per allocation: R real, S substitute, O the other tile
    };
    const Case cases[] = {
        {"pass 2, block 3", 2, 3, 1, true, false, "RRRSSSRRRS"},
        {"pass 0: every allocation", 0, 3, 1, true, false, "SSSS"},
        {"block 0: off", 2, 0, 1, true, false, "RRRRRR"},
        {"negative ids are never limited", 0, 3, -1, true, false, "RRR"},
        {"no limiter tile", 0, 3, 1, false, false, "RRR"},
        {"ignoreLimiter", 0, 3, 1, true, true, "RRR"},
        {"another tile starts a new run", 1, 2, 1, true, false, "RRSORRSSRR"},
    };
    for (const Case& c : cases) {
        options.options()->particleLimiterPass = c.pass;
        options.options()->particleLimiterBlock = c.block;
        ParticlePool* p = pool(4);
        auto* mine = particletest::fx(c.id, real);
        auto* substitute = particletest::fx(7, cheap);
        std::string got;
        for (const char* e = c.expected; *e; e++) {
            bool others = *e == 'O';
            HParticle* q =
                p->alloc(sb, others ? other : mine, 0, 0, false, c.withLimiter ? substitute : nullptr, c.ignore);
            got += others ? 'O' : q->t->x == 32 ? 'S' : 'R';
        }
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(p->particleLimiterPass, c.pass) << "copied at each allocation";
    }
}

TEST_F(libs_gfx_ParticlePool, UpdateStepsEveryParticleInUseKeptOnesFirst) {
    ParticlePool* p = pool(4);
    HParticle* a = alloc(p);
    HParticle* k = alloc(p, true);
    HParticle* b = alloc(p);
    std::string order;
    auto name = [&](HParticle* q) { return q == a ? 'a' : q == b ? 'b' : q == k ? 'k' : '?'; };
    p->update(1, [&](HParticle* q) { order += name(q); });
    EXPECT_EQ(order, "kab");
    EXPECT_EQ(a->rLifeF, 29);

    // A particle that dies in its step is not shown to onEach, and goes back to the pool.
    b->killOnLifeOut = true;
    b->set_lifeF(1);
    order.clear();
    p->update(1, [&](HParticle* q) { order += name(q); });
    EXPECT_EQ(order, "ka");
    EXPECT_TRUE(b->killed);
    EXPECT_EQ(p->getAllocateds(), 2);
}

TEST_F(libs_gfx_ParticlePool, ParticlesAllocatedDuringAnUpdateAreSteppedInIt) {
    ParticlePool* p = pool(4);
    HParticle* a = alloc(p);
    alloc(p);
    HParticle* spawned = nullptr;
    a->onUpdate = [&](HParticle*) {
        if (!spawned) spawned = alloc(p);
    };
    p->update(1);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->rLifeF, 29);
}

TEST_F(libs_gfx_ParticlePool, CallbacksMayKillOrRecycleTheParticleAnUpdateStepsNext) {
    // Each particle's step kills the next one in the list: the walk goes on with the particles
    // that are still in use.
    ParticlePool* p = pool(5);
    HParticle* q[5];
    for (auto& e : q) e = alloc(p);
    q[0]->onUpdate = [&](HParticle*) { q[1]->kill(); };
    q[2]->onUpdate = [&](HParticle*) { q[3]->kill(); };
    int stepped = 0;
    p->update(1, [&](HParticle*) { stepped++; });
    EXPECT_EQ(stepped, 3);
    EXPECT_EQ(q[4]->rLifeF, 29) << "the last one was reached";
    EXPECT_EQ(p->getAllocateds(), 3);

    // A particle that dies in its step and spawns two (one takes its place, the other recycles
    // the oldest particle: the next one of the walk, moved into the other busy list).
    ParticlePool* r = pool(3);
    HParticle* x = alloc(r);
    HParticle* y = alloc(r);
    HParticle* z = alloc(r);
    HParticle* again = nullptr;
    x->onUpdate = [&](HParticle*) {
        x->kill();
        r->alloc(sb, fx, 0, 0, true);
        again = r->alloc(sb, fx, 0, 0, true);
    };
    r->update(1);
    EXPECT_EQ(again, y);
    EXPECT_EQ(z->rLifeF, 29) << "z was still stepped";
    EXPECT_EQ(members(r->busyList_DontKillEarly), std::to_string(x->poolIdx) + " " + std::to_string(y->poolIdx));
    EXPECT_EQ(members(r->busyList_Killable), std::to_string(z->poolIdx));

    // killAll from inside an update.
    ParticlePool* s = pool(3);
    HParticle* head = alloc(s);
    alloc(s);
    alloc(s);
    head->onUpdate = [&](HParticle*) { s->killAll(); };
    s->update(1);
    EXPECT_EQ(s->getAllocateds(), 0);
}

TEST_F(libs_gfx_ParticlePool, AnAllocationInsideARecycledParticlesOnKillTakesAnotherParticle) {
    ParticlePool* p = pool(2);
    HParticle* first = alloc(p);
    HParticle* second = alloc(p);
    HParticle* inner = nullptr;
    int calls = 0;
    first->onKill = [&] {
        calls++;
        inner = alloc(p);
    };
    HParticle* outer = alloc(p);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(outer, first);
    EXPECT_EQ(inner, second) << "never the particle being handed out";
    EXPECT_EQ(p->excessAllocs, 2);
}

TEST_F(libs_gfx_ParticlePool, KillAllEmptiesTheBusyListsAndTheBatch) {
    ParticlePool* p = pool(3);
    int kills = 0;
    for (int i = 0; i < 3; i++) {
        HParticle* q = alloc(p, i == 1);
        q->x = 5;
        q->onKill = [&] { kills++; };
    }
    p->killAll();
    EXPECT_EQ(kills, 3);
    EXPECT_EQ(p->getAllocateds(), 0);
    EXPECT_EQ(sb->first, nullptr) << "out of their batch";
    EXPECT_TRUE(p->busyList_Killable->isEmpty());
    EXPECT_TRUE(p->busyList_DontKillEarly->isEmpty());
    HParticle* any = p->freeList->first()->p;
    EXPECT_FALSE(any->visible);
    EXPECT_FALSE(any->killed) << "killAll does not mark them";
    EXPECT_EQ(any->x, 0);

    // Killing one of them afterwards must not free it a second time.
    any->kill();
    EXPECT_EQ(p->getAllocateds(), 0);
    for (int i = 0; i < 3; i++) alloc(p);
    EXPECT_EQ(p->getAllocateds(), 3);
    EXPECT_EQ(p->excessAllocs, 0) << "three free particles for three allocations";
}

TEST_F(libs_gfx_ParticlePool, ADisposedPoolLetsItsParticlesGoAndRefusesToAllocate) {
    ParticlePool* p = pool(3);
    HParticle* a = alloc(p);
    alloc(p, true);
    HParticle* spare = p->freeList->first()->p;
    p->dispose();
    EXPECT_EQ(p->size, 0);
    EXPECT_EQ(p->getAllocateds(), 0);
    EXPECT_EQ(sb->first, nullptr);
    EXPECT_EQ(a->pool, nullptr);
    EXPECT_EQ(a->poolNode, nullptr);
    EXPECT_EQ(spare->pool, nullptr);
    EXPECT_TRUE(p->freeList->isEmpty());
    a->kill();
    EXPECT_TRUE(a->killed) << "a detached particle still dies, with no pool to go back to";
    p->update(1);
    EXPECT_EQ(slibtest::message([&] { alloc(p); }), "This particle pool has no particles");
    EXPECT_EQ(slibtest::message([&] { alloc(pool(0)); }), "This particle pool has no particles");
}

TEST_F(libs_gfx_ParticlePool, AllocationNeedsAnEffectTileAndTheOptions) {
    ParticlePool* p = pool(2);
    EXPECT_EQ(slibtest::message([&] { p->alloc(sb, nullptr, 0, 0); }), "A particle needs an effect tile");
    Main::ME = nullptr;
    EXPECT_EQ(slibtest::message([&] { alloc(p); }), "Particles are allocated before the options exist");
    EXPECT_EQ(p->getAllocateds(), 0);
}
