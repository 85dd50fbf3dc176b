// The Lumisk solver: proving that 10 x 10 problems have exactly one solution, the plain
// complete search, grading them (the whole grade as the tool runs it, level 5's trials
// included), and generating problems of 10, 15, 20 and 30 cells a side. Problems and
// generation seeds vary within a run; the median over them is the counter "median_ms".
#include <benchmark/benchmark.h>

#include "bench/solver_bench_support.h"
#include "genres/lumisk/lumisk_solver.h"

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
BENCHMARK(BM_LumiskProveUnique10)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void BM_LumiskPlainSearch10(benchmark::State& state) {
    bench::timeOverProblems(state, problemsOfLevel(static_cast<int>(state.range(0))),
                            [](const LumiskGrid& grid) { return plainSearch(grid).nodes; });
}
BENCHMARK(BM_LumiskPlainSearch10)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void BM_LumiskGrade10(benchmark::State& state) {
    bench::timeOverProblems(state, problemsOfLevel(static_cast<int>(state.range(0))),
                            [](const LumiskGrid& grid) { return gradeWithin(grid, 5).level; });
}
BENCHMARK(BM_LumiskGrade10)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// Arguments: side, level.
void BM_LumiskGenerate(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    bench::timeGeneration(
        state, [side, level](std::uint64_t seed) { return generateGrid(side, side, level, seed); });
}
BENCHMARK(BM_LumiskGenerate)
    ->ArgsProduct({{10}, {1, 2, 3, 4, 5}})
    ->Iterations(16)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LumiskGenerate)
    ->ArgsProduct({{15, 20}, {1, 2, 3, 4, 5}})
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LumiskGenerate)->Args({30, 3})->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumisk::solver::lumisk_engine
