// The Morvane solver's engine, shared by its solve and generate halves, their tests and
// benchmark: the question as a grid of clues, a complete search that counts solutions up to
// a limit, the deduction grader that finds the level a problem needs, and the generator.
// Solutions are judged strictly: every island holds exactly one number, of its size. Nothing
// here touches the game's rules object; morvane_solver.cpp turns results into moves for it.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/problem.h"

namespace lumisk::solver::morvane_engine {

// What a cell is known to be.
inline constexpr signed char kUnknown = 0;
inline constexpr signed char kWall = 1;
inline constexpr signed char kLand = 2;  // part of an island
using Cells = std::vector<signed char>;

struct Grid {
    int width = 0;
    int height = 0;
    // Per cell in position order: the size a numbered cell gives its island, 0 for a plain cell.
    std::vector<int> clue;

    int size() const { return width * height; }
    // The question string: one token per cell, joined by single spaces.
    std::string questionText() const;
};

// The problem's question as the game reads it: tokens read leniently, a missing token a
// plain cell, a value that is not positive as a signed number a plain cell. Nothing when the
// game would not load the board's size.
std::optional<Grid> readQuestion(const Problem& problem);

// Whether `cells` (no unknowns) solves the grid under the strict reading: no 2 x 2 walls, the
// walls connected, every island holding exactly one number equal to its size.
bool isSolution(const Grid& grid, const Cells& cells);

struct Count {
    // Solutions found, at most the limit asked for.
    int solutions = 0;
    // The first solution found, when there is one.
    Cells first;
    // The second one, when the limit allowed it to be found.
    Cells second;
    // The search's nodes: the states it propagated.
    std::int64_t nodes = 0;
    // Whether the search stopped at its node limit before it could answer.
    bool gaveUp = false;
};

// Counts solutions by complete search (deductions of levels 1-3 between choices), stopping
// at `limit`.
Count countSolutions(const Grid& grid, int limit = 2);
// The same search from `known`, cells already decided (a state the deductions reached, so
// that the solutions below it are all the grid's), giving up (Count::gaveUp) once it has
// propagated `maxNodes` states.
Count countSolutionsFrom(const Grid& grid, const Cells& known, int limit = 2,
                         std::int64_t maxNodes = std::numeric_limits<std::int64_t>::max());

struct Deduction {
    // Whether every cell was decided. A finished run proves that the problem has exactly one
    // solution, because every step is forced.
    bool finished = false;
    // False when the deductions met a contradiction: the problem has no solution.
    bool consistent = true;
    // The highest level used (1 at least once anything was deduced).
    int level = 0;
    // The cells as far as they were decided.
    Cells cells;
    // The grader's effort so far (see morvane_solver_engine.cpp for its weights).
    double effort = 0;
    // Cells decided by the techniques of levels 1 to 4 (index 1 to 4).
    int decided[5] = {0, 0, 0, 0, 0};
};

// Decides cells with the techniques of levels 1 to `maxLevel` (1-4, see
// morvane_solver_engine.cpp), always using the lowest level that makes progress.
Deduction deduce(const Grid& grid, int maxLevel);

struct Grade {
    int level = 0;
    double effort = 0;
};

// The level (1-5) of a problem with exactly one solution: the level deduce(grid, 4) needed,
// or 5 when it got stuck; the effort adds, at level 5, the search that finishes the board.
// Meaningless for a problem without exactly one solution.
Grade grade(const Grid& grid);
inline int gradeLevel(const Grid& grid) {
    return grade(grid).level;
}

// The nodes of a plain complete search that counts solutions up to two: cell by cell in
// position order, wall before land, each choice checked against the rules alone (no 2 x 2
// walls, no island with two numbers or more cells than its number, a closed island of its
// number's size, the walls still joinable), with no deduction between choices. Nothing once
// it passes `cap` nodes.
std::optional<std::int64_t> plainSearchNodes(const Grid& grid, std::int64_t cap = 50'000'000);

// One deduction from a partial answer, the easiest the grader knows there.
struct Step {
    // The rule's id, as listed in morvane_solver_engine.cpp.
    std::string rule;
    int level = 0;
    // The cells the rule concerns.
    std::vector<int> cells;
    // The cells it decides, with kWall or kLand.
    std::vector<std::pair<int, signed char>> decided;
};

// The next deduction from `known` (one entry per cell; numbered cells count as land): the
// first one of the lowest level that decides an unknown cell. Nothing when every cell is
// decided, or when `known` already breaks the rules or leads to no solution.
std::optional<Step> nextStep(const Grid& grid, const Cells& known);

// A problem of the requested size (each side 2 to 30) and level (1-5) made from `seed`, with
// exactly one solution at that level; nothing when the attempt budget ran out.
std::optional<Grid> generateGrid(int width, int height, int level, std::uint64_t seed);

}  // namespace lumisk::solver::morvane_engine
