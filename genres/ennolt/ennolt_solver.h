// The Ennolt solver's engine, shared by its solve and generate halves, their tests and
// benchmark: the board as a grid of numbers, a search that counts shadings up to a limit,
// the grader that finds the level a problem needs, and the generator. Nothing here touches
// the game's rules object; ennolt_solver.cpp turns results into moves for it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "genres/toolkit/grid.h"

namespace lumisk::solver::ennolt_engine {

// The fixed part of a problem: one number per cell, with each cell's orthogonal neighbours
// and its peers (the other cells of its row and column holding the same number).
class EnnoltGrid {
public:
    // `numbers` holds width x height entries in position order.
    EnnoltGrid(int width, int height, std::vector<int> numbers);

    int width() const { return width_; }
    int height() const { return height_; }
    int size() const { return width_ * height_; }
    int number(int cell) const { return numbers_[cell]; }
    const std::vector<int>& numbers() const { return numbers_; }
    std::span<const int> neighbours(int cell) const { return neighbours_.of(cell); }
    const toolkit::GridNeighbours& neighbourGrid() const { return neighbours_; }
    // Ascending; a cell never is its own peer.
    const std::vector<int>& peers(int cell) const { return peers_[cell]; }

    // The question string: the numbers in position order, joined by single spaces.
    std::string questionText() const;

private:
    int width_;
    int height_;
    std::vector<int> numbers_;
    toolkit::GridNeighbours neighbours_;
    std::vector<std::vector<int>> peers_;
};

// What a cell is known to be in a partial answer.
inline constexpr signed char kUnknown = 0;
inline constexpr signed char kShaded = 1;
inline constexpr signed char kUnshaded = 2;

struct EnnoltCount {
    // Solutions found, at most the limit asked for.
    int solutions = 0;
    // The shaded cells of each solution found (ascending), in the order found.
    std::vector<std::vector<int>> shaded;
    // The search's nodes: the states it propagated.
    std::int64_t nodes = 0;
};

// Counts the shadings that pass the rules by complete search, stopping at `limit`.
EnnoltCount countSolutions(const EnnoltGrid& grid, int limit = 2);

// The nodes of a plain complete search that counts solutions up to two: cell by cell in
// position order, shaded before unshaded, each choice checked against the rules alone (no
// two shaded cells side by side, no number repeated among a line's unshaded cells, the cells
// not shaded still connected), with no deduction between choices. Nothing once it passes
// `cap` nodes.
std::optional<std::int64_t> plainSearchNodes(const EnnoltGrid& grid, std::int64_t cap = 50'000'000);

struct EnnoltGrade {
    // As gradeWithin() answers.
    int level = 0;
    // The grader's effort (see ennolt_solver_engine.cpp for its weights).
    double effort = 0;
    // Cells decided by the rules of levels 1 to 3, and by trials (index 4), in order.
    int decided[5] = {0, 0, 0, 0, 0};
};

// The grader run with the techniques of levels 1 to `maxTier` (1-4; see
// ennolt_solver_engine.cpp): the highest level it needed to decide every cell, maxTier + 1
// when those techniques got stuck, 0 when they met a contradiction (no solution). A
// finished run proves that the problem has exactly one solution, since every step is
// forced.
EnnoltGrade gradeWithin(const EnnoltGrid& grid, int maxTier);
// The level (1-5) and effort of a problem with exactly one solution; level 0 when it has
// none. For a problem with several solutions the answer means nothing.
inline EnnoltGrade grade(const EnnoltGrid& grid) {
    return gradeWithin(grid, 4);
}
inline int gradeLevel(const EnnoltGrid& grid) {
    return grade(grid).level;
}

// One deduction from a partial answer, the easiest the grader knows there.
struct EnnoltStep {
    // The rule's id, as listed in ennolt_solver_engine.cpp.
    std::string rule;
    int level = 0;
    // The cells the rule reads (the pattern, the cell assumed, the decided neighbour...).
    std::vector<int> cells;
    // The cells it decides, with kShaded or kUnshaded.
    std::vector<std::pair<int, signed char>> decided;
};

// The next deduction from `known` (one entry per cell: kUnknown, kShaded or kUnshaded):
// the first one of the lowest level that decides an unknown cell. Nothing when every cell
// is decided, or when `known` already breaks the rules or leads to no solution.
std::optional<EnnoltStep> nextStep(const EnnoltGrid& grid, const std::vector<signed char>& known);

// A problem of the requested size (each side 2 to 30) and level (1-5) made from `seed`,
// with exactly one solution at that level; nothing when the attempt budget ran out.
std::optional<EnnoltGrid> generateGrid(int width, int height, int level, std::uint64_t seed);

}  // namespace lumisk::solver::ennolt_engine
