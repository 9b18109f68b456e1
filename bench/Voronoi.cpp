// Voronoi diagrams of random sites in a square, with one instance reused across computations
// as level generation does: the time per site should grow like log n (the reported complexity
// is fitted to n log n), since the beach line and the event queue are balanced trees and their
// nodes are recycled.
#include <random>

#include <benchmark/benchmark.h>

#include "g2d/col/Bounds.h"
#include "g2d/col/Diagram.h"
#include "g2d/col/Point.h"
#include "g2d/col/Voronoi.h"
#include "rt/Array.h"

namespace {

void BM_VoronoiCompute(benchmark::State& state) {
    rt::Int n = static_cast<rt::Int>(state.range(0));
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> u(0, 1000);
    auto* sites = new rt::Array<g2d::col::Point*>();
    for (rt::Int i = 0; i < n; i++) sites->push(new g2d::col::Point(u(rng), u(rng)));
    auto* box = new g2d::col::Bounds();
    box->xMin = box->yMin = 0;
    box->xMax = box->yMax = 1000;
    auto* v = new g2d::col::Voronoi();
    for (auto _ : state) benchmark::DoNotOptimize(v->compute(sites, box));
    state.SetComplexityN(n);
    state.counters["sites_per_s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_VoronoiCompute)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oNLogN);

}  // namespace
