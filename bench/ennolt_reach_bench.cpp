// How far the Ennolt generator reaches: for every size of 10, 15, 20 and 30 cells a side
// and every level, the seeds 1 to 16 are tried once each; "made" counts the problems the
// generator found, "median_ms" and "worst_ms" are over all sixteen calls (those that gave up
// included, so a miss shows as time spent). Unlike BM_EnnoltGenerate in the solver
// benchmark, a miss does not stop the run.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/solver_bench_support.h"
#include "genres/ennolt/ennolt_solver.h"

namespace lumisk::solver::ennolt_engine {
namespace {

constexpr int kSeeds = 16;

// Arguments: side, level.
void BM_EnnoltReach(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    std::vector<double> times;
    int made = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto grid = generateGrid(side, side, level, seed++);
        times.push_back(bench::millisecondsSince(start));
        made += grid ? 1 : 0;
        benchmark::DoNotOptimize(grid);
    }
    state.counters["made"] = made;
    state.counters["tried"] = static_cast<double>(times.size());
    state.counters["median_ms"] = bench::median(times);
    state.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
}
BENCHMARK(BM_EnnoltReach)
    ->ArgsProduct({{10, 15, 20}, {1, 2, 3, 4, 5}})
    ->Iterations(kSeeds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnnoltReach)->Args({30, 3})->Iterations(kSeeds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumisk::solver::ennolt_engine
