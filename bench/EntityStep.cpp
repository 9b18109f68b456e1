// One fixed step of a level holding 300 walking entities with gravity and collisions against
// the map (walls, floors, one-way platforms, slopes): the step every level runs 30 times a
// second. Target: a median under 2 ms. The counter gc_bytes_per_step shows what the step takes
// from the collector; walking, falling and landing take nothing.
#include <gc/gc.h>

#include <benchmark/benchmark.h>

#include "../tests/src/pr/StepLevelFixture.h"

namespace {

void BM_FixedStep300Entities(benchmark::State& state) {
    pr::Level* l = fixture::arenaWithWalkers(300);
    for (int i = 0; i < 60; i++) l->fixedStep();  // past the first landings
    std::size_t before = GC_get_total_bytes();
    for (auto _ : state) l->fixedStep();
    std::size_t allocated = GC_get_total_bytes() - before;
    state.counters["gc_bytes_per_step"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["entities"] = static_cast<double>(l->entities->length());
    state.SetItemsProcessed(state.iterations() * l->entities->length());
    l->destroy();
}
BENCHMARK(BM_FixedStep300Entities)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
