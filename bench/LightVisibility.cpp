// Visibility polygons of point lights in a tile level: a 60 x 40 grid of 24-pixel cells with
// one wall per solid cell side facing an empty cell (about two thousand walls), and lights at
// fixed empty places with the usual ranges. Lights rebuild when they move or a door near them
// changes, several per frame; a build must allocate nothing from the collector once the
// volume's arrays have grown (gc_bytes_per_build, expected 0). Gathering visits every wall,
// so the figure also shows what a level's wall count costs each moving light.
#include <gc/gc.h>

#include <benchmark/benchmark.h>

#include "light/LightGraphics.h"
#include "light/Visibility.h"
#include "light/_LightGraphics/LightGraphicsContent.h"
#include "rt/Array.h"
#include "rt/Object.h"

namespace {

constexpr int W = 60, H = 40;
constexpr double G = 24;

struct Level : rt::Object {
    light::Visibility* vis = new light::Visibility();
    rt::Array<double>* lights = new rt::Array<double>();  // x, y pairs
    bool solid[W][H] = {};
};

Level* makeLevel() {
    auto* lv = new Level();
    unsigned s = 12345;
    auto rnd = [&s] {
        s = s * 1103515245u + 12345u;
        return (s >> 16) & 0x7FFF;
    };
    for (int i = 0; i < W; i++)
        for (int j = 0; j < H; j++)
            lv->solid[i][j] = i == 0 || j == 0 || i == W - 1 || j == H - 1 || rnd() % 100 < 18;
    for (int i = 0; i < W; i++)
        for (int j = 0; j < H; j++) {
            if (!lv->solid[i][j]) {
                if (rnd() % 100 < 3) {
                    lv->lights->push(i * G + 7);
                    lv->lights->push(j * G + 13);
                }
                continue;
            }
            double x = i * G, y = j * G;
            if (i > 0 && !lv->solid[i - 1][j]) lv->vis->addStaticWall(x, y, x, y + G);
            if (i < W - 1 && !lv->solid[i + 1][j]) lv->vis->addStaticWall(x + G, y + G, x + G, y);
            if (j > 0 && !lv->solid[i][j - 1]) lv->vis->addStaticWall(x + G, y, x, y);
            if (j < H - 1 && !lv->solid[i][j + 1]) lv->vis->addStaticWall(x, y + G, x + G, y + G);
        }
    return lv;
}

void BM_VisibilityPolygon(benchmark::State& state) {
    double range = static_cast<double>(state.range(0));
    Level* lv = makeLevel();
    auto* target = new light::LightGraphics();  // no parent, no draw: only its mesh is written
    rt::Int n = lv->lights->length() / 2;
    for (rt::Int i = 0; i < n; i++)  // the arrays grow to the largest polygon first
        lv->vis->drawPolygon(target, false, -1, (*lv->lights)[2 * i], (*lv->lights)[2 * i + 1], range);
    rt::Int k = 0;
    std::size_t before = GC_get_total_bytes();
    for (auto _ : state) {
        lv->vis->drawPolygon(target, false, -1, (*lv->lights)[2 * k], (*lv->lights)[2 * k + 1], range);
        benchmark::DoNotOptimize(target->content->ipos);
        k = (k + 1) % n;
    }
    std::size_t allocated = GC_get_total_bytes() - before;
    state.counters["gc_bytes_per_build"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["walls"] = lv->vis->walls->length();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VisibilityPolygon)->Arg(96)->Arg(200)->Arg(400);

}  // namespace
