// One frame of particles: a pool of a few thousand busy particles stepped by ParticlePool::update,
// as the level's effects do once per frame. Three loads: particles that only move (gravity,
// friction, rotation, scale, fade-in), the same with a looping sprite-library animation, and a
// steady stream where every frame allocates as many particles as die (life 1 s at 30 frames per
// second), recycling through the free list. A frame must allocate nothing from the collector:
// the counter gc_bytes_per_frame shows it (expected 0).
#include <gc/gc.h>

#include <benchmark/benchmark.h>

#include "Main.h"
#include "Options.h"
#include "g2d/SpriteBatch.h"
#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "libs/gfx/HParticle.h"
#include "libs/gfx/ParticlePool.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "rt/Random.h"
#include "tool/FxTile.h"

namespace {

using libs::gfx::HParticle;
using libs::gfx::ParticlePool;

struct World {
    World(rt::Int count) {
        if (!Main::ME) {
            Main::ME = new Main();
            Main::ME->options = new Options();
        }
        rt::Random::seed(1);
        auto* tex = new g3d::mat::Texture(256, 64, {g3d::mat::TextureFlags::NoAlloc});
        g2d::Tile* page = g2d::Tile::fromTexture(tex);
        pool = new ParticlePool(page, count, 30);
        batch = new g2d::SpriteBatch(page);
        fx = new tool::FxTile(0, new g2d::Tile(tex, 0, 0, 8, 8));
        lib = new libs::gfx::slib::SpriteLib(rt::Array<g2d::Tile*>::of({page}));
        auto* order = new rt::Array<rt::Int>();
        for (rt::Int i = 0; i < 8; i++) {
            lib->sliceCustom(u"spark", 0, i, i * 8, 0, 8, 8, 0, 0, 8, 8);
            order->push(i);
        }
        lib->__defineAnim(u"spark", order);
    }
    // A particle as a spark effect sets it up.
    HParticle* spawn(bool animated, rt::Float lifeS) {
        HParticle* p = pool->alloc(batch, fx, HParticle::rnd(0, 400), HParticle::rnd(0, 300));
        p->moveAng(HParticle::rnd(0, 6.28), HParticle::rnd(0.5, 3));
        p->gy = 0.05;
        p->set_frict(0.97);
        p->dr = HParticle::rnd(0.01, 0.1, true);
        p->ds = 0.01;
        p->dsFrict = 0.95;
        p->fade(HParticle::rnd(0.5, 1));
        p->set_lifeS(lifeS);
        if (animated) p->playAnimLoop(lib, u"spark", 0.5);
        return p;
    }

    ParticlePool* pool = nullptr;
    g2d::SpriteBatch* batch = nullptr;
    tool::FxTile* fx = nullptr;
    libs::gfx::slib::SpriteLib* lib = nullptr;
};

void report(benchmark::State& state, std::size_t before, rt::Int count) {
    std::size_t allocated = GC_get_total_bytes() - before;
    state.counters["gc_bytes_per_frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["particles"] = static_cast<double>(count);
    state.SetItemsProcessed(state.iterations() * count);
}

void updateBusyPool(benchmark::State& state, bool animated) {
    rt::Int count = static_cast<rt::Int>(state.range(0));
    World w(count);
    for (rt::Int i = 0; i < count; i++) w.spawn(animated, 1e9);
    for (int i = 0; i < 30; i++) w.pool->update(1);  // past the fade-in
    std::size_t before = GC_get_total_bytes();
    for (auto _ : state) w.pool->update(1);
    report(state, before, count);
}

void BM_UpdateMovingParticles(benchmark::State& state) { updateBusyPool(state, false); }
BENCHMARK(BM_UpdateMovingParticles)->Arg(1000)->Arg(4000);

void BM_UpdateAnimatedParticles(benchmark::State& state) { updateBusyPool(state, true); }
BENCHMARK(BM_UpdateAnimatedParticles)->Arg(4000);

// Every frame a thirtieth of the pool dies (a 1 s life plus its fade) and as many are allocated.
void BM_UpdateSteadyStream(benchmark::State& state) {
    rt::Int count = static_cast<rt::Int>(state.range(0));
    World w(count);
    rt::Int perFrame = count / 40;  // 30 frames of life and 10 of fade-out
    for (int i = 0; i < 80; i++) {
        for (rt::Int k = 0; k < perFrame; k++) w.spawn(false, 1);
        w.pool->update(1);
    }
    std::size_t before = GC_get_total_bytes();
    for (auto _ : state) {
        for (rt::Int k = 0; k < perFrame; k++) w.spawn(false, 1);
        w.pool->update(1);
    }
    report(state, before, count);
    state.counters["recycled_per_frame"] = static_cast<double>(w.pool->excessAllocs);
}
BENCHMARK(BM_UpdateSteadyStream)->Arg(4000);

}  // namespace
