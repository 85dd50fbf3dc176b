// The Lumisk solver: proving that 10 x 10 problems have exactly one solution, grading
// them, and generating 10 x 10 problems of level 3. Problems and generation seeds vary
// within a run; the median over them is reported as the counter "median_ms".
#include <benchmark/benchmark.h>

#include "bench/solver_bench_support.h"
#include "tools/solvers/lumisk_solver.h"

namespace lumisk::solver::lumisk_engine {
namespace {

// Twelve generated 10 x 10 problems of each level, the same on every run.
const std::vector<LumiskGrid>& problemsOfLevel(int level) {
    static bench::ProblemsByLevel<LumiskGrid> problems(
        12, [](int level, std::uint64_t seed) { return generateGrid(10, 10, level, seed); });
    return problems(level);
}

void BM_LumiskProveUnique10(benchmark::State& state) {
    bench::timeOverProblems(
        state, problemsOfLevel(static_cast<int>(state.range(0))),
        [](const LumiskGrid& grid) { return countSolutions(grid, 2).solutions; });
}
BENCHMARK(BM_LumiskProveUnique10)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_LumiskGrade10(benchmark::State& state) {
    bench::timeOverProblems(state, problemsOfLevel(static_cast<int>(state.range(0))),
                            [](const LumiskGrid& grid) { return gradeLevel(grid); });
}
BENCHMARK(BM_LumiskGrade10)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_LumiskGenerate10(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    bench::timeGeneration(
        state, [level](std::uint64_t seed) { return generateGrid(10, 10, level, seed); });
}
BENCHMARK(BM_LumiskGenerate10)->Arg(3)->Arg(4)->Iterations(25)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumisk::solver::lumisk_engine
