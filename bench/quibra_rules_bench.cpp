// The rectangle-division check on large boards (solved, and failing only at its last
// test), and collecting the rectangles of a full board as the board view does per frame.
#include <benchmark/benchmark.h>

#include "bench/check_bench_support.h"
#include "genres/quibra/quibra_board_data.h"
#include "genres/quibra/quibra_genre.h"

namespace lumisk {
namespace {

// An n x n board (n even, at least 4) tiled by bands two rows high, each cut into
// rectangles 1, 2, 3, 4, 1, 2... columns wide, numbered with their size at the start
// corner. The last rectangle of the last band is cut into its top row, its bottom row but
// the last cell, and that last cell alone without a number; `uncoverLastCell` leaves the
// last cell out, so the board passes every size test and fails only at its last cell.
std::unique_ptr<QuibraBoardData> tiledBoard(int n, bool uncoverLastCell) {
    struct Rect {
        int sx, sy, ex, ey;
        bool numbered;
    };
    std::vector<Rect> rects;
    for (int y = 0; y < n; y += 2) {
        for (int x = 0, k = 0; x < n; ++k) {
            const int w = std::min(1 + k % 4, n - x);
            const bool last = y + 2 == n && x + w == n;
            if (last) {
                rects.push_back({x, y, n - 1, y, true});
                if (w > 1) {
                    rects.push_back({x, y + 1, n - 2, y + 1, true});
                }
                if (!uncoverLastCell) {
                    rects.push_back({n - 1, n - 1, n - 1, n - 1, false});
                }
            } else {
                rects.push_back({x, y, x + w - 1, y + 1, true});
            }
            x += w;
        }
    }
    std::vector<std::string> numbers(static_cast<std::size_t>(n) * n, "0");
    for (const Rect& r : rects) {
        if (r.numbered) {
            const int size = (r.ex - r.sx + 1) * (r.ey - r.sy + 1);
            numbers[r.sx + r.sy * n] = std::to_string(size);
        }
    }
    std::string question;
    for (const auto& v : numbers) {
        question += (question.empty() ? "" : " ") + v;
    }
    auto rules = std::make_unique<QuibraBoardData>();
    rules->loadProblem(std::make_shared<Problem>(17, "bench", 0, n, n, 1, "b", std::nullopt,
                                                 std::nullopt, std::nullopt, question));
    for (const Rect& r : rects) {
        rules->updateStatus(QuibraArea::initAreaSx(r.sx, r.sy, r.ex, r.ey), 0, r.sx, r.sy);
    }
    return rules;
}

void BM_QuibraCheckSolved40(benchmark::State& state) {
    auto rules = tiledBoard(40, false);
    if (rules->compleateCheck()) {
        state.SkipWithError("board is not solved");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules->compleateCheck());
    }
}
BENCHMARK(BM_QuibraCheckSolved40)->Unit(benchmark::kMicrosecond);

void BM_QuibraCheckFailsAtLastCell40(benchmark::State& state) {
    auto rules = tiledBoard(40, true);
    const auto result = rules->compleateCheck();
    if (!result || result->size() != 1 || result->at(0).position() != 40 * 40 - 1) {
        state.SkipWithError("board does not fail at its last cell");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules->compleateCheck());
    }
}
BENCHMARK(BM_QuibraCheckFailsAtLastCell40)->Unit(benchmark::kMicrosecond);

void BM_QuibraAllArea40(benchmark::State& state) {
    auto rules = tiledBoard(40, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules->allArea());
    }
}
BENCHMARK(BM_QuibraAllArea40)->Unit(benchmark::kMicrosecond);

// One move and the incremental check on the solved 40 x 40 board (check_bench_support.h).
void BM_QuibraIncrementalCheck40(benchmark::State& state, IncrementalCase which) {
    auto rules = tiledBoard(40, false);
    runIncrementalCheck(state, *rules, kQuibraRules, which);
}
BENCHMARK_CAPTURE(BM_QuibraIncrementalCheck40, FromSolved, IncrementalCase::kFromSolved)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QuibraIncrementalCheck40, Completing, IncrementalCase::kCompleting)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QuibraIncrementalCheck40, Unsolved, IncrementalCase::kUnsolved)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumisk
