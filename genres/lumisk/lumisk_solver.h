// The Lumisk solver's engine, shared by its solve and generate halves, their tests and
// benchmark: the board as open cells and blocks with its row and column segments, a search
// that counts solutions up to a limit, and the grader that finds the level a problem needs.
// Nothing here touches the game's rules object; lumisk_solver.cpp turns its results into
// moves for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "genres/toolkit/plain_count.h"

namespace lumisk::solver::lumisk_engine {

// Cell kinds of a grid: 0-4 a numbered block, kPlainBlock a block without a number.
inline constexpr int kOpenCell = -1;
inline constexpr int kPlainBlock = 5;

// The fixed part of a problem. A segment is a maximal run of open cells in one row or one
// column; a light sees exactly the cells of its two segments.
class LumiskGrid {
public:
    // `kinds` holds width x height entries in position order.
    LumiskGrid(int width, int height, std::vector<int> kinds);

    int width() const { return width_; }
    int height() const { return height_; }
    int size() const { return width_ * height_; }
    int kind(int cell) const { return kinds_[cell]; }
    bool isOpen(int cell) const { return kinds_[cell] == kOpenCell; }
    int rowSegment(int cell) const { return rowSegment_[cell]; }
    int columnSegment(int cell) const { return columnSegment_[cell]; }
    int segmentCount() const { return static_cast<int>(segments_.size()); }
    const std::vector<int>& segmentCells(int segment) const { return segments_[segment]; }
    // Numbered blocks, in position order, and the open cells beside each of them.
    const std::vector<int>& clues() const { return clues_; }
    const std::vector<int>& clueNeighbours(int clueIndex) const {
        return clueNeighbours_[clueIndex];
    }
    const std::vector<int>& openCells() const { return openCells_; }
    // The numbered blocks (indices into clues()) beside an open cell.
    const std::vector<int>& cluesBeside(int cell) const { return cluesBeside_[cell]; }
    // Whether two different open cells see each other (share a segment).
    bool sees(int a, int b) const {
        return a != b &&
               (rowSegment_[a] == rowSegment_[b] || columnSegment_[a] == columnSegment_[b]);
    }
    bool inSegment(int cell, int segment) const {
        return rowSegment_[cell] == segment || columnSegment_[cell] == segment;
    }

    // The question string: "0"-"4" numbered blocks, "5" plain blocks, "9" open cells.
    std::string questionText() const;

    // Gives a block another number (0-4) or none (kPlainBlock); the segments stay.
    void setBlockKind(int cell, int kind);

private:
    void buildClues();

    int width_;
    int height_;
    std::vector<int> kinds_;
    std::vector<int> rowSegment_;
    std::vector<int> columnSegment_;
    std::vector<std::vector<int>> segments_;
    std::vector<int> clues_;
    std::vector<std::vector<int>> clueNeighbours_;
    std::vector<int> openCells_;
    std::vector<std::vector<int>> cluesBeside_;
};

struct LumiskCount {
    // Solutions found, at most the limit asked for.
    int solutions = 0;
    // The cells holding a light in the first solution found, ascending.
    std::vector<int> lights;
    // Nodes the search visited.
    std::int64_t nodes = 0;
};

// Counts solutions by search with the level-1 deductions between branches, stopping at
// `limit`.
LumiskCount countSolutions(const LumiskGrid& grid, int limit = 2);

// A plain backtracking search that counts solutions up to two: open cells in reading
// order, each without a light or with one, checking only the rules (no light sees another,
// no number exceeded or out of reach, no cell left without a light that could reach it).
// Its node count measures the problem, not the grader. It gives up (solutions -1) past
// kPlainNodeCap nodes.
using LumiskPlainCount = toolkit::PlainCount;
using toolkit::kPlainNodeCap;
LumiskPlainCount plainSearch(const LumiskGrid& grid);

// The grader's deductions, by rule; the level of each is in ruleLevel.
enum class LumiskRule : std::uint8_t {
    kLightSeen,        // 1: a cell that a light sees holds no light
    kClueDone,         // 1: a numbered block with all its lights: its other neighbours are dark
    kClueNeedsAll,     // 1: a numbered block that needs every open neighbour lights them
    kOnlyCandidate,    // 1: an unlit cell that one cell alone can still light
    kWouldBlindCell,   // 2: a light here would leave another cell with nothing to light it
    kWouldStarveClue,  // 2: a light here would leave a numbered block short of neighbours
    kSegmentPair,      // 3: two unlit cells whose lights must fill two segments
    kClueClaim,        // 3: unlit cells that only a block's neighbours can light use up its
                       //    number: its other neighbours are dark
    kTrial,            // 4: one of two cells that alone can light a cell, refuted as its light
    kFreeTrial,        // 5: a light or a dark cell anywhere, refuted by level 1
    kNestedTrial,      // 5: an assumption refuted by level 1 with free trials inside
    kSearch,           // 5: nothing above settles the rest; the search does
};
int ruleLevel(LumiskRule rule);
// A short stable name of the rule, such as "lumisk.only-candidate".
const char* ruleName(LumiskRule rule);

// One deduction, as a hint shows it: the cells it reads (the light, block, cell or
// assumption it starts from) and the cells it settles.
struct LumiskDeduction {
    LumiskRule rule = LumiskRule::kLightSeen;
    std::vector<int> reasons;
    std::vector<int> lights;
    std::vector<int> darks;
};

// What is known of a board: per cell 0 unknown, 1 light, 2 dark (blocks are ignored).
inline constexpr std::int8_t kUnknownCell = 0;
inline constexpr std::int8_t kLightCell = 1;
inline constexpr std::int8_t kDarkCell = 2;

// The easiest deduction from `known` (one entry per cell), or nothing when the board is
// complete, contradicts itself, or nothing up to level 5 applies. A light seeing another
// light, or a number exceeded, counts as a contradiction.
std::optional<LumiskDeduction> nextDeduction(const LumiskGrid& grid,
                                             const std::vector<std::int8_t>& known);

// The grader run with the techniques of levels 1 to `maxTier`: the highest level it used,
// and whether that finished the problem. A finished run proves that the problem has
// exactly one solution, since every step is forced. With maxTier 5 the nested trials run,
// and where even they stall the search finishes (a level-5 step).
struct LumiskGrade {
    int level = 1;
    bool solved = false;
    bool contradiction = false;
    // When solved: the cells holding a light, ascending.
    std::vector<int> lights;
    // When the grader stalled below level 5: the cells it left unknown, ascending.
    std::vector<int> unknown;
    // Deductions made per level (index 1-5).
    int steps[6] = {0, 0, 0, 0, 0, 0};
    // The grader's effort: every deduction weighed by its level (kStepWeight), trials also
    // by the assumptions they tried, so that it rises with the reasoning a person does.
    double effort = 0;
};
inline constexpr double kStepWeight[6] = {0, 1, 2, 4, 8, 16};
LumiskGrade gradeWithin(const LumiskGrid& grid, int maxTier);

// The level of reasoning a problem with exactly one solution needs (1-5, see
// lumisk_solver_engine.cpp); 0 when the reasoning meets a contradiction (no solution).
// For a problem with several solutions the answer means nothing. Level 5 is told without
// the nested trials: a problem that levels 1-4 do not finish.
int gradeLevel(const LumiskGrid& grid);

// A problem of the requested size and level made from `seed`, with exactly one solution;
// nothing when the attempt budget ran out.
std::optional<LumiskGrid> generateGrid(int width, int height, int level, std::uint64_t seed);

}  // namespace lumisk::solver::lumisk_engine
