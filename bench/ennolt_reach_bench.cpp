// How far the Ennolt generator reaches: for every size of 10, 15, 20 and 30 cells a side
// and every level, the seeds 1 to 16 are tried once each (bench::timeReach). Unlike
// BM_EnnoltGenerate in the solver benchmark, a miss does not stop the run.
#include <benchmark/benchmark.h>

#include "bench/solver_bench_support.h"
#include "genres/ennolt/ennolt_solver.h"

namespace lumisk::solver::ennolt_engine {
namespace {

// Arguments: side, level.
void BM_EnnoltReach(benchmark::State& state) {
    bench::timeReach(state, [](int side, int level, std::uint64_t seed) {
        return generateGrid(side, side, level, seed);
    });
}
BENCHMARK(BM_EnnoltReach)
    ->ArgsProduct({{10, 15, 20}, {1, 2, 3, 4, 5}})
    ->Iterations(bench::kReachSeeds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnnoltReach)
    ->Args({30, 3})
    ->Iterations(bench::kReachSeeds)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumisk::solver::ennolt_engine
