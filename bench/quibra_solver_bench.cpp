// The Quibra solver: proving that 10 x 10 problems have exactly one solution, the plain
// complete search, the grade alone, the whole solve (proof, moves and grade), and
// generating problems of 10, 15, 20 and 30 cells a side. Problems and seeds vary within a
// run; the median over them is the counter "median_ms".
#include <benchmark/benchmark.h>

#include "bench/solver_bench_support.h"
#include "genres/quibra/quibra_genre.h"
#include "genres/quibra/quibra_solver_engine.h"

namespace lumisk::solver {
namespace {

using quibra_engine::QuibraGrid;

// Twelve generated 10 x 10 problems of each level, the same on every run, as the tool
// reads them.
const std::vector<Problem>& problemsOfLevel(int level) {
    static bench::ProblemsByLevel<Problem> problems(
        12, [](int level, std::uint64_t seed) -> std::optional<Problem> {
            if (auto question = kQuibraSolver.generate({10, 10, level, seed})) {
                return bench::problemFromQuestion(17, std::move(question));
            }
            return std::nullopt;
        });
    return problems(level);
}

// Runs `work` on problem after problem of the level in range(0), timing each call.
template <typename Work>
void timeOverProblems(benchmark::State& state, Work work) {
    bench::timeOverProblems(state, problemsOfLevel(static_cast<int>(state.range(0))), work);
}

QuibraGrid gridOf(const Problem& problem) {
    std::vector<int> numbers;
    for (std::string_view piece : splitText(*problem.question(), ' ')) {
        numbers.push_back(parseLeadingInteger(piece).value_or(0));
    }
    return QuibraGrid(10, 10, numbers);
}

// The complete search alone, from the question string.
void BM_QuibraProveUnique10(benchmark::State& state) {
    timeOverProblems(state, [](const Problem& problem) {
        return quibra_engine::countSolutions(gridOf(problem), 2).solutions;
    });
}
BENCHMARK(BM_QuibraProveUnique10)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void BM_QuibraPlainSearch10(benchmark::State& state) {
    timeOverProblems(state, [](const Problem& problem) {
        return quibra_engine::plainSearch(gridOf(problem)).nodes;
    });
}
BENCHMARK(BM_QuibraPlainSearch10)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// The grade alone, from the question string.
void BM_QuibraGrade10(benchmark::State& state) {
    timeOverProblems(
        state, [](const Problem& problem) { return quibra_engine::grade(gridOf(problem)).level; });
}
BENCHMARK(BM_QuibraGrade10)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// What lumisk-tool solve runs: the proof, the moves of the solution and the grade.
void BM_QuibraSolve10(benchmark::State& state) {
    timeOverProblems(state,
                     [](const Problem& problem) { return kQuibraSolver.solve(problem).level; });
}
BENCHMARK(BM_QuibraSolve10)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// Arguments: side, level.
void BM_QuibraGenerate(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    bench::timeGeneration(state, [side, level](std::uint64_t seed) {
        return kQuibraSolver.generate({side, side, level, seed});
    });
}
BENCHMARK(BM_QuibraGenerate)
    ->ArgsProduct({{10}, {1, 2, 3, 4, 5}})
    ->Iterations(16)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuibraGenerate)
    ->ArgsProduct({{15, 20}, {1, 2, 3, 4, 5}})
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuibraGenerate)->Args({30, 3})->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumisk::solver
