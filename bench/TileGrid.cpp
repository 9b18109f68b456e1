// The grid geometry over level-sized decoration grids: outline tracing and covering rectangles
// in the three cutting modes. Level displays run these once per level while it loads, so the
// figure that matters is the time for a whole level (a few hundred cells square). Tracing is
// linear in the cells (fitted to n). Covering grows faster on grids full of pockets: every hole
// is placed in its shape by casting rays against the shape's whole outline.
#include <random>

#include <benchmark/benchmark.h>

#include "libs/tilemap/Parser.h"
#include "libs/tilemap/Selector.h"
#include "rt/Array.h"

namespace {

// A square grid of solid ground with random pockets of 1 to 4 cells a side.
libs::tilemap::Parser* cave(rt::Int side) {
    std::mt19937 rng(7);
    auto* cells = new rt::Array<rt::Int>(side * side);
    for (rt::Int& c : *cells) c = 1;
    std::uniform_int_distribution<rt::Int> pos(0, side - 1), size(1, 4);
    for (rt::Int k = 0; k < side * side / 12; k++) {
        rt::Int x0 = pos(rng), y0 = pos(rng), w = size(rng), h = size(rng);
        for (rt::Int y = y0; y < y0 + h && y < side; y++)
            for (rt::Int x = x0; x < x0 + w && x < side; x++) (*cells)[y * side + x] = 0;
    }
    return new libs::tilemap::Parser(cells, side, side);
}

void BM_CollisionPolygons(benchmark::State& state) {
    rt::Int side = static_cast<rt::Int>(state.range(0));
    auto* p = cave(side);
    auto* solid = new libs::tilemap::Selector(1, 1, libs::tilemap::Compare::Equal);
    for (auto _ : state) benchmark::DoNotOptimize(p->getCollisionPolygons(solid));
    state.SetComplexityN(side * side);
    state.counters["cells_per_s"] =
        benchmark::Counter(static_cast<double>(side * side), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CollisionPolygons)->RangeMultiplier(2)->Range(32, 256)->Complexity(benchmark::oN);

void BM_CoveringRectangles(benchmark::State& state) {
    rt::Int side = static_cast<rt::Int>(state.range(0));
    auto mode = static_cast<libs::tilemap::SplitMode>(state.range(1));
    auto* p = cave(side);
    auto* solid = new libs::tilemap::Selector(1, 1, libs::tilemap::Compare::Equal);
    for (auto _ : state) benchmark::DoNotOptimize(p->getCoveringRectangles(solid, mode));
    state.counters["cells_per_s"] =
        benchmark::Counter(static_cast<double>(side * side), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CoveringRectangles)
    ->ArgsProduct({{32, 64, 128}, {static_cast<int>(libs::tilemap::SplitMode::MinRects),
                                    static_cast<int>(libs::tilemap::SplitMode::Vertical),
                                    static_cast<int>(libs::tilemap::SplitMode::Horizontal)}});

}  // namespace
