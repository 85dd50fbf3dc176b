// The Morvane solver: proving that 10 x 10 problems have exactly one solution, grading them
// and the whole solve of the tool, per level, as medians over generated problems;
// generating problems of every level at 10 x 10 and 20 x 20, and of level 3 at 10, 15, 20
// and 30 cells a side (the growth with size). Generation is timed per seed and the median
// and the worst of those times are reported as counters.
#include <benchmark/benchmark.h>

#include "bench/solver_bench_support.h"
#include "genres/morvane/morvane_genre.h"
#include "genres/morvane/morvane_solver.h"

namespace lumisk::solver::morvane_engine {
namespace {

// Twenty generated 10 x 10 problems per level, the same boards on every run.
bench::ProblemsByLevel<Grid>& problems() {
    static bench::ProblemsByLevel<Grid> byLevel(
        20, [](int level, std::uint64_t seed) { return generateGrid(10, 10, level, seed); });
    return byLevel;
}

void BM_MorvaneProveUnique10(benchmark::State& state) {
    bench::timeOverProblems(state, problems()(static_cast<int>(state.range(0))),
                            [](const Grid& grid) { return countSolutions(grid, 2); });
}
BENCHMARK(BM_MorvaneProveUnique10)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

void BM_MorvaneGrade10(benchmark::State& state) {
    bench::timeOverProblems(state, problems()(static_cast<int>(state.range(0))),
                            [](const Grid& grid) { return grade(grid); });
}
BENCHMARK(BM_MorvaneGrade10)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

// The tool's solve: reading the question, counting, the moves and the grade.
void BM_MorvaneSolve10(benchmark::State& state) {
    std::vector<Problem> read;
    for (const Grid& grid : problems()(static_cast<int>(state.range(0)))) {
        read.push_back(bench::problemFromQuestion(12, grid.questionText()));
    }
    bench::timeOverProblems(state, read,
                            [](const Problem& problem) { return kMorvaneSolver.solve(problem); });
}
BENCHMARK(BM_MorvaneSolve10)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

// Arguments: side, level.
void BM_MorvaneGenerate(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    bench::timeGeneration(state, [side, level](std::uint64_t seed) {
        return generateGrid(side, side, level, seed + 1);
    });
}
BENCHMARK(BM_MorvaneGenerate)
    ->ArgsProduct({{10}, {1, 2, 3, 4, 5}})
    ->Iterations(16)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MorvaneGenerate)
    ->ArgsProduct({{20}, {1, 2, 3, 4, 5}})
    ->Iterations(16)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MorvaneGenerate)
    ->ArgsProduct({{15, 30}, {3}})
    ->Iterations(16)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumisk::solver::morvane_engine
