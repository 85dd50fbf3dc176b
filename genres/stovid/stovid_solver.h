// The room-shading solver's engine, shared by its solve and generate halves: the problem
// as constraints (room counts, lines that need a shaded cell, adjacency, one unshaded
// area), graded deduction, a complete search that counts solutions, and a random search
// that makes a shading for the generator. Tool code only; the game never links it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/problem.h"
#include "genres/toolkit/grid.h"
#include "genres/toolkit/random.h"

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
    // Per cell: the counts and segments it belongs to, and its neighbours.
    std::vector<std::vector<int>> cellCounts;
    std::vector<std::vector<int>> cellSegments;
    toolkit::GridNeighbours grid{0, 0};
    // Per segment: the numbered rooms of its cells (their placements read it).
    std::vector<std::vector<int>> segmentReaders;

    int size() const { return width * height; }
};

// Builds the constraints from the rooms (in question order) and the room entry of every
// cell (0 where no room covers it), exactly as the rules check them.
Puzzle makePuzzle(int width, int height, const std::vector<Room>& rooms,
                  const std::vector<std::int64_t>& entries);
// The same into an existing puzzle, whose storage is kept for the new constraints.
void remakePuzzle(Puzzle& puzzle, int width, int height, const std::vector<Room>& rooms,
                  const std::vector<std::int64_t>& entries);
// Replaces the numbered rooms of a puzzle made by makePuzzle with those of `rooms` (the
// same layout with other numbers), keeping its runs.
void numberRooms(Puzzle& puzzle, const std::vector<Room>& rooms);
// Reads a problem's question through the rules' own parser; nothing when its size cannot
// be loaded.
std::optional<Puzzle> readPuzzle(const Problem& problem);
// The question text of a list of rooms: "x y width height[ number]" joined by ",".
std::string questionText(const std::vector<Room>& rooms);

// The deductions the grader names; stovid_solver.cpp gives the level of each.
enum class StovidRule {
    kShadedNeighbour = 1,  // the neighbours of a shaded cell are unshaded
    kRoomCount,            // a room that holds its number, or needs all its open cells
    kThreeRooms,           // a run across three rooms with one open cell left
    kRoomPattern,          // every way to place a room's missing shaded cells agrees
    kCutCell,              // shading the cell would cut the unshaded cells apart
    kWalledIn,             // a cell the unshaded area can no longer reach
    kTrial,                // assume a cell, reason with levels 1-3, meet a contradiction
    kGuess,                // a cell taken from the proved solution where no trial decides
};

// One deduction: its level and rule, the cells it reads (a room's cells, a run's, the cell
// assumed) and the cells it decides (cell, true for shaded).
struct StovidStep {
    int level = 0;
    StovidRule rule = StovidRule::kShadedNeighbour;
    std::vector<int> cells;
    std::vector<std::pair<int, bool>> moves;
};

struct Deduction {
    bool contradiction = false;
    // Every cell decided.
    bool solved = false;
    // The highest technique level used (1-5); 0 when none was needed.
    int level = 0;
    Grid grid;
    // Every decided cell weighs by the level that decided it (1, 3, 9, 27, 81), and every
    // trial adds an eighth of the cells it assumed and followed.
    long effort = 0;
};

// Human-like deduction from an empty grid with the techniques of levels 1 to `maxLevel`
// (at most 4), always using the lowest level that makes progress. With `solution` (the
// only solution) and maxLevel 5, level 5 takes a cell from it where levels 1-4 stop, so
// the run always finishes.
Deduction deduce(const Puzzle& puzzle, int maxLevel, const Grid* solution = nullptr);

// The easiest deduction (levels 1-4) on a partly decided grid; nothing when none applies
// or the grid already breaks a rule.
std::optional<StovidStep> nextStep(const Puzzle& puzzle, const Grid& grid, int maxLevel = 4);

struct Count {
    // Solutions found, at most the limit.
    int solutions = 0;
    // False when the search stopped at its node budget before it was done: `solutions`
    // is then only a lower bound.
    bool complete = true;
    // The solutions found, in the order found.
    std::vector<Grid> grids;
    // Search nodes visited.
    long nodes = 0;
};

// Counts solutions up to `limit` by a complete search that reasons with levels 1 and 3 at
// every node (the proof of uniqueness), unless it takes more than `nodeBudget` search
// nodes (no limit when negative).
Count countSolutions(const Puzzle& puzzle, int limit, long nodeBudget = -1);

// The same count by a plain complete search: cell by cell, with only the rules' own
// consequences (a shaded cell's neighbours, room counts, three-room runs) and the test that
// the unshaded cells can still meet. Its node count measures the problem's search effort.
Count plainSearch(const Puzzle& puzzle, int limit);

// One shading that meets every constraint, found by a randomized search; nothing when
// none turned up within `nodeBudget` search nodes.
std::optional<Grid> randomSolution(const Puzzle& puzzle, toolkit::MersenneRandom& rng,
                                   long nodeBudget);

}  // namespace lumisk::solver::stovid_engine
