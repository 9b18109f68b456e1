// One frame of the renderer's core over a driver that does no GPU work: 2,000 quad buffers
// (sprites, text runs) drawn piece by piece, half of them into a render target pushed and
// popped around them, plus the background clear. What it measures is the engine's own cost per
// draw (target stack, buffer selection, counters). The frame must allocate nothing from the
// collector: the counter gc_bytes_per_frame shows it (expected 0).
#include <gc/gc.h>

#include <benchmark/benchmark.h>

#include "g3d/Buffer.h"
#include "g3d/Engine.h"
#include "g3d/impl/Driver.h"
#include "g3d/impl/MemoryManager.h"
#include "g3d/mat/Texture.h"

namespace {

// A driver that accepts everything and draws nothing.
class NullDriver : public g3d::impl::Driver {
public:
    bool isDisposed() override { return false; }
    void init(rt::Fn<void(bool)> onCreate, bool) override { onCreate(false); }
    void draw(g3d::impl::IndexBufferHandle*, rt::Int, rt::Int) override { draws++; }
    g3d::impl::TextureHandle* allocTexture(g3d::mat::Texture*) override { return new g3d::impl::TextureHandle(); }
    g3d::impl::IndexBufferHandle* allocIndexes(rt::Int, bool) override { return new g3d::impl::IndexBufferHandle(); }
    g3d::impl::VertexBufferHandle* allocVertexes(g3d::impl::ManagedBuffer* m) override {
        return new g3d::impl::VertexBufferHandle();
    }
    rt::Int draws = 0;
};

struct Scene {
    rt::Array<g3d::Buffer*>* sprites = new rt::Array<g3d::Buffer*>();
    g3d::mat::Texture* target = nullptr;
    void render(g3d::Engine* e) {
        g3d::Indexes* quads = e->mem->quadIndexes;
        rt::Int half = sprites->length() / 2;
        e->pushTarget(target);
        e->clear(0);
        for (rt::Int i = 0; i < half; i++) e->renderBuffer((*sprites)[i], quads, 2);
        e->popTarget();
        for (rt::Int i = half; i < sprites->length(); i++) e->renderBuffer((*sprites)[i], quads, 2);
    }
};

void BM_EngineFrame2000Quads(benchmark::State& state) {
    auto* driver = new NullDriver();
    auto* engine = new g3d::Engine(driver);
    engine->init();
    Scene scene;
    scene.target = new g3d::mat::Texture(256, 256, {g3d::mat::TextureFlags::Target});
    for (int i = 0; i < 2000; i++)
        scene.sprites->push(new g3d::Buffer(4 * (1 + i % 8), 8, {g3d::BufferFlag::Quads, g3d::BufferFlag::Managed}));
    engine->render(&scene);  // fills the target-stack pool
    std::size_t before = GC_get_total_bytes();
    for (auto _ : state) engine->render(&scene);
    std::size_t allocated = GC_get_total_bytes() - before;
    state.counters["gc_bytes_per_frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["draws_per_frame"] = engine->drawCalls;
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_EngineFrame2000Quads);

}  // namespace
