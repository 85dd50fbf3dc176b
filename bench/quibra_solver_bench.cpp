// The Quibra solver: proving that 10 x 10 problems have exactly one solution, the whole
// solve (proof, moves and grade), and generating 10 x 10 problems of levels 3 and 4.
// Problems and seeds vary within a run; the median over them is the counter "median_ms".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "tools/solvers/quibra_solver_engine.h"
#include "tools/solvers/solver_registry.h"

namespace lumisk::solver {
namespace {

using quibra_engine::QuibraGrid;

constexpr int kProblems = 12;

// Generated 10 x 10 problems of one level from fixed seeds, as question strings.
const std::vector<std::string>& problemsOfLevel(int level) {
    static std::vector<std::string> byLevel[6];
    std::vector<std::string>& problems = byLevel[level];
    if (problems.empty()) {
        for (std::uint64_t seed = 2026; seed < 2026 + kProblems; ++seed) {
            if (auto question = kQuibraSolver.generate({10, 10, level, seed})) {
                problems.push_back(*question);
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

// Runs `work` on problem after problem of the level in range(0), timing each call.
template <typename Work>
void timeOverProblems(benchmark::State& state, Work work) {
    const auto& problems = problemsOfLevel(static_cast<int>(state.range(0)));
    if (problems.empty()) {
        state.SkipWithError("no 10 x 10 problem of that level");
        return;
    }
    std::vector<double> times;
    std::size_t next = 0;
    for (auto _ : state) {
        const Problem problem(17, "bench", 0, 10, 10, 1, "b", std::nullopt, std::nullopt,
                              std::nullopt, problems[next++ % problems.size()]);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(work(problem));
        times.push_back(millisecondsSince(start));
    }
    state.counters["median_ms"] = median(times);
}

// The complete search alone, from the question string.
void BM_QuibraProveUnique10(benchmark::State& state) {
    timeOverProblems(state, [](const Problem& problem) {
        std::vector<int> numbers;
        for (std::string_view piece : splitText(*problem.question(), ' ')) {
            numbers.push_back(parseLeadingInteger(piece).value_or(0));
        }
        return quibra_engine::countSolutions(QuibraGrid(10, 10, numbers), 2).solutions;
    });
}
BENCHMARK(BM_QuibraProveUnique10)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// What lumisk-tool solve runs: the proof, the moves of the solution and the grade.
void BM_QuibraSolve10(benchmark::State& state) {
    timeOverProblems(state,
                     [](const Problem& problem) { return kQuibraSolver.solve(problem).level; });
}
BENCHMARK(BM_QuibraSolve10)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_QuibraGenerate10(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<double> times;
    std::uint64_t seed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto question = kQuibraSolver.generate({10, 10, level, seed++});
        times.push_back(millisecondsSince(start));
        if (!question) {
            state.SkipWithError("the generator found no problem");
            return;
        }
    }
    state.counters["median_ms"] = median(times);
}
BENCHMARK(BM_QuibraGenerate10)->Arg(3)->Arg(4)->Iterations(25)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumisk::solver
