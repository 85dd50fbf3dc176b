// What the solver benchmarks share: fixed generated problems per level, a Problem around a
// question string, and the timing loops that report the median (and worst) call as counters.
// Included by bench/*_solver_bench.cpp; not a benchmark program itself.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/problem.h"

namespace lumisk::solver::bench {

// The first seed the generated problems start from, so every run times the same boards.
inline constexpr std::uint64_t kFirstSeed = 2026;

inline double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The middle value after sorting (the upper one of an even count); 0 for no values.
inline double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A 10 x 10 problem of the genre `puzzle` around `question`, as the tool would read it.
inline Problem problemFromQuestion(int puzzle, std::optional<std::string> question, int level = 1) {
    return Problem(puzzle, "bench", 0, 10, 10, level, "b", std::nullopt, std::nullopt, std::nullopt,
                   std::move(question));
}

// The problem of the first seed from kFirstSeed on (ten tried) that `generate(seed)` answers.
template <typename Generate>
auto firstGenerated(Generate generate) -> decltype(generate(kFirstSeed)) {
    for (std::uint64_t seed = kFirstSeed; seed < kFirstSeed + 10; ++seed) {
        if (auto problem = generate(seed)) {
            return problem;
        }
    }
    return std::nullopt;
}

// Problems of each level made once by `generate(level, seed)` from the seeds kFirstSeed,
// kFirstSeed + 1, ... (`count` seeds; those the generator gives up on are left out).
template <typename Item>
class ProblemsByLevel {
public:
    using Generate = std::function<std::optional<Item>(int level, std::uint64_t seed)>;

    ProblemsByLevel(int count, Generate generate) : count_(count), generate_(std::move(generate)) {}

    const std::vector<Item>& operator()(int level) {
        auto [entry, added] = byLevel_.try_emplace(level);
        if (added) {
            for (std::uint64_t seed = kFirstSeed; seed < kFirstSeed + count_; ++seed) {
                if (auto item = generate_(level, seed)) {
                    entry->second.push_back(std::move(*item));
                }
            }
        }
        return entry->second;
    }

private:
    int count_;
    Generate generate_;
    std::map<int, std::vector<Item>> byLevel_;
};

// Runs `work` on problem after problem, timing each call, and reports the median as
// "median_ms"; an error when there is no problem.
template <typename Item, typename Work>
void timeOverProblems(benchmark::State& state, const std::vector<Item>& problems, Work work) {
    if (problems.empty()) {
        state.SkipWithError("no 10 x 10 problem of that level");
        return;
    }
    std::vector<double> times;
    std::size_t next = 0;
    for (auto _ : state) {
        const Item& item = problems[next++ % problems.size()];
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(work(item));
        times.push_back(millisecondsSince(start));
    }
    state.counters["median_ms"] = median(times);
}

// Times `generate(seed)` for the seeds 0, 1, ... one per iteration and reports the median
// and the worst call as "median_ms" and "worst_ms"; an error as soon as one gives nothing.
template <typename Generate>
void timeGeneration(benchmark::State& state, Generate generate) {
    std::vector<double> times;
    std::uint64_t seed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto problem = generate(seed++);
        times.push_back(millisecondsSince(start));
        if (!problem) {
            state.SkipWithError("the generator found no problem");
            return;
        }
        benchmark::DoNotOptimize(problem);
    }
    state.counters["median_ms"] = median(times);
    state.counters["worst_ms"] = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
}

// How far a generator reaches: for the benchmark's arguments (side, level), seeds 1, 2, ...
// are tried once per iteration with `generate(side, level, seed)`, whose answer tests true
// when a problem was made. "made" and "tried" count the problems and the calls, and
// "median_ms" and "worst_ms" are over every call, those that gave up included, so a miss
// shows as time spent and does not stop the run.
template <typename Generate>
void timeReach(benchmark::State& state, Generate generate) {
    const int side = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    std::vector<double> times;
    int made = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto problem = generate(side, level, seed++);
        times.push_back(millisecondsSince(start));
        made += problem ? 1 : 0;
        benchmark::DoNotOptimize(problem);
    }
    state.counters["made"] = made;
    state.counters["tried"] = static_cast<double>(times.size());
    state.counters["median_ms"] = median(times);
    state.counters["worst_ms"] = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
}

// The seeds a reach benchmark tries per size and level.
inline constexpr int kReachSeeds = 16;

}  // namespace lumisk::solver::bench
