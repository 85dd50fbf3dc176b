// The room-shading check on large boards: one that is solved, and one that passes every
// rule but the last (connectivity), so the check does all of its work before failing.
#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <utility>

#include "bench/check_bench_support.h"
#include "genres/stovid/stovid_board_data.h"
#include "genres/stovid/stovid_genre.h"

namespace lumisk {
namespace {

// An n x n board tiled with 3 x 3 rooms (narrower at the right and bottom edges), shaded
// on the knight's-move lattice (x + 2y) % 5 == 0: no two shaded cells touch, rows and
// columns break every fifth cell, so no unshaded line leaves two rooms, and every room
// carries the number of its shaded cells. With `cutCorner` the shading near the
// bottom-right corner is changed so that the corner cell alone is cut off.
std::unique_ptr<StovidBoardData> latticeBoard(int n, bool cutCorner) {
    std::set<std::pair<int, int>> shaded;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if ((x + 2 * y) % 5 == 0) {
                shaded.insert({x, y});
            }
        }
    }
    if (cutCorner) {
        // (n-1, n-2) is on the lattice for n = 40; shade (n-2, n-1) beside the corner,
        // moving (n-3, n-1) up to (n-3, n-2) to keep shaded cells apart and lines short.
        shaded.erase({n - 3, n - 1});
        shaded.insert({n - 2, n - 1});
        shaded.insert({n - 3, n - 2});
    }
    std::string question;
    for (int ry = 0; ry < n; ry += 3) {
        for (int rx = 0; rx < n; rx += 3) {
            const int w = std::min(3, n - rx);
            const int h = std::min(3, n - ry);
            int count = 0;
            for (const auto& [x, y] : shaded) {
                count += (x >= rx && x < rx + w && y >= ry && y < ry + h) ? 1 : 0;
            }
            if (!question.empty()) {
                question += ',';
            }
            question += std::to_string(rx) + ' ' + std::to_string(ry) + ' ' + std::to_string(w) +
                        ' ' + std::to_string(h) + ' ' + std::to_string(count);
        }
    }
    auto rules = std::make_unique<StovidBoardData>();
    rules->loadProblem(std::make_shared<Problem>(13, "bench", 0, n, n, 1, "b", std::nullopt,
                                                 std::nullopt, std::nullopt, question));
    for (const auto& [x, y] : shaded) {
        rules->updateStatus(StovidBoardData::kBlock, 0, x, y);
    }
    return rules;
}

void BM_StovidCheckSolved40(benchmark::State& state) {
    auto rules = latticeBoard(40, false);
    if (rules->compleateCheck()) {
        state.SkipWithError("board is not solved");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules->compleateCheck());
    }
}
BENCHMARK(BM_StovidCheckSolved40)->Unit(benchmark::kMicrosecond);

void BM_StovidCheckFailsAtConnectivity40(benchmark::State& state) {
    auto rules = latticeBoard(40, true);
    const auto result = rules->compleateCheck();
    const auto* error =
        result && result->size() == 1 ? result->at(0).recordAs<HeyaError>() : nullptr;
    if (error == nullptr || error->type() != HeyaError::kCutOffArea || error->x() != 39 ||
        error->y() != 39) {
        state.SkipWithError("board does not fail only at its cut-off corner");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules->compleateCheck());
    }
}
BENCHMARK(BM_StovidCheckFailsAtConnectivity40)->Unit(benchmark::kMicrosecond);

// One move and the incremental check on the solved 40 x 40 board (check_bench_support.h).
void BM_StovidIncrementalCheck40(benchmark::State& state, IncrementalCase which) {
    auto rules = latticeBoard(40, false);
    runIncrementalCheck(state, *rules, kStovidRules, which);
}
BENCHMARK_CAPTURE(BM_StovidIncrementalCheck40, FromSolved, IncrementalCase::kFromSolved)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StovidIncrementalCheck40, Completing, IncrementalCase::kCompleting)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StovidIncrementalCheck40, Unsolved, IncrementalCase::kUnsolved)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumisk
