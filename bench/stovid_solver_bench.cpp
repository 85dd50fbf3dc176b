// The room-shading solver: proving that 10 x 10 problems have exactly one solution, the
// plain complete search, the grade (level and effort, level 5 included), the whole solve
// as the tool runs it, and generating problems of 10, 15, 20 and 30 cells a side. Problems
// and generation seeds vary within a run; the median (and, for generation, the worst) call
// is reported as counters.
#include <benchmark/benchmark.h>

#include "bench/solver_bench_support.h"
#include "genres/stovid/stovid_genre.h"
#include "genres/stovid/stovid_solver.h"

namespace lumisk::solver {
namespace {

// A 10 x 10 problem with its constraints and its only solution.
struct Case {
    Problem problem;
    stovid_engine::Puzzle puzzle;
    stovid_engine::Grid solution;
};

// Twelve generated 10 x 10 problems of each level, the same on every run.
const std::vector<Case>& problemsOfLevel(int level) {
    static bench::ProblemsByLevel<Case> problems(
        12, [](int level, std::uint64_t seed) -> std::optional<Case> {
            const auto question = kStovidSolver.generate(GenerateRequest{10, 10, level, seed});
            if (!question) {
                return std::nullopt;
            }
            Problem problem = bench::problemFromQuestion(13, question, level);
            auto puzzle = stovid_engine::readPuzzle(problem);
            if (!puzzle) {
                return std::nullopt;
            }
            auto count = stovid_engine::countSolutions(*puzzle, 2);
            if (count.solutions != 1) {
                return std::nullopt;
            }
            return Case{std::move(problem), std::move(*puzzle), count.grids.front()};
        });
    return problems(level);
}

void BM_StovidProveUnique10(benchmark::State& state) {
    bench::timeOverProblems(
        state, problemsOfLevel(static_cast<int>(state.range(0))),
        [](const Case& c) { return stovid_engine::countSolutions(c.puzzle, 2).solutions; });
}
BENCHMARK(BM_StovidProveUnique10)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void BM_StovidPlainSearch10(benchmark::State& state) {
    bench::timeOverProblems(
        state, problemsOfLevel(static_cast<int>(state.range(0))),
        [](const Case& c) { return stovid_engine::plainSearch(c.puzzle, 2).nodes; });
}
BENCHMARK(BM_StovidPlainSearch10)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void BM_StovidGrade10(benchmark::State& state) {
    bench::timeOverProblems(
        state, problemsOfLevel(static_cast<int>(state.range(0))),
        [](const Case& c) { return stovid_engine::deduce(c.puzzle, 5, &c.solution).level; });
}
BENCHMARK(BM_StovidGrade10)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void BM_StovidSolve10(benchmark::State& state) {
    bench::timeOverProblems(state, problemsOfLevel(static_cast<int>(state.range(0))),
                            [](const Case& c) { return kStovidSolver.solve(c.problem).level; });
}
BENCHMARK(BM_StovidSolve10)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// Arguments: side, level.
void BM_StovidGenerate(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    bench::timeGeneration(state, [side, level](std::uint64_t seed) {
        return kStovidSolver.generate(GenerateRequest{side, side, level, seed});
    });
}
BENCHMARK(BM_StovidGenerate)
    ->ArgsProduct({{10}, {1, 2, 3, 4, 5}})
    ->Iterations(16)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StovidGenerate)
    ->ArgsProduct({{15, 20}, {1, 2, 3, 4, 5}})
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StovidGenerate)->Args({30, 3})->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumisk::solver
