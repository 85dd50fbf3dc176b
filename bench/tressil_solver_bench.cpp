// The Tressil solver: proving that 10 x 10 problems have exactly one solution, the plain
// complete search, grading them, and generating problems of 10, 15, 20 and 30 cells a side.
// Problems and generation seeds vary within a run; the median over them is reported as the
// counter "median_ms".
#include <benchmark/benchmark.h>

#include "bench/solver_bench_support.h"
#include "genres/tressil/tressil_solver.h"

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

void BM_TressilPlainSearch10(benchmark::State& state) {
    bench::timeOverProblems(state, problemsOfLevel(static_cast<int>(state.range(0))),
                            [](const TressilGrid& grid) { return plainSearch(grid, 2).nodes; });
}
BENCHMARK(BM_TressilPlainSearch10)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// The whole grade as the tool runs it, level 5 included (with the proved solution).
void BM_TressilGrade10(benchmark::State& state) {
    static std::map<const TressilGrid*, std::vector<int>> solutions;
    bench::timeOverProblems(state, problemsOfLevel(static_cast<int>(state.range(0))),
                            [](const TressilGrid& grid) {
                                auto& lines = solutions[&grid];
                                if (lines.empty()) {
                                    lines = countSolutions(grid, 2).lines;
                                }
                                return gradeFully(grid, lines).level;
                            });
}
BENCHMARK(BM_TressilGrade10)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// Arguments: side, level.
void BM_TressilGenerate(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    bench::timeGeneration(
        state, [side, level](std::uint64_t seed) { return generateGrid(side, side, level, seed); });
}
BENCHMARK(BM_TressilGenerate)
    ->ArgsProduct({{10}, {1, 2, 3, 4, 5}})
    ->Iterations(16)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TressilGenerate)
    ->ArgsProduct({{15, 20}, {1, 2, 3, 4, 5}})
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TressilGenerate)->Args({30, 3})->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumisk::solver::tressil_engine
