// Cost of the runtime's hot operations, so later work can see what it spends on them.
#include <benchmark/benchmark.h>

#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace {

struct Small : rt::Object {
    double x = 0, y = 0;
    Small* next = nullptr;
};

void BM_AllocSmallObject(benchmark::State& state) {
    Small* keep = nullptr;
    for (auto _ : state) {
        Small* s = new Small();
        s->next = keep;
        keep = (state.iterations() % 1024 == 0) ? nullptr : s;  // short chains, mostly garbage
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_AllocSmallObject);

void BM_FnCall(benchmark::State& state) {
    auto* target = new Small();
    rt::Fn<double(double)> f = [target](double v) { return target->x + v; };
    double acc = 0;
    for (auto _ : state) {
        acc = f(acc);
        benchmark::DoNotOptimize(acc);
    }
}
BENCHMARK(BM_FnCall);

void BM_StringConcat(benchmark::State& state) {
    rt::String a = u"entity.";
    rt::String b = u"hero.weapon.primary";
    for (auto _ : state) benchmark::DoNotOptimize(a + b);
}
BENCHMARK(BM_StringConcat);

void BM_StringHash(benchmark::State& state) {
    rt::String s = u"level.biome.prisonDepths.room42";
    for (auto _ : state) benchmark::DoNotOptimize(s.hash());
}
BENCHMARK(BM_StringHash);

void BM_MapLookupString(benchmark::State& state) {
    auto* m = new rt::Map<rt::String, rt::Int>();
    auto* keys = new rt::Array<rt::String>();
    for (rt::Int i = 0; i < state.range(0); i++) {
        rt::String k = rt::String(u"key") + rt::String::ofInt(i);
        keys->push(k);
        m->set(k, i);
    }
    rt::Int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m->get((*keys)[i]));
        if (++i == keys->length()) i = 0;
    }
}
BENCHMARK(BM_MapLookupString)->Arg(16)->Arg(1024)->Arg(65536);

void BM_MapLookupInt(benchmark::State& state) {
    auto* m = new rt::Map<rt::Int, rt::Int>();
    for (rt::Int i = 0; i < state.range(0); i++) m->set(i * 31, i);
    rt::Int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m->get(i * 31));
        if (++i == state.range(0)) i = 0;
    }
}
BENCHMARK(BM_MapLookupInt)->Arg(16)->Arg(65536);

void BM_ArrayPush(benchmark::State& state) {
    for (auto _ : state) {
        auto* a = new rt::Array<Small*>();
        for (int i = 0; i < 64; i++) a->push(nullptr);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_ArrayPush);

}  // namespace
