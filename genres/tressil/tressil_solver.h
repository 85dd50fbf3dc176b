// The Tressil solver's engine, shared by its solve and generate halves, their tests and
// benchmark: the board as cells with numbers and the grid's edges, a search that counts
// single loops up to a limit, the grader that finds the level a problem needs, and the
// generator. Nothing here touches the game's rules object; tressil_solver.cpp turns its
// results into moves for it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumisk::solver::tressil_engine {

// The number of a cell without one.
inline constexpr int kNoClue = -1;

// The fixed part of a problem: the size, the numbers, and the grid's incidences. Edges are
// numbered horizontal first (x + y * width for 0 <= y <= height), then vertical
// (offset + x + y * (width + 1) for 0 <= y < height); grid points x + y * (width + 1).
class TressilGrid {
public:
    // `clues` holds width x height entries, kNoClue or 0-4, in cell position order.
    TressilGrid(int width, int height, std::vector<int> clues);

    int width() const { return width_; }
    int height() const { return height_; }
    int cellCount() const { return width_ * height_; }
    int pointCount() const { return (width_ + 1) * (height_ + 1); }
    int edgeCount() const { return horizontalCount_ + (width_ + 1) * height_; }
    int clue(int cell) const { return clues_[cell]; }
    const std::vector<int>& clues() const { return clues_; }

    int horizontalEdge(int x, int y) const { return x + y * width_; }
    int verticalEdge(int x, int y) const { return horizontalCount_ + x + y * (width_ + 1); }
    bool isHorizontal(int edge) const { return edge < horizontalCount_; }
    // The two grid points of an edge (left or top one first).
    const std::array<int, 2>& edgePoints(int edge) const { return edgePoints_[edge]; }
    // The cells on the two sides of an edge (above or left first); -1 outside the board.
    const std::array<int, 2>& edgeCells(int edge) const { return edgeCells_[edge]; }
    // The edges meeting at a grid point: up, left, down, right; -1 where there is none.
    const std::array<int, 4>& pointEdges(int point) const { return pointEdges_[point]; }
    // The sides of a cell: top, left, bottom, right.
    const std::array<int, 4>& cellEdges(int cell) const { return cellEdges_[cell]; }
    // The edge joining two grid points; -1 when they are not neighbours.
    int edgeBetween(int a, int b) const;
    // The game's edge position of an edge (2 x point + direction).
    int boardPosition(int edge) const;

    // The question string: "0"-"4" numbered cells, "9" cells without a number.
    std::string questionText() const;

private:
    int width_;
    int height_;
    int horizontalCount_;
    std::vector<int> clues_;
    std::vector<std::array<int, 2>> edgePoints_;
    std::vector<std::array<int, 2>> edgeCells_;
    std::vector<std::array<int, 4>> pointEdges_;
    std::vector<std::array<int, 4>> cellEdges_;
};

struct TressilCount {
    // Solutions found, at most the limit asked for.
    int solutions = 0;
    // The line edges of the first solution found, ascending.
    std::vector<int> lines;
    // Search nodes visited: the root and every branch taken.
    long nodes = 0;
};

// Counts single closed loops that satisfy every number, stopping at `limit`: a search that
// reasons with levels 1-3 at every node (the proof of uniqueness). The answer without any
// line is never counted, even where the rules accept it.
TressilCount countSolutions(const TressilGrid& grid, int limit = 2);

// The same count by a plain complete search (tressil_solver_search.cpp): only the rules of
// single numbers and grid points and the ban on closing a loop early. Its node count is
// the measure of search effort that the levels are held against.
TressilCount plainSearch(const TressilGrid& grid, int limit = 2);

