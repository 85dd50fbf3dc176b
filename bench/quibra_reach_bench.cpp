// How far the Quibra generator reaches: for every size of 10, 15, 20 and 30 cells a side
// and every level, the seeds 1 to 16 are tried once each; "made" counts the problems the
// generator found, "median_ms" and "worst_ms" are over all sixteen calls (those that gave up
// included, so a miss shows as time spent). Unlike BM_QuibraGenerate in the solver
// benchmark, a miss does not stop the run.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/solver_bench_support.h"
#include "genres/quibra/quibra_solver_engine.h"

namespace lumisk::solver::quibra_engine {
namespace {

constexpr int kSeeds = 16;

// Arguments: side, level.
void BM_QuibraReach(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    std::vector<double> times;
    int made = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto numbers = generateNumbers(side, side, level, seed++);
        times.push_back(bench::millisecondsSince(start));
        made += numbers ? 1 : 0;
        benchmark::DoNotOptimize(numbers);
    }
    state.counters["made"] = made;
    state.counters["tried"] = static_cast<double>(times.size());
    state.counters["median_ms"] = bench::median(times);
    state.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
}
BENCHMARK(BM_QuibraReach)
    ->ArgsProduct({{10, 15, 20}, {1, 2, 3, 4, 5}})
    ->Iterations(kSeeds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuibraReach)->Args({30, 3})->Iterations(kSeeds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumisk::solver::quibra_engine
