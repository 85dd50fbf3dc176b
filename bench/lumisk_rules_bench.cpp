// The light-and-block check on large solved boards, and replaying long histories.
#include <benchmark/benchmark.h>

#include "bench/check_bench_support.h"
#include "genres/lumisk/lumisk_board_data.h"
#include "genres/lumisk/lumisk_genre.h"

namespace lumisk {
namespace {

// An n x n board of alternating rows: even rows are blocks, odd rows open cells with one
// light each. Each block carries the number of lights beside it, so every clue is tested.
// With `darkLastCell` the cell before the last becomes a plain block, so the last cell is
// cut off and unlit: the check then fails only there.
std::unique_ptr<LumiskBoardData> stripedBoard(int n, bool darkLastCell) {
    auto lightColumn = [n](int y) { return (y * 7) % (n - 1); };
    std::string question;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (y % 2 == 1) {
                const bool cut = darkLastCell && y == n - 1 && x == n - 2;
                question += cut ? '5' : '9';
                continue;
            }
            int lights = 0;
            for (int ny : {y - 1, y + 1}) {
                lights += (ny >= 0 && ny < n && lightColumn(ny) == x) ? 1 : 0;
            }
            question += static_cast<char>('0' + lights);
        }
    }
    auto rules = std::make_unique<LumiskBoardData>();
    rules->loadProblem(std::make_shared<Problem>(14, "bench", 0, n, n, 1, "b", std::nullopt,
                                                 std::nullopt, std::nullopt, question));
    for (int y = 1; y < n; y += 2) {
        rules->updateStatus(LumiskBoardData::kLight, 0, lightColumn(y), y);
    }
    return rules;
}

void BM_LumiskCheckSolved40(benchmark::State& state) {
    auto rules = stripedBoard(40, false);
    if (rules->compleateCheck()) {
        state.SkipWithError("board is not solved");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules->compleateCheck());
    }
}
BENCHMARK(BM_LumiskCheckSolved40)->Unit(benchmark::kMicrosecond);

void BM_LumiskCheckFailsAtLastCell40(benchmark::State& state) {
    auto rules = stripedBoard(40, true);
    const auto result = rules->compleateCheck();
    if (!result || result->at(0).position() != 40 * 40 - 1) {
        state.SkipWithError("board does not fail at its last cell");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules->compleateCheck());
    }
}
BENCHMARK(BM_LumiskCheckFailsAtLastCell40)->Unit(benchmark::kMicrosecond);

void BM_LoadHistory10000(benchmark::State& state) {
    LumiskBoardData rules;
    auto problem = std::make_shared<Problem>(14, "bench", 0, 40, 40, 1, "b", std::nullopt,
                                             std::nullopt, std::nullopt, std::nullopt);
    std::string text;
    for (int i = 0; i < 10000; ++i) {
        if (i > 0) {
            text += '@';
        }
        const int position = (i * 7) % 1600;
        text +=
            std::to_string(position) + ",0," + std::to_string(1 + i % 2) + "," + std::to_string(i);
    }
    const Value::Array saved{Value(Value::Array{Value("bench"), Value(0), Value(true), Value(0)}),
                             Value(text)};
    for (auto _ : state) {
        rules.loadProblem(problem, saved);
        benchmark::DoNotOptimize(rules.operationStatus().size());
    }
}
BENCHMARK(BM_LoadHistory10000)->Unit(benchmark::kMillisecond);

// One move and the incremental check on the solved 40 x 40 board (check_bench_support.h).
void BM_LumiskIncrementalCheck40(benchmark::State& state, IncrementalCase which) {
    auto rules = stripedBoard(40, false);
    runIncrementalCheck(state, *rules, kLumiskRules, which);
}
BENCHMARK_CAPTURE(BM_LumiskIncrementalCheck40, FromSolved, IncrementalCase::kFromSolved)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LumiskIncrementalCheck40, Completing, IncrementalCase::kCompleting)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LumiskIncrementalCheck40, Unsolved, IncrementalCase::kUnsolved)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumisk
