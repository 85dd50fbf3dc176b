// Hints on the largest shipped expert boards (15 x 15 where a genre has them): the next
// step from the empty board and from the board half solved by hints, the solution found
// once beforehand as the game finds it at the first hint; and that first search itself.
// The goal is a hint within 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "genres/genre_registry.h"
#include "genres/hint.h"
#include "storage/property_list.h"

namespace lumisk {
namespace {

const char* const kGenres[] = {"tressil", "morvane", "stovid", "lumisk", "ennolt", "quibra"};

// The largest problem of a genre's expert collection.
std::shared_ptr<Problem> largestExpert(const std::string& genre) {
    const auto file = readPropertyList(std::filesystem::path(LUMISK_SOURCE_DIR) / "resources" /
                                       (genre + "-expert.plist"));
    std::shared_ptr<Problem> best;
    if (!file || file->array() == nullptr) {
        return best;
    }
    int cono = 0;
    for (const Value& entry : *file->array()) {
        auto problem = Problem::parseProblem(entry, genre + "-expert", cono++);
        if (!best || problem->width() * problem->height() > best->width() * best->height()) {
            best = problem;
        }
    }
    return best;
}

// A board of the problem with `steps` hints made.
std::unique_ptr<BoardData> boardAfterHints(const std::shared_ptr<Problem>& problem,
                                           const solver::HintFinder& finder, int steps) {
    auto board = makeRulesFor(problem->puzzle());
    board->loadProblem(problem);
    const GenreRules* genre = findGenreRules(problem->puzzle());
    for (int i = 0; i < steps; ++i) {
        const solver::Hint hint = finder.next(*board);
        if (hint.kind != solver::Hint::Kind::kStep) {
            break;
        }
        for (const MoveRequest& move : hint.step.moves) {
            genre->applyMove(*board, move);
        }
    }
    return board;
}

int hintsToSolve(const std::shared_ptr<Problem>& problem, const solver::HintFinder& finder) {
    auto board = makeRulesFor(problem->puzzle());
    board->loadProblem(problem);
    const GenreRules* genre = findGenreRules(problem->puzzle());
    int steps = 0;
    for (;; ++steps) {
        const solver::Hint hint = finder.next(*board);
        if (hint.kind != solver::Hint::Kind::kStep) {
            return steps;
        }
        for (const MoveRequest& move : hint.step.moves) {
            genre->applyMove(*board, move);
        }
    }
}

// range(0): the genre; range(1): 0 from the empty board, 1 from the board half solved.
void BM_Hint(benchmark::State& state) {
    const std::string genre = kGenres[state.range(0)];
    const auto problem = largestExpert(genre);
    std::string error;
    const auto finder = problem ? solver::HintFinder::open(problem, error) : std::nullopt;
    if (!finder) {
        state.SkipWithError(("no expert problem with one solution: " + error).c_str());
        return;
    }
    const int half = state.range(1) == 0 ? 0 : hintsToSolve(problem, *finder) / 2;
    const auto board = boardAfterHints(problem, *finder, half);
    for (auto _ : state) {
        benchmark::DoNotOptimize(finder->next(*board));
    }
    state.SetLabel(genre + " " + std::to_string(problem->width()) + "x" +
                   std::to_string(problem->height()) + (half ? " half solved" : " empty"));
}
BENCHMARK(BM_Hint)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);

// The first hint of a game: the unique solution found and played.
void BM_HintFinderOpen(benchmark::State& state) {
    const std::string genre = kGenres[state.range(0)];
    const auto problem = largestExpert(genre);
    if (!problem) {
        state.SkipWithError("no expert problem");
        return;
    }
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(solver::HintFinder::open(problem, error));
    }
    state.SetLabel(genre + " " + std::to_string(problem->width()) + "x" +
                   std::to_string(problem->height()));
}
BENCHMARK(BM_HintFinderOpen)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MinTime(0.2);

}  // namespace
}  // namespace lumisk
