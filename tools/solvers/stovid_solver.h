// The room-shading solver's engine, shared by its solve and generate halves: the problem
// as constraints (room counts, lines that need a shaded cell, adjacency, one unshaded
// area), graded deduction, a complete search that counts solutions, and a random search
// that makes a shading for the generator. Tool code only; the game never links it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/problem.h"

namespace lumisk::solver::stovid_engine {

enum CellState : std::uint8_t { kUnknown = 0, kShaded = 1, kOpen = 2 };
// One state per cell, index x + y * width.
using Grid = std::vector<std::uint8_t>;

// A room as a question text lists it; number -1 when it has none.
struct Room {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int number = -1;
};

// The rules of one problem as constraints on cells.
struct Puzzle {
    int width = 0;
    int height = 0;
    // Numbered rooms: the cells of each rectangle and how many of them are shaded.
    std::vector<std::vector<int>> counts;
    std::vector<int> countNumbers;
    // Runs of cells that span three rooms: each needs at least one shaded cell. Only the
    // shortest run from each start is kept, and none that contains another.
    std::vector<std::vector<int>> segments;
    // Per cell: the counts and segments it belongs to, and its neighbours (-1 off the board).
    std::vector<std::vector<int>> cellCounts;
    std::vector<std::vector<int>> cellSegments;
    std::vector<std::array<int, 4>> neighbours;

    int size() const { return width * height; }
};

// Builds the constraints from the rooms (in question order) and the room entry of every
// cell (0 where no room covers it), exactly as the rules check them.
Puzzle makePuzzle(int width, int height, const std::vector<Room>& rooms,
                  const std::vector<std::int64_t>& entries);
// Reads a problem's question through the rules' own parser; nothing when its size cannot
// be loaded.
std::optional<Puzzle> readPuzzle(const Problem& problem);
// The question text of a list of rooms: "x y width height[ number]" joined by ",".
std::string questionText(const std::vector<Room>& rooms);

struct Deduction {
    bool contradiction = false;
    // Every cell decided.
    bool solved = false;
    // The highest technique level used (1-4); 0 when none was needed.
    int level = 0;
    Grid grid;
};

// Human-like deduction from an empty grid with the techniques of levels 1 to `maxLevel`
// (at most 4), always using the lowest level that makes progress.
Deduction deduce(const Puzzle& puzzle, int maxLevel);

struct Count {
    // Solutions found, at most the limit.
    int solutions = 0;
    // False when the search stopped at its node budget before it was done: `solutions`
    // is then only a lower bound.
    bool complete = true;
    // The solutions found, in the order found.
    std::vector<Grid> grids;
};

// Counts solutions up to `limit` by a complete search, unless it takes more than
// `nodeBudget` search nodes (no limit when negative).
Count countSolutions(const Puzzle& puzzle, int limit, long nodeBudget = -1);

// One shading that meets every constraint, found by a randomized search; nothing when
// none turned up within `nodeBudget` search nodes.
std::optional<Grid> randomSolution(const Puzzle& puzzle, std::mt19937_64& rng, long nodeBudget);

// A number in [0, bound) from the generator, the same on every platform.
inline std::uint64_t below(std::mt19937_64& rng, std::uint64_t bound) {
    return bound == 0 ? 0 : rng() % bound;
}

}  // namespace lumisk::solver::stovid_engine