// The deductions the grader names; tressil_solver.cpp gives the level of each.
enum class TressilRule {
    kNumber = 1,     // a number's open sides are all lines or all crosses
    kPoint,          // a grid point with two lines, a dead end, a path that must go on
    kLoopClosed,     // the loop is closed: every other edge is crossed
    kCornerPattern,  // a number with the grid points at its corners
    kPairPattern,    // two 3s side by side or corner to corner, a 3 with a 1 at its corner
    kEarlyLoop,      // an edge that would close a loop too early
    kConnected,      // a part of the board the loop can no longer reach
    kInsideOutside,  // cells known to lie on the same or on opposite sides of the loop
    kSideCount,      // a number counting its neighbours on the other side
    kTrial,          // assume an edge, reason with levels 1-3, meet a contradiction
    kGuess,          // an edge taken from the proved solution where no trial decides
};

// One deduction: its level and rule, the cells and edges it reads, and the edges it
// decides (edge, true for a line).
struct TressilStep {
    int level = 0;
    TressilRule rule = TressilRule::kNumber;
    std::vector<int> cells;
    std::vector<int> edges;
    std::vector<std::pair<int, bool>> moves;
};

// The grader run with the techniques of levels 1 to `maxLevel`: the highest level it used,
// and whether that finished the problem. A finished run within level 4 proves that the
// problem has exactly one solution, since every step is forced. `effort` rises with the
// work: every decided edge weighs by its level (1, 3, 9, 27, 81), and every trial adds
// an eighth of the edges it assumed and followed.
struct TressilGrade {
    int level = 1;
    bool solved = false;
    bool contradiction = false;
    // When solved: the line edges, ascending.
    std::vector<int> lines;
    long effort = 0;
};

namespace detail {
struct Tables;
}

// The grader for one board layout, reusable for every subset of its numbers (the
// generator grades many of them).
class TressilGrader {
public:
    // `full` holds every number any graded board will have.
    explicit TressilGrader(const TressilGrid& full);
    ~TressilGrader();
    TressilGrader(const TressilGrader&) = delete;
    TressilGrader& operator=(const TressilGrader&) = delete;

    // `grid` has the layout's size and a subset of its numbers. With `solution` (the line
    // edges of the only solution) and maxLevel 5, level 5 takes an edge from it where
    // levels 1-4 stop, and the run always finishes.
    TressilGrade grade(const TressilGrid& grid, int maxLevel,
                       const std::vector<int>* solution = nullptr) const;
    // countSolutions on `grid`.
    TressilCount count(const TressilGrid& grid, int limit) const;
    // Whether `grid` is a problem of at most `level`: levels 1 to min(level, 4) finish it,
    // or, at level 5, it has exactly one solution. The same answer as grading and counting
    // one after another, with the reasoning of levels 1-3 done once for all of them.
    bool withinLevel(const TressilGrid& grid, int level) const;
    // The easiest deduction (levels 1-4) on a board whose edges are partly decided
    // (`edges`: -1 open, 0 cross, 1 line, per edge); nothing when none applies or the
    // board already breaks a rule.
    std::optional<TressilStep> nextStep(const TressilGrid& grid, const std::vector<int>& edges,
                                        int maxLevel = 4) const;

private:
    std::unique_ptr<detail::Tables> tables_;
};

TressilGrade gradeWithin(const TressilGrid& grid, int maxLevel);

// The level (1-5) and effort of a problem with exactly one solution, whose lines are
// `solution`; level 0 when the reasoning meets a contradiction.
TressilGrade gradeFully(const TressilGrid& grid, const std::vector<int>& solution);

// The level (1-5) of reasoning a problem with exactly one solution needs; 0 when the
// reasoning meets a contradiction (no solution). For a problem with several solutions the
// answer means nothing.
int gradeLevel(const TressilGrid& grid);

// A random single loop on a width x height board, as the set of cells inside it (one flag
// per cell): the region is connected, has no holes, and no two of its cells touch only at
// a corner, so its outline is one loop.
std::vector<bool> randomRegion(int width, int height, std::uint64_t seed);

// A problem of the requested size and level made from `seed`, with exactly one solution
// and numbers placed symmetrically under a half turn; nothing when the attempt budget ran
// out or the request cannot be met.
std::optional<TressilGrid> generateGrid(int width, int height, int level, std::uint64_t seed);

}  // namespace lumisk::solver::tressil_engine
