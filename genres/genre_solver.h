// What a genre's solver exports for lumisk-tool's solve, generate and validate commands:
// counting solutions (up to two), one solution as a list of moves, the level the solution
// needs, and making new problems, and the next step from a player's board for hints. The
// solvers serve puzzle authors, and the game links them for its hints.
//
// Levels grade the reasoning the solver needed, not the board size:
//   1  only immediate consequences of single clues
//   2  longer chains: consequences that combine several clues or earlier deductions
//   3  global rules: connectivity, the single loop, region counting and the like
//   4  case analysis one level deep (assume, propagate with levels 1-3, find a contradiction)
//   5  deeper case analysis
// Each genre's solver says in its file what exactly falls into each of its levels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/board_data.h"
#include "core/genre_rules.h"
#include "core/problem.h"

namespace lumisk::solver {

struct SolveResult {
    // 0 none, 1 exactly one, 2 two or more.
    int solutions = 0;
    // When solutions > 0: moves that play one solution on a fresh board through the genre's
    // GenreRules::applyMove, after which compleateCheck() reports solved.
    std::vector<MoveRequest> moves;
    // When solutions == 1: the level (1-5) of the reasoning needed; 0 otherwise.
    int level = 0;
    // When solutions == 1: the grader's effort, a number that rises with the difficulty of
    // the reasoning (each genre weighs its deduction steps and trial propagations, see its
    // solver's file); 0 when the genre's grader does not measure it.
    double effort = 0;
};

// One deduction of a grader, as a hint would show it: which rule, at which level, the
// cells (or, in edge genres, the edges, numbered as the genre's solver says) it reads and
// the moves it implies on the board.
struct DeductionStep {
    // A short stable name of the rule, such as "ennolt.sandwich"; each genre lists its own.
    std::string rule;
    int level = 0;
    std::vector<int> cells;
    std::vector<MoveRequest> moves;
    // The numbers the reason sentence names, in the order the rule's sentence takes them
    // (a clue's number, a count); empty when it names none (hint_texts.cpp).
    std::vector<int> values;
};

// What a hint reads from the player's board: each of the first `size` cells' marks turned
// into the grader's value by read(cell, mark). The board must have that many cells.
template <class Value, class Read>
std::vector<Value> playerCells(const BoardData& player, int size, Read&& read) {
    std::vector<Value> cells(static_cast<std::size_t>(size));
    for (int cell = 0; cell < size; ++cell) {
        cells[static_cast<std::size_t>(cell)] = read(cell, player.answerPos(cell).integerValue());
    }
    return cells;
}

// What a hint's step does on the board: one move per decided (cell, value) pair, in their
// order, with the status statusOf(value) at the cell's place on a board `width` across.
template <class Decided, class StatusOf>
void appendCellMoves(std::vector<MoveRequest>& moves, const Decided& decided, int width,
                     StatusOf&& statusOf) {
    for (const auto& [cell, value] : decided) {
        MoveRequest move;
        move.status = statusOf(value);
        move.x = cell % width;
        move.y = cell / width;
        moves.push_back(move);
    }
}

struct GenerateRequest {
    int width = 0;
    int height = 0;
    int level = 1;
    std::uint64_t seed = 0;
};

struct GenreSolver {
    int puzzleId;
    // Solves the problem's question (strict reading: see the genre's file).
    SolveResult (*solve)(const Problem& problem);
    // A question string of exactly one value per cell, with exactly one solution graded at
    // the requested level; the same request always gives the same question. Nothing when no
    // such problem was found within the generator's budget.
    std::optional<std::string> (*generate)(const GenerateRequest& request);
    // The nodes a plain complete search visits to count the problem's solutions up to two:
    // backtracking cell by cell (or edge by edge) with only the rules' own checks, no
    // deductions, so that it measures the problem and not the grader. Nothing when the
    // genre has no such search, cannot read the problem, or the search passes the genre's
    // node cap (large boards).
    std::optional<std::int64_t> (*plainSearchNodes)(const Problem& problem) = nullptr;
    // Grader effort per minute of a person's solving time, from which a problem's standard
    // time is calibrated (standardTimeFor in lumisk-tool): minutes = (effort /
    // effortPerMinute) ^ effortExponent, so with an exponent of 1 a straight rate, and with
    // a smaller one the effort of a one-minute solve. 0 when the genre has no calibration,
    // and its standard times then follow the board size and level alone.
    double effortPerMinute = 0;
    // The easiest deduction from the marks on a player's board (its answer, which holds no
    // mark against the unique solution: the hint finder checks that first), with moves that
    // change the board; nothing when the genre names no steps or none applies, and the
    // hint finder then takes its step from the solution (hint.h).
    std::optional<DeductionStep> (*nextStep)(const Problem& problem,
                                             const BoardData& player) = nullptr;
    // The power of the effort ratio above. Below 1 where a grader's effort grows faster than
    // a person's time: its hardest problems add searches that a person cuts short by seeing
    // the board whole.
    double effortExponent = 1;
};

// Every genre that has a solver, in puzzle-id order (solver_registry.cpp).
const std::vector<const GenreSolver*>& allGenreSolvers();
const GenreSolver* findGenreSolver(int puzzleId);

}  // namespace lumisk::solver
