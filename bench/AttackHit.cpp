// One hit resolved on a monster by a fresh attack record: the road every weapon strike, bullet
// and damage-over-time tick takes, many times a frame in a busy fight. The counter
// gc_bytes_per_hit shows what a hit takes from the collector: the record and its tag table,
// which are never recycled (a kept record must not change under its keeper).
#include <gc/gc.h>

#include <benchmark/benchmark.h>

#include "AttackData.h"
#include "Entity.h"
#include "en/Mob.h"
#include "pr/Level.h"
#include "tool/Cooldown.h"

namespace {

void BM_HitOnAMonster(benchmark::State& state) {
    pr::Level* level = pr::Level::create(nullptr);
    en::Mob* attacker = en::Mob::create(level, 4, 5);
    en::Mob* target = en::Mob::create(level, 5, 5);
    target->initLife(2000000000);
    std::size_t before = GC_get_total_bytes();
    for (auto _ : state) {
        AttackData* a = AttackData::createFromMob(attacker, rt::Dyn(7));
        a->hit(target);
        benchmark::DoNotOptimize(a);
    }
    std::size_t allocated = GC_get_total_bytes() - before;
    state.counters["gc_bytes_per_hit"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    level->destroy();
}
BENCHMARK(BM_HitOnAMonster)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
