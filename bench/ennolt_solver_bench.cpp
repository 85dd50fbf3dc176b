// The Ennolt solver: proving that 10 x 10 problems have exactly one solution (and grading
// them), and generating 10 x 10 problems of level 3. Generation is timed per seed and the
// median and the worst of those times are reported as counters.
#include <benchmark/benchmark.h>

#include "bench/solver_bench_support.h"
#include "tools/solvers/ennolt_solver.h"

namespace lumisk::solver::ennolt_engine {
namespace {

// A generated 10 x 10 problem of the given level, the same board on every run.
EnnoltGrid problemOfLevel(int level) {
    return bench::firstGenerated(
               [level](std::uint64_t seed) { return generateGrid(10, 10, level, seed); })
        .value_or(EnnoltGrid(1, 1, {1}));
}

void BM_EnnoltProveUnique10(benchmark::State& state) {
    const EnnoltGrid grid = problemOfLevel(static_cast<int>(state.range(0)));
    if (grid.size() != 100 || countSolutions(grid, 2).solutions != 1) {
        state.SkipWithError("no unique 10 x 10 problem");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(countSolutions(grid, 2));
    }
}
BENCHMARK(BM_EnnoltProveUnique10)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_EnnoltGrade10(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const EnnoltGrid grid = problemOfLevel(level);
    if (grid.size() != 100 || gradeLevel(grid) != level) {
        state.SkipWithError("no 10 x 10 problem of that level");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(gradeLevel(grid));
    }
}
BENCHMARK(BM_EnnoltGrade10)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_EnnoltGenerate10(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    bench::timeGeneration(
        state, [level](std::uint64_t seed) { return generateGrid(10, 10, level, seed); });
}
BENCHMARK(BM_EnnoltGenerate10)->Arg(3)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnnoltGenerate10)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(5)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumisk::solver::ennolt_engine
