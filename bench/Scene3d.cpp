// The application's 3D scene, rendered each frame before the 2D scene: empty, as the game keeps
// it, and with 100 lit meshes. Reports the time of the scene's render and the collector bytes
// it allocates per frame (the empty scene's should stay near nothing).
#include <gc/gc.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "g3d/Camera.h"
#include "g3d/Engine.h"
#include "g3d/Vector.h"
#include "g3d/col/Bounds.h"
#include "g3d/mat/Material.h"
#include "g3d/prim/RawPrimitive.h"
#include "g3d/scene/Mesh.h"
#include "g3d/scene/Scene.h"
#include "gcore/Window.h"
#include "rt/Gc.h"
#include "sdl/Sdl.h"

namespace {

struct World : rt::Object {
    g3d::Engine* engine = nullptr;
    g3d::scene::Scene* empty = nullptr;
    g3d::scene::Scene* full = nullptr;
    bool ok = false;
};

g3d::prim::RawPrimitive* square(float x, float y) {
    auto* v = new rt::Array<float>();
    for (float c : {-1.f, 1.f})
        for (float d : {-1.f, 1.f})
            for (float f : {x + d * 0.4f, y + c * 0.4f, 0.f, 0.f, 0.f, 1.f, (d + 1) / 2, (c + 1) / 2}) v->push(f);
    auto* src = new g3d::prim::RawPrimitive::Source();
    src->vbuf = v;
    src->stride = 8;
    src->quads = true;
    src->bounds = new g3d::col::Bounds();
    return new g3d::prim::RawPrimitive(src);
}

World* world() {
    static World* w = nullptr;
    if (w) return w;
    w = new (rt::gcAllocRoot(sizeof(World))) World();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    sdl::Sdl::init();
    gcore::Window::inst = new gcore::Window(u"scene", 640, 360);
    w->engine = new g3d::Engine();
    w->engine->onCreate(false);
    if (!w->engine->mem) return w;
    w->empty = new g3d::scene::Scene();
    w->full = new g3d::scene::Scene();
    w->full->camera->pos->set(0, 0, 40);
    w->full->camera->up->set(0, 1, 0);
    for (int i = 0; i < 100; i++) new g3d::scene::Mesh(square(i % 10 - 4.5f, i / 10 - 4.5f), nullptr, w->full);
    w->ok = true;
    return w;
}

void frames(benchmark::State& state, g3d::scene::Scene* (*which)(World*)) {
    World* w = world();
    if (!w->ok) {
        state.SkipWithError("no GL ES context");
        return;
    }
    g3d::scene::Scene* s = which(w);
    auto frame = [w, s] {
        w->engine->begin();
        s->render(w->engine);
        w->engine->end();
    };
    frame();  // warm: programs, pools
    std::size_t bytes = GC_get_total_bytes();
    for (auto _ : state) frame();
    state.counters["gc_bytes_per_frame"] =
        static_cast<double>(GC_get_total_bytes() - bytes) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = w->engine->drawCalls;
}

void BM_EmptyScene(benchmark::State& state) { frames(state, [](World* w) { return w->empty; }); }
BENCHMARK(BM_EmptyScene)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_HundredLitMeshes(benchmark::State& state) { frames(state, [](World* w) { return w->full; }); }
BENCHMARK(BM_HundredLitMeshes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
