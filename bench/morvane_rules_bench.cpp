// The wall-and-island check on a large solved board and on one that fails only at its
// last test, the last numbered cell.
#include <benchmark/benchmark.h>

#include "bench/check_bench_support.h"
#include "genres/morvane/morvane_board_data.h"
#include "genres/morvane/morvane_genre.h"

namespace lumisk {
namespace {

// An n x n board (n even): odd rows are walls from edge to edge, and even rows are walls
// at every x = 3 mod 4, so the walls form one comb without 2 x 2 blocks and the even rows
// fall into islands of three cells (a shorter one at the row's end when n is not a
// multiple of 4), each with its size written in its middle cell. With `wrongLastNumber`
// the last island's number is one too large: the check then fails only there.
std::unique_ptr<MorvaneBoardData> combBoard(int n, bool wrongLastNumber) {
    auto isWall = [](int x, int y) { return y % 2 == 1 || x % 4 == 3; };
    std::vector<int> numbers(static_cast<std::size_t>(n) * n, 0);
    int lastNumbered = -1;
    for (int y = 0; y < n; y += 2) {
        for (int start = 0; start < n; start += 4) {
            const int length = std::min(3, n - start);
            const int x = start + (length - 1) / 2;
            numbers[x + y * n] = length;
            lastNumbered = x + y * n;
        }
    }
    if (wrongLastNumber) {
        numbers[lastNumbered] += 1;
    }
    std::string question;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            question += ' ';
        }
        question += std::to_string(numbers[i]);
    }
    auto rules = std::make_unique<MorvaneBoardData>();
    rules->loadProblem(std::make_shared<Problem>(12, "bench", 0, n, n, 1, "b", std::nullopt,
                                                 std::nullopt, std::nullopt, question));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (isWall(x, y)) {
                rules->updateStatus(MorvaneBoardData::kWall, 0, x, y);
            }
        }
    }
    return rules;
}

int lastNumberedPosition(const MorvaneBoardData& rules) {
    for (int p = rules.width() * rules.height() - 1; p >= 0; --p) {
        if (rules.isQuestionX(p % rules.width(), p / rules.width())) {
            return p;
        }
    }
    return -1;
}

void BM_MorvaneCheckSolved40(benchmark::State& state) {
    auto rules = combBoard(40, false);
    if (rules->compleateCheck()) {
        state.SkipWithError("board is not solved");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules->compleateCheck());
    }
}
BENCHMARK(BM_MorvaneCheckSolved40)->Unit(benchmark::kMicrosecond);

void BM_MorvaneCheckFailsAtLastNumber40(benchmark::State& state) {
    auto rules = combBoard(40, true);
    const auto result = rules->compleateCheck();
    if (!result || result->size() != 1 ||
        result->at(0).position() != lastNumberedPosition(*rules)) {
        state.SkipWithError("board does not fail at its last numbered cell");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules->compleateCheck());
    }
}
BENCHMARK(BM_MorvaneCheckFailsAtLastNumber40)->Unit(benchmark::kMicrosecond);

// One move and the incremental check on the solved 40 x 40 board (check_bench_support.h).
void BM_MorvaneIncrementalCheck40(benchmark::State& state, IncrementalCase which) {
    auto rules = combBoard(40, false);
    runIncrementalCheck(state, *rules, kMorvaneRules, which);
}
BENCHMARK_CAPTURE(BM_MorvaneIncrementalCheck40, FromSolved, IncrementalCase::kFromSolved)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MorvaneIncrementalCheck40, Completing, IncrementalCase::kCompleting)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MorvaneIncrementalCheck40, Unsolved, IncrementalCase::kUnsolved)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumisk
