// The Morvane solver: proving that 10 x 10 problems have exactly one solution, grading them
// and the whole solve of the tool, and generating 10 x 10 problems. Generation is timed per
// seed and the median of those times is reported as a counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/solver_bench_support.h"
#include "tools/solvers/morvane_solver.h"
#include "tools/solvers/solver_registry.h"

namespace lumisk::solver::morvane_engine {
namespace {

// A generated 10 x 10 problem of the given level, from the first seed from 2026 on that
// yields one, so every run times the same board.
Grid problemOfLevel(int level) {
    return bench::firstGenerated(
               [level](std::uint64_t seed) { return generateGrid(10, 10, level, seed); })
        .value_or(Grid{});
}

void BM_MorvaneProveUnique10(benchmark::State& state) {
    const Grid grid = problemOfLevel(static_cast<int>(state.range(0)));
    if (grid.size() != 100 || countSolutions(grid, 2).solutions != 1) {
        state.SkipWithError("no unique 10 x 10 problem");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(countSolutions(grid, 2));
    }
}
BENCHMARK(BM_MorvaneProveUnique10)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

// The median time to prove uniqueness over twenty 10 x 10 problems of one level (generated
// before timing starts), reported as a counter.
void BM_MorvaneProveUniqueMedian10(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<Grid> grids;
    for (std::uint64_t seed = 100; grids.size() < 20 && seed < 200; ++seed) {
        if (auto grid = generateGrid(10, 10, level, seed)) {
            grids.push_back(*grid);
        }
    }
    std::vector<double> times;
    for (auto _ : state) {
        times.clear();
        for (const Grid& grid : grids) {
            const auto start = std::chrono::steady_clock::now();
            const Count count = countSolutions(grid, 2);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            if (count.solutions != 1) {
                state.SkipWithError("a generated problem is not unique");
                return;
            }
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["worst_ms"] = times.back();
}
BENCHMARK(BM_MorvaneProveUniqueMedian10)
    ->Arg(3)
    ->Arg(5)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_MorvaneGrade10(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const Grid grid = problemOfLevel(level);
    if (grid.size() != 100 || gradeLevel(grid) != level) {
        state.SkipWithError("no 10 x 10 problem of that level");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(gradeLevel(grid));
    }
}
BENCHMARK(BM_MorvaneGrade10)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

// The tool's solve: reading the question, counting, the moves and the grade.
void BM_MorvaneSolve10(benchmark::State& state) {
    const Grid grid = problemOfLevel(static_cast<int>(state.range(0)));
    const Problem problem = bench::problemFromQuestion(12, grid.questionText());
    if (kMorvaneSolver.solve(problem).solutions != 1) {
        state.SkipWithError("no unique 10 x 10 problem");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(kMorvaneSolver.solve(problem));
    }
}
BENCHMARK(BM_MorvaneSolve10)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_MorvaneGenerate10(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    bench::timeGeneration(
        state, [level](std::uint64_t seed) { return generateGrid(10, 10, level, seed); });
}
BENCHMARK(BM_MorvaneGenerate10)->Arg(3)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MorvaneGenerate10)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(5)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumisk::solver::morvane_engine
