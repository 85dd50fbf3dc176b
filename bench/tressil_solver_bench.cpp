// The Tressil solver: proving that 10 x 10 problems have exactly one solution, grading
// them, and generating 10 x 10 problems. Problems and generation seeds vary within a run;
// the median over them is reported as the counter "median_ms".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "tools/solvers/tressil_solver.h"

namespace lumisk::solver::tressil_engine {
namespace {

constexpr int kProblems = 12;

// Generated 10 x 10 problems of one level, from fixed seeds, so every run times the same.
const std::vector<TressilGrid>& problemsOfLevel(int level) {
    static std::vector<TressilGrid> byLevel[6];
    std::vector<TressilGrid>& problems = byLevel[level];
    if (problems.empty()) {
        for (std::uint64_t seed = 2026; seed < 2026 + kProblems; ++seed) {
            if (auto grid = generateGrid(10, 10, level, seed)) {
                problems.push_back(*grid);
            }
        }
    }
    return problems;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Runs `work` on problem after problem, timing each call, and reports the median.
template <typename Work>
void timeOverProblems(benchmark::State& state, const std::vector<TressilGrid>& problems,
                      Work work) {
    if (problems.empty()) {
        state.SkipWithError("no 10 x 10 problem of that level");
        return;
    }
    std::vector<double> times;
    std::size_t next = 0;
    for (auto _ : state) {
        const TressilGrid& grid = problems[next++ % problems.size()];
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(work(grid));
        times.push_back(millisecondsSince(start));
    }
    state.counters["median_ms"] = median(times);
}

void BM_TressilProveUnique10(benchmark::State& state) {
    timeOverProblems(state, problemsOfLevel(static_cast<int>(state.range(0))),
                     [](const TressilGrid& grid) { return countSolutions(grid, 2).solutions; });
}
BENCHMARK(BM_TressilProveUnique10)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void BM_TressilGrade10(benchmark::State& state) {
    timeOverProblems(state, problemsOfLevel(static_cast<int>(state.range(0))),
                     [](const TressilGrid& grid) { return gradeLevel(grid); });
}
BENCHMARK(BM_TressilGrade10)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void BM_TressilGenerate10(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<double> times;
    std::uint64_t seed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto grid = generateGrid(10, 10, level, seed++);
        times.push_back(millisecondsSince(start));
        if (!grid) {
            state.SkipWithError("the generator found no problem");
            return;
        }
    }
    state.counters["median_ms"] = median(times);
}
BENCHMARK(BM_TressilGenerate10)->DenseRange(1, 5)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumisk::solver::tressil_engine
