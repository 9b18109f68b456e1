// The shader system's cost per draw and per new combination. A draw whose shader list was seen
// before refreshes the constants, walks the search tree by instance ids and fills the buffers
// from the precomputed tables: it allocates nothing from the collector (gc_bytes_per_draw),
// and its time is what every draw of a 2D element pays for its shaders. A new combination runs the linker, splitter, dead-code pass and
// flattener once; its time bounds the hitch a draw of a never-seen combination causes.
#include <gc/gc.h>

#include <benchmark/benchmark.h>

#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/mat/Texture.h"
#include "g3d/mat/TextureFlags.h"
#include "g3d/pass/ShaderManager.h"
#include "g3d/shader/Base2d.h"
#include "g3d/shader/Buffers.h"
#include "g3d/shader/ColorAdd.h"
#include "g3d/shader/ColorMatrix.h"
#include "gsl/Cache.h"
#include "gsl/RuntimeShader.h"
#include "gsl/ShaderList.h"

namespace {

// The base shader with a colour add and a colour matrix, as a tinted sprite draws.
gsl::ShaderList* spriteList() {
    auto* base = new g3d::shader::Base2d();
    base->isRelative__ = true;
    base->texture__ = new g3d::mat::Texture(1, 1, {g3d::mat::TextureFlags::NoAlloc});
    return new gsl::ShaderList(base, new gsl::ShaderList(new g3d::shader::ColorAdd(new g3d::Vector(0.1, 0.2, 0.3)),
                                                         new gsl::ShaderList(new g3d::shader::ColorMatrix(g3d::Matrix::I()))));
}

void BM_DrawOfASeenCombination(benchmark::State& state) {
    gsl::Cache::set(new gsl::Cache());
    auto* m = new g3d::pass::ShaderManager();
    gsl::ShaderList* list = spriteList();
    gsl::RuntimeShader* s = m->compileShaders(list);
    auto* buf = new g3d::shader::Buffers(s);
    m->fillParams(buf, s, list);
    GC_word before = GC_get_total_bytes();
    for (auto _ : state) {
        gsl::RuntimeShader* r = m->compileShaders(list);
        m->fillGlobals(buf, r);
        m->fillParams(buf, r, list);
        benchmark::DoNotOptimize(r);
    }
    state.counters["gc_bytes_per_draw"] =
        static_cast<double>(GC_get_total_bytes() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawOfASeenCombination);

void BM_CompileANewCombination(benchmark::State& state) {
    gsl::ShaderList* list = spriteList();
    for (auto _ : state) {
        // A new cache each time: the same list is a combination never seen.
        gsl::Cache::set(new gsl::Cache());
        auto* m = new g3d::pass::ShaderManager();
        benchmark::DoNotOptimize(m->compileShaders(list));
    }
}
BENCHMARK(BM_CompileANewCombination)->Unit(benchmark::kMicrosecond);

}  // namespace
