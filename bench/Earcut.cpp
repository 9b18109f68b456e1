// Cost of cutting concave polygons into triangles with one warm triangulator, as the vector
// graphics do for every concave fill: stars and combs of a few thousand points (the z-order path),
// a small concave fill (the plain ear search), and a ring with holes.
#include <benchmark/benchmark.h>

#include <cmath>

#include "gcore/earcut/Earcut.h"

namespace {

class Point : public rt::Object {
public:
    Point(double x, double y) : x(x), y(y) {}
    double x = 0;
    double y = 0;
};

using Points = rt::Array<Point*>;

Points* star(rt::Int n, double r0, double r1) {
    Points* p = new Points();
    for (rt::Int k = 0; k < n; k++) {
        double a = 2 * M_PI * k / n;
        double r = k % 2 == 0 ? r0 : r1;
        p->push(new Point(r * std::cos(a), r * std::sin(a)));
    }
    return p;
}

// Teeth rising from a bar: half the corners reflex, the ear search's hard case.
Points* comb(rt::Int teeth) {
    Points* p = new Points();
    p->push(new Point(0, 0));
    for (rt::Int k = 0; k < teeth; k++) {
        p->push(new Point(k * 4 + 1, 0));
        p->push(new Point(k * 4 + 1, -40 - (k % 5)));
        p->push(new Point(k * 4 + 3, -40 - (k % 7)));
        p->push(new Point(k * 4 + 3, 0));
    }
    p->push(new Point(teeth * 4 + 4, 0));
    p->push(new Point(teeth * 4 + 4, 10));
    p->push(new Point(0, 10));
    return p;
}

rt::Int poolSize(const gcore::earcut::Earcut& earcut) {
    rt::Int n = 0;
    for (const gcore::earcut::EarNode* p = earcut.allocated; p != nullptr; p = p->allocNext) n++;
    return n;
}

// Nodes made during the timed calls ("nodesMade") stay at 0: the pool warmed by the first call
// serves every later one; the only allocation left per call is the output array.
void run(benchmark::State& state, Points* points, rt::Array<rt::Int>* holes) {
    gcore::earcut::Earcut earcut;
    earcut.triangulate(points, holes);
    rt::Int warm = poolSize(earcut);
    rt::Int triangles = 0;
    for (auto _ : state) {
        rt::Array<rt::Int>* t = earcut.triangulate(points, holes);
        triangles = t->length() / 3;
        benchmark::DoNotOptimize(t);
    }
    state.counters["triangles"] = triangles;
    state.counters["nodesMade"] = poolSize(earcut) - warm;
    state.SetItemsProcessed(state.iterations() * points->length());  // points per second
}

void BM_Star(benchmark::State& state) { run(state, star(static_cast<rt::Int>(state.range(0)), 1000, 700), nullptr); }
BENCHMARK(BM_Star)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_Comb(benchmark::State& state) { run(state, comb(static_cast<rt::Int>(state.range(0)) / 4), nullptr); }
BENCHMARK(BM_Comb)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// An L-shaped fill of six points: below the index's threshold, the common case of a concave fill.
void BM_SmallConcaveFill(benchmark::State& state) {
    Points* p = new Points();
    double l[6][2] = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    for (auto& v : l) p->push(new Point(v[0], v[1]));
    run(state, p, nullptr);
}
BENCHMARK(BM_SmallConcaveFill);

// A circle of 2000 points with 40 square holes on a grid inside it.
void BM_RingWithHoles(benchmark::State& state) {
    Points* p = new Points();
    constexpr rt::Int N = 2000;
    for (rt::Int k = 0; k < N; k++) {
        double a = 2 * M_PI * k / N;
        p->push(new Point(1000 * std::cos(a), 1000 * std::sin(a)));
    }
    rt::Array<rt::Int>* holes = new rt::Array<rt::Int>();
    for (rt::Int gy = 0; gy < 5; gy++) {
        for (rt::Int gx = 0; gx < 8; gx++) {
            double x = -560 + gx * 150 + (gy % 2) * 20, y = -400 + gy * 180;
            holes->push(p->length());
            p->push(new Point(x, y));
            p->push(new Point(x + 60, y));
            p->push(new Point(x + 60, y + 60));
            p->push(new Point(x, y + 60));
        }
    }
    run(state, p, holes);
}
BENCHMARK(BM_RingWithHoles)->Unit(benchmark::kMicrosecond);

}  // namespace
