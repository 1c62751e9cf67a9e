#include "BenchRun.h"

// Two benchmarks through the benchmarks' own entry: one that fails, registered (and so run)
// before one that passes.
static void Failing(benchmark::State &state)
{
    state.SkipWithError("fed replies not taken");
    for (auto _ : state) {
    }
}
BENCHMARK(Failing);

static void Passing(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(Passing);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
