// The Quibra solver: proving that 10 x 10 problems have exactly one solution, the whole
// solve (proof, moves and grade), and generating 10 x 10 problems of levels 3 and 4.
// Problems and seeds vary within a run; the median over them is the counter "median_ms".
#include <benchmark/benchmark.h>

#include "bench/solver_bench_support.h"
#include "tools/solvers/quibra_solver_engine.h"
#include "tools/solvers/solver_registry.h"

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
    bench::timeGeneration(state, [level](std::uint64_t seed) {
        return kQuibraSolver.generate({10, 10, level, seed});
    });
}
BENCHMARK(BM_QuibraGenerate10)->Arg(3)->Arg(4)->Iterations(25)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumisk::solver
