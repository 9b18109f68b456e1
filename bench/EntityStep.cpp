// One fixed step of a level holding 300 walking entities with gravity and collisions against
// the map (walls, floors, one-way platforms, slopes) and the touches and pushes between them:
// the step every level runs 30 times a second. Target: a median under 2 ms. The counter
// gc_bytes_per_step shows what the step takes from the collector; walking, falling, landing and
// the touch pass take nothing (a push may start a cooldown entry for a new pusher).
// The touch pass alone is measured too, with every one of 300 entities in one crowd so that
// most pairs overlap and push: the worst case of its pair loop at this size.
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

void BM_TouchPass300Crowded(benchmark::State& state) {
    pr::Level* l = fixture::arenaWithWalkers(300);
    // Everyone on the floor within twelve cells: 300 bodies of radius 9.6 pixels overlap widely.
    for (rt::Int i = 0; i < l->entities->length(); i++)
        (*l->entities)[i]->setPosCase(20 + i % 12, 37, 0.1 + 0.8 * ((i * 7) % 10) / 10.0, 1.0);
    l->resolveCircularCollisions();  // the first pushes start each pusher's cooldown entry
    std::size_t before = GC_get_total_bytes();
    for (auto _ : state) l->resolveCircularCollisions();
    std::size_t allocated = GC_get_total_bytes() - before;
    state.counters["gc_bytes_per_pass"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["candidates"] = static_cast<double>(l->currentCirColEntitiesCount);
    state.SetItemsProcessed(state.iterations() * l->currentCirColEntitiesCount * (l->currentCirColEntitiesCount - 1) / 2);
    l->destroy();
}
BENCHMARK(BM_TouchPass300Crowded)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
