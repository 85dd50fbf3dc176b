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

private:
    int width_;
    int height_;
    std::vector<int> kinds_;
    std::vector<int> rowSegment_;
    std::vector<int> columnSegment_;
    std::vector<std::vector<int>> segments_;
    std::vector<int> clues_;
    std::vector<std::vector<int>> clueNeighbours_;
    std::vector<int> openCells_;
};

struct LumiskCount {
    // Solutions found, at most the limit asked for.
    int solutions = 0;
    // The cells holding a light in the first solution found, ascending.
    std::vector<int> lights;
};

// Counts solutions by search, stopping at `limit`.
LumiskCount countSolutions(const LumiskGrid& grid, int limit = 2);

// The grader run with the techniques of levels 1 to `maxTier` (at most 4): the highest
// level it used, and whether that finished the problem. A finished run proves that the
// problem has exactly one solution, since every step is forced.
struct LumiskGrade {
    int level = 1;
    bool solved = false;
    bool contradiction = false;
    // When solved: the cells holding a light, ascending.
    std::vector<int> lights;
};
LumiskGrade gradeWithin(const LumiskGrid& grid, int maxTier);

// The level of reasoning a problem with exactly one solution needs (1-5, see
// lumisk_solver_engine.cpp); 0 when the reasoning meets a contradiction (no solution).
// For a problem with several solutions the answer means nothing.
int gradeLevel(const LumiskGrid& grid);

// A problem of the requested size and level made from `seed`, with exactly one solution;
// nothing when the attempt budget ran out.
std::optional<LumiskGrid> generateGrid(int width, int height, int level, std::uint64_t seed);

}  // namespace lumisk::solver::lumisk_engine
