// The room-shading solver: proving that 10 x 10 problems have exactly one solution, the
// whole solve (count, grade, moves), and generating 10 x 10 problems. Generation is timed
// per seed; the median and the worst of those times are reported as counters.
#include <benchmark/benchmark.h>

#include "bench/solver_bench_support.h"
#include "tools/solvers/solver_registry.h"
#include "tools/solvers/stovid_solver.h"

namespace lumisk::solver {
namespace {

// A generated 10 x 10 problem of the given level, the same board on every run.
Problem problemOfLevel(int level) {
    return bench::problemFromQuestion(
        13, bench::firstGenerated([level](std::uint64_t seed) {
            return kStovidSolver.generate(GenerateRequest{10, 10, level, seed});
        }),
        level);
}

void BM_StovidProveUnique10(benchmark::State& state) {
    const Problem problem = problemOfLevel(static_cast<int>(state.range(0)));
    const auto puzzle = stovid_engine::readPuzzle(problem);
    if (!problem.question() || !puzzle ||
        stovid_engine::countSolutions(*puzzle, 2).solutions != 1) {
        state.SkipWithError("no unique 10 x 10 problem");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(stovid_engine::countSolutions(*puzzle, 2));
    }
}
BENCHMARK(BM_StovidProveUnique10)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_StovidSolve10(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const Problem problem = problemOfLevel(level);
    const SolveResult first = kStovidSolver.solve(problem);
    if (first.solutions != 1 || first.level != level) {
        state.SkipWithError("no 10 x 10 problem of that level");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(kStovidSolver.solve(problem));
    }
}
BENCHMARK(BM_StovidSolve10)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_StovidGenerate10(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    bench::timeGeneration(state, [level](std::uint64_t seed) {
        return kStovidSolver.generate(GenerateRequest{10, 10, level, seed});
    });
}
BENCHMARK(BM_StovidGenerate10)->Arg(3)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StovidGenerate10)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(5)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumisk::solver
