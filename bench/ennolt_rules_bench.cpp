// The number-shading check on large boards: a solved 40 x 40 board, and one that passes
// every test but the last (connectivity).
#include <benchmark/benchmark.h>

#include <set>
#include <string>

#include "bench/check_bench_support.h"
#include "genres/ennolt/ennolt_board_data.h"
#include "genres/ennolt/ennolt_genre.h"

namespace lumisk {
namespace {

// An n x n board whose unshaded numbers form the cyclic Latin square (x + y) mod n + 1.
// Cells with (x + 2y) mod 5 == 0 are shaded and numbered 1, so they repeat throughout
// their lines; no two of them touch and the rest stays connected. With `cutLastCell` the
// two neighbours of the bottom-right cell are shaded instead of the cells beside them, so
// only that cell is cut off.
std::unique_ptr<EnnoltBoardData> latinBoard(int n, bool cutLastCell) {
    std::set<std::pair<int, int>> shaded;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if ((x + 2 * y) % 5 == 0) {
                shaded.insert({x, y});
            }
        }
    }
    if (cutLastCell) {
        for (auto [x, y] : {std::pair{n - 2, n - 1}, {n - 1, n - 2}}) {
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                shaded.erase({x + dx, y + dy});
            }
        }
        shaded.insert({n - 2, n - 1});
        shaded.insert({n - 1, n - 2});
    }
    std::string question;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int number = shaded.count({x, y}) ? 1 : (x + y) % n + 1;
            if (!question.empty()) {
                question += ' ';
            }
            question += std::to_string(number);
        }
    }
    auto rules = std::make_unique<EnnoltBoardData>();
    rules->loadProblem(std::make_shared<Problem>(15, "bench", 0, n, n, 1, "b", std::nullopt,
                                                 std::nullopt, std::nullopt, question));
    for (auto [x, y] : shaded) {
        rules->updateStatus(EnnoltBoardData::kKabe, 0, x, y);
    }
    return rules;
}

void BM_EnnoltCheckSolved40(benchmark::State& state) {
    auto rules = latinBoard(40, false);
    if (rules->compleateCheck()) {
        state.SkipWithError("board is not solved");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules->compleateCheck());
    }
}
BENCHMARK(BM_EnnoltCheckSolved40)->Unit(benchmark::kMicrosecond);

void BM_EnnoltCheckFailsAtConnectivity40(benchmark::State& state) {
    auto rules = latinBoard(40, true);
    const auto result = rules->compleateCheck();
    if (!result || result->size() != 1 || result->at(0).position() != 40 * 40 - 1) {
        state.SkipWithError("board does not fail at its last cell alone");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules->compleateCheck());
    }
}
BENCHMARK(BM_EnnoltCheckFailsAtConnectivity40)->Unit(benchmark::kMicrosecond);

// One move and the incremental check on the solved 40 x 40 board (check_bench_support.h).
void BM_EnnoltIncrementalCheck40(benchmark::State& state, IncrementalCase which) {
    auto rules = latinBoard(40, false);
    runIncrementalCheck(state, *rules, kEnnoltRules, which);
}
BENCHMARK_CAPTURE(BM_EnnoltIncrementalCheck40, FromSolved, IncrementalCase::kFromSolved)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EnnoltIncrementalCheck40, Completing, IncrementalCase::kCompleting)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EnnoltIncrementalCheck40, Unsolved, IncrementalCase::kUnsolved)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumisk
