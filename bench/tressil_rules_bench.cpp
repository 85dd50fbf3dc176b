// The single-loop check on large boards: a solved 40 x 40 board, and one that passes the
// number and grid point tests and fails only the single-loop test.
#include <benchmark/benchmark.h>

#include "bench/check_bench_support.h"
#include "genres/tressil/tressil_board_data.h"
#include "genres/tressil/tressil_genre.h"

namespace lumisk {
namespace {

// A comb-shaped region: the top row, and teeth down every even column to row n - 3. Its
// outline is one loop with many turns. Every cell carries the number of its sides on the
// outline, so every number is tested. With `extraLoop` the bottom-right cell gets a loop
// of its own, apart from the comb: the check then fails only at its last test.
std::unique_ptr<TressilBoardData> combBoard(int n, bool extraLoop) {
    auto inside = [n, extraLoop](int x, int y) {
        if (x < 0 || y < 0 || x >= n || y >= n) {
            return false;
        }
        if (extraLoop && x == n - 1 && y == n - 1) {
            return true;
        }
        return y == 0 || (x % 2 == 0 && y <= n - 3);
    };
    auto rules = std::make_unique<TressilBoardData>();
    rules->loadProblem(std::make_shared<Problem>(11, "bench", 0, n, n, 1, "b", std::nullopt,
                                                 std::nullopt, std::nullopt, std::nullopt));
    auto onOutline = [&](int position) {
        const int point = position / 2;
        const int x = point % (n + 1);
        const int y = point / (n + 1);
        return position % 2 == TressilBoardData::kHorizontal ? inside(x, y - 1) != inside(x, y)
                                                             : inside(x - 1, y) != inside(x, y);
    };
    std::string question;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            int sides = 0;
            for (int p : {rules->getPosX(x, y, 1), rules->getPosX(x, y, 0),
                          rules->getPosX(x, y + 1, 1), rules->getPosX(x + 1, y, 0)}) {
                sides += onOutline(p) ? 1 : 0;
            }
            question += static_cast<char>('0' + sides);
        }
    }
    rules->loadProblem(std::make_shared<Problem>(11, "bench", 0, n, n, 1, "b", std::nullopt,
                                                 std::nullopt, std::nullopt, question));
    for (int p = 0; p < static_cast<int>(rules->status().size()); ++p) {
        if (rules->isEdgeOnBoard(p) && onOutline(p)) {
            rules->updateStatus(TressilBoardData::kLine, 0, p);
        }
    }
    return rules;
}

void BM_TressilCheckSolved40(benchmark::State& state) {
    auto rules = combBoard(40, false);
    if (rules->compleateCheck()) {
        state.SkipWithError("board is not solved");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules->compleateCheck());
    }
}
BENCHMARK(BM_TressilCheckSolved40)->Unit(benchmark::kMicrosecond);

void BM_TressilCheckFailsOnlyTheLoopTest40(benchmark::State& state) {
    auto rules = combBoard(40, true);
    const auto result = rules->compleateCheck();
    const auto* first =
        result && !result->empty() ? result->front().recordAs<TressilError>() : nullptr;
    if (first == nullptr || first->type() != TressilError::kLoopError || result->size() != 4) {
        state.SkipWithError("board does not fail at the loop test with four edges");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules->compleateCheck());
    }
}
BENCHMARK(BM_TressilCheckFailsOnlyTheLoopTest40)->Unit(benchmark::kMicrosecond);

// One move and the incremental check on the solved 40 x 40 board (check_bench_support.h).
void BM_TressilIncrementalCheck40(benchmark::State& state, IncrementalCase which) {
    auto rules = combBoard(40, false);
    runIncrementalCheck(state, *rules, kTressilRules, which);
}
BENCHMARK_CAPTURE(BM_TressilIncrementalCheck40, FromSolved, IncrementalCase::kFromSolved)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TressilIncrementalCheck40, Completing, IncrementalCase::kCompleting)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TressilIncrementalCheck40, Unsolved, IncrementalCase::kUnsolved)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumisk
