// Benchmark entry: the collector must be up before the first benchmark allocates.
#include <benchmark/benchmark.h>

#include "rt/Gc.h"

int main(int argc, char** argv) {
    rt::init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
