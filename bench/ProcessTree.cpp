// One frame of the process tree: 1,000 processes, each with a pending delayed call, a running
// cooldown and a looping tween, updated by Process::updateAll. The frame must allocate nothing
// from the collector: the counter gc_bytes_per_frame shows it (expected 0). The same tree
// without timers is the baseline for what the timer services cost.
#include <gc/gc.h>

#include <benchmark/benchmark.h>

#include "libs/Cooldown.h"
#include "libs/Delayer.h"
#include "libs/Process.h"
#include "libs/misc/Tweenie.h"

namespace {

// A process that moves a little every frame, as an entity or an effect would.
class Mover : public libs::Process {
public:
    static Mover* create(libs::Process* parent) { return (new Mover())->construct(parent); }
    void update() override { x += dx * tmod; }
    rt::Float x = 0;
    rt::Float dx = 0.5;
    rt::Float alpha = 1;

protected:
    Mover* construct(libs::Process* parent) {
        libs::Process::construct(parent);
        return this;
    }
};

// 10 roots, each with 9 children of 10 children each: 1,000 processes.
void buildTree(bool withTimers) {
    constexpr rt::Int FX = libs::Cooldown::key(u"fx");
    rt::Int n = 0;
    auto arm = [&](Mover* p) {
        if (!withTimers) return;
        p->delayer->addS(u"later", [] {}, 3600);
        p->cd->setS(libs::Cooldown::withInstance(FX, n++), 3600);
        p->tw->create(p, &Mover::alpha, 0.0, 1, libs::misc::TType::TEaseIn, 250)->plays = -1;
    };
    for (int r = 0; r < 10; r++) {
        Mover* root = Mover::create(nullptr);
        arm(root);
        for (int c = 0; c < 9; c++) {
            Mover* child = Mover::create(root);
            arm(child);
            for (int g = 0; g < 10; g++) arm(Mover::create(child));
        }
    }
}

void clearTree() {
    while (!libs::Process::ROOTS->isEmpty()) (*libs::Process::ROOTS)[0]->disposeImmediately();
}

void runFrames(benchmark::State& state, bool withTimers) {
    buildTree(withTimers);
    for (int i = 0; i < 60; i++) libs::Process::updateAll(1);  // past every first-frame path
    std::size_t before = GC_get_total_bytes();
    for (auto _ : state) libs::Process::updateAll(1);
    std::size_t allocated = GC_get_total_bytes() - before;
    state.counters["gc_bytes_per_frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["processes"] = 1000;
    state.SetItemsProcessed(state.iterations() * 1000);
    clearTree();
}

void BM_UpdateTreeWithTimersAndTweens(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_UpdateTreeWithTimersAndTweens);

void BM_UpdateTreeBare(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_UpdateTreeBare);

}  // namespace
