// The Lumisk solver: proving that 10 x 10 problems have exactly one solution, grading
// them, and generating 10 x 10 problems of level 3. Problems and generation seeds vary
// within a run; the median over them is reported as the counter "median_ms".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "tools/solvers/lumisk_solver.h"

namespace lumisk::solver::lumisk_engine {
namespace {

constexpr int kProblems = 12;

// Generated 10 x 10 problems of one level, from fixed seeds, so every run times the same.
const std::vector<LumiskGrid>& problemsOfLevel(int level) {
    static std::vector<LumiskGrid> byLevel[6];
    std::vector<LumiskGrid>& problems = byLevel[level];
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

// Runs `work` on problem after problem, timing each call, and reports the median.
template <typename Work>
void timeOverProblems(benchmark::State& state, const std::vector<LumiskGrid>& problems, Work work) {
    if (problems.empty()) {
        state.SkipWithError("no 10 x 10 problem of that level");
        return;
    }
    std::vector<double> times;
    std::size_t next = 0;
    for (auto _ : state) {
        const LumiskGrid& grid = problems[next++ % problems.size()];
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(work(grid));
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    state.counters["median_ms"] = median(times);
}

void BM_LumiskProveUnique10(benchmark::State& state) {
    timeOverProblems(state, problemsOfLevel(static_cast<int>(state.range(0))),
                     [](const LumiskGrid& grid) { return countSolutions(grid, 2).solutions; });
}
BENCHMARK(BM_LumiskProveUnique10)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_LumiskGrade10(benchmark::State& state) {
    timeOverProblems(state, problemsOfLevel(static_cast<int>(state.range(0))),
                     [](const LumiskGrid& grid) { return gradeLevel(grid); });
}
BENCHMARK(BM_LumiskGrade10)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_LumiskGenerate10(benchmark::State& state) {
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
            state.SkipWithError("the generator found no problem");
            return;
        }
    }
    state.counters["median_ms"] = median(times);
}
BENCHMARK(BM_LumiskGenerate10)->Arg(3)->Arg(4)->Iterations(25)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumisk::solver::lumisk_engine
