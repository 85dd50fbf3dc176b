// The incremental check after one move, on the solved 40 x 40 boards of the rules
// benchmarks: a move near the middle that spoils the solved board and its undo, each
// followed by checkSolved(). Three cases:
//   FromSolved   both moves checked: the spoiling one is answered by the counters, its
//                undo (the move that completes the board) by the genre's global test;
//   Completing   both moves, only the undo checked: the cost of finishing a board;
//   Unsolved     a local rule is broken elsewhere first, so both checks are answered by
//                the counters alone (a game in progress).
// The counter per_move is half an iteration: one move and its check in FromSolved (the
// mean of the two kinds) and Unsolved. In Completing, read the iteration time: two moves
// and the one check of the completed board.
#pragma once

#include <benchmark/benchmark.h>

#include <optional>

#include "core/board_data.h"
#include "core/genre_rules.h"

namespace lumisk {

enum class IncrementalCase { kFromSolved, kCompleting, kUnsolved };

// The first accepted move, trying places from `first` onwards (wrapping round) and the
// statuses 0 to 2, after which the board is not solved and, when `local`, a counted local
// rule is broken. The board is left as it was.
inline std::optional<MoveRequest> spoilingMove(BoardData& board, const GenreRules& rules, int first,
                                               bool local) {
    const bool edges = rules.puzzleId == 11;
    const int places =
        edges ? static_cast<int>(board.status().size()) : board.width() * board.height();
    for (int i = 0; i < places; ++i) {
        const int place = (first + i) % places;
        for (int status = 0; status <= 2; ++status) {
            MoveRequest move;
            move.status = status;
            move.pos = place;
            move.x = place % board.width();
            move.y = place / board.width();
            if (!rules.applyMove(board, move)) {
                continue;
            }
            const bool spoiled =
                !isSolved(board.compleateCheck()) && (!local || board.checkBrokenCount() > 0);
            board.undoStatus();
            if (spoiled) {
                return move;
            }
        }
    }
    return std::nullopt;
}

inline void runIncrementalCheck(benchmark::State& state, BoardData& board, const GenreRules& rules,
                                IncrementalCase which) {
    if (!isSolved(board.compleateCheck()) || !board.checkSolved()) {
        state.SkipWithError("board is not solved");
        return;
    }
    const bool edges = rules.puzzleId == 11;
    const int places =
        edges ? static_cast<int>(board.status().size()) : board.width() * board.height();
    const auto move = spoilingMove(board, rules, places / 2 + board.width() / 2, false);
    if (!move) {
        state.SkipWithError("no move spoils the board");
        return;
    }
    if (which == IncrementalCase::kUnsolved) {
        const auto elsewhere = spoilingMove(board, rules, 0, true);
        if (!elsewhere || !rules.applyMove(board, *elsewhere) || board.checkSolved()) {
            state.SkipWithError("no move breaks a local rule");
            return;
        }
    }
    for (auto _ : state) {
        rules.applyMove(board, *move);
        if (which != IncrementalCase::kCompleting) {
            benchmark::DoNotOptimize(board.checkSolved());
        }
        board.undoStatus();
        benchmark::DoNotOptimize(board.checkSolved());
    }
    state.counters["per_move"] = benchmark::Counter(
        2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace lumisk
