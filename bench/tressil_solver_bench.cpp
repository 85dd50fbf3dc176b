// The Tressil solver: proving that 10 x 10 problems have exactly one solution, grading
// them, and generating 10 x 10 problems. Problems and generation seeds vary within a run;
// the median over them is reported as the counter "median_ms".
#include <benchmark/benchmark.h>

#include "bench/solver_bench_support.h"
#include "tools/solvers/tressil_solver.h"

namespace lumisk::solver::tressil_engine {
namespace {

// Twelve generated 10 x 10 problems of each level, the same on every run.
const std::vector<TressilGrid>& problemsOfLevel(int level) {
    static bench::ProblemsByLevel<TressilGrid> problems(
        12, [](int level, std::uint64_t seed) { return generateGrid(10, 10, level, seed); });
    return problems(level);
}

void BM_TressilProveUnique10(benchmark::State& state) {
    bench::timeOverProblems(
        state, problemsOfLevel(static_cast<int>(state.range(0))),
        [](const TressilGrid& grid) { return countSolutions(grid, 2).solutions; });
}
BENCHMARK(BM_TressilProveUnique10)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void BM_TressilGrade10(benchmark::State& state) {
    bench::timeOverProblems(state, problemsOfLevel(static_cast<int>(state.range(0))),
                            [](const TressilGrid& grid) { return gradeLevel(grid); });
}
BENCHMARK(BM_TressilGrade10)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void BM_TressilGenerate10(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    bench::timeGeneration(
        state, [level](std::uint64_t seed) { return generateGrid(10, 10, level, seed); });
}
BENCHMARK(BM_TressilGenerate10)->DenseRange(1, 5)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumisk::solver::tressil_engine
