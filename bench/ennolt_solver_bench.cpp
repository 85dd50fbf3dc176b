// The Ennolt solver: proving that 10 x 10 problems have exactly one solution (and grading
// them), and generating 10 x 10 problems of level 3. Generation is timed per seed and the
// median of those times is reported as a counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "tools/solvers/ennolt_solver.h"

namespace lumisk::solver::ennolt_engine {
namespace {

// A generated 10 x 10 problem of the given level, from the first seed from 2026 on that
// yields one, so every run times the same board.
EnnoltGrid problemOfLevel(int level) {
    for (std::uint64_t seed = 2026; seed < 2036; ++seed) {
        if (auto grid = generateGrid(10, 10, level, seed)) {
            return *grid;
        }
    }
    return EnnoltGrid(1, 1, {1});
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
    std::vector<double> times;
    std::uint64_t seed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto grid = generateGrid(10, 10, level, seed++);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        if (!grid) {
            state.SkipWithError("generation ran out of attempts");
            return;
        }
        benchmark::DoNotOptimize(grid);
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["worst_ms"] = times.back();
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
