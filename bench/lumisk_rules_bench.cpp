// The light-and-block check on large solved boards, and replaying long histories.
#include <benchmark/benchmark.h>

#include "genres/lumisk/lumisk_board_data.h"

namespace lumisk {
namespace {

// A solved n x n board: blocks on every cell with both coordinates odd, lights on every
// cell with both coordinates even. Every light is cut off from the next by a block.
std::unique_ptr<LumiskBoardData> solvedBoard(int n) {
    std::string question;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            question += (x % 2 == 1 && y % 2 == 1) ? '5' : '9';
        }
    }
    auto rules = std::make_unique<LumiskBoardData>();
    rules->loadProblem(std::make_shared<Problem>(14, "bench", 0, n, n, 1, "b", std::nullopt,
                                                 std::nullopt, std::nullopt, question));
    for (int y = 0; y < n; y += 2) {
        for (int x = 0; x < n; x += 2) {
            rules->updateStatus(LumiskBoardData::kLight, 0, x, y);
        }
    }
    return rules;
}

void BM_LumiskCheckSolved40(benchmark::State& state) {
    auto rules = solvedBoard(40);
    if (rules->compleateCheck()) {
        state.SkipWithError("board is not solved");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules->compleateCheck());
    }
}
BENCHMARK(BM_LumiskCheckSolved40)->Unit(benchmark::kMicrosecond);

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

}  // namespace
}  // namespace lumisk
