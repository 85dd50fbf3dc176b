// The Ennolt solver's engine, shared by its solve and generate halves, their tests and
// benchmark: the board as a grid of numbers, a search that counts shadings up to a limit,
// the grader that finds the level a problem needs, and the generator. Nothing here touches
// the game's rules object; ennolt_solver.cpp turns results into moves for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    const std::vector<int>& neighbours(int cell) const { return neighbours_[cell]; }
    // Ascending; a cell never is its own peer.
    const std::vector<int>& peers(int cell) const { return peers_[cell]; }

    // The question string: the numbers in position order, joined by single spaces.
    std::string questionText() const;

private:
    int width_;
    int height_;
    std::vector<int> numbers_;
    std::vector<std::vector<int>> neighbours_;
    std::vector<std::vector<int>> peers_;
};

struct EnnoltCount {
    // Solutions found, at most the limit asked for.
    int solutions = 0;
    // The shaded cells of each solution found (ascending), in the order found.
    std::vector<std::vector<int>> shaded;
};

// Counts the shadings that pass the rules by complete search, stopping at `limit`.
EnnoltCount countSolutions(const EnnoltGrid& grid, int limit = 2);

// The grader run with the techniques of levels 1 to `maxTier` (1-4; see
// ennolt_solver_engine.cpp): the highest level it needed to decide every cell, maxTier + 1
// when those techniques got stuck, 0 when they met a contradiction (no solution). A
// finished run proves that the problem has exactly one solution, since every step is
// forced.
int gradeWithin(const EnnoltGrid& grid, int maxTier);
// The level (1-5) of a problem with exactly one solution; 0 when it has none. For a problem
// with several solutions the answer means nothing.
inline int gradeLevel(const EnnoltGrid& grid) {
    return gradeWithin(grid, 4);
}

// A problem of the requested size (each side 2 to 30) and level (1-5) made from `seed`,
// with exactly one solution at that level; nothing when the attempt budget ran out.
std::optional<EnnoltGrid> generateGrid(int width, int height, int level, std::uint64_t seed);

}  // namespace lumisk::solver::ennolt_engine
