// One frame of a level's effects: the effects process's pool of 2048 particles kept full by
// recipes (a charge circle and a monster death every frame, as a busy fight draws them) and
// stepped by Fx::update. The pool never grows: once full, every allocation recycles the oldest
// particle. The counter gc_bytes_per_frame shows what the recipes still take from the
// collector per frame (the particles themselves are never allocated after the level starts).
#include <gc/gc.h>

#include <benchmark/benchmark.h>

#include "Assets.h"
#include "Fx.h"
#include "FxLevel.h"
#include "Main.h"
#include "Options.h"
#include "g2d/Object.h"
#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "libs/Process.h"
#include "libs/gfx/ParticlePool.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "rt/Random.h"
#include "tool/FxTileCache.h"

namespace {

// A library of one never-uploaded page with an 8 x 8 frame for each group.
libs::gfx::slib::SpriteLib* library(std::initializer_list<rt::String> extra, bool cacheGroups) {
    auto* tex = new g3d::mat::Texture(256, 256, {g3d::mat::TextureFlags::NoAlloc});
    auto* lib = new libs::gfx::slib::SpriteLib(rt::Array<g2d::Tile*>::of({g2d::Tile::fromTexture(tex)}));
    if (cacheGroups)
        for (rt::Int i = 0; i < tool::FxTileCache::COUNT; i++)
            lib->sliceCustom(tool::FxTileCache::groupName(i), 0, 0, 0, 0, 8, 8, 0, 0, 8, 8);
    for (const rt::String& g : extra) lib->sliceCustom(g, 0, 0, 0, 0, 8, 8, 0, 0, 8, 8);
    return lib;
}

struct Level {
    Level() {
        if (!Main::ME) {
            Main::ME = new Main();
            Main::ME->options = new Options();
        }
        Main::ME->options->noBlood = false;
        rt::Random::seed(1);
        Assets::fx = library({}, true);
        Assets::fxTile = new tool::FxTileCache(Assets::fx);
        Assets::fxEnemy = library({u"fxEnemyHit"}, false);
        Assets::fxDisplace = library({u"fxDisplaceRing"}, false);
        view = new FxLevel();
        view->process = libs::Process::create();
        view->viewportX = [] { return rt::Float{0}; };
        view->viewportY = [] { return rt::Float{0}; };
        view->mapWid = [] { return rt::Int{40}; };
        view->mapHei = [] { return rt::Int{20}; };
        view->collisionAt = [](rt::Int, rt::Int cy) { return cy >= 15 ? 1 : 0; };
        fx = Fx::create(view, g2d::Object::create(), g2d::Object::create(), g2d::Object::create());
        fx->tmod = 1;
    }
    ~Level() { view->process->disposeImmediately(); }
    void frame(rt::Int i) {
        fx->chargeCircle(200 + i % 50, 200, 40, (i % 60) / 60.0);
        Fx::DeathBody mob;
        mob.x = 300;
        mob.foot = 350;
        mob.hei = 40;
        mob.radius = 12;
        fx->mobDeath(mob);
        fx->update();
    }
    FxLevel* view = nullptr;
    Fx* fx = nullptr;
};

void busyFight(benchmark::State& state) {
    Level l;
    for (rt::Int i = 0; i < 60; i++) l.frame(i);  // the pool is full
    rt::Int i = 0;
    std::size_t before = GC_get_total_bytes();
    for (auto _ : state) l.frame(i++);
    std::size_t allocated = GC_get_total_bytes() - before;
    state.counters["gc_bytes_per_frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["particles"] = static_cast<double>(l.fx->pool->nalloc);
}

}  // namespace

BENCHMARK(busyFight)->Unit(benchmark::kMicrosecond);
