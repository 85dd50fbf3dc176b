// The Quibra solver's engine, shared by its solve and generate halves, their tests and
// benchmark: the numbered cells with every rectangle each number can take, an undoable
// search state, the complete search that counts solutions up to a limit, the grader that
// finds the level a problem needs, and the generator. Everything reads the strict rule:
// every rectangle holds exactly one number, equal to its cell count. Nothing here touches
// the game's rules object; quibra_solver.cpp turns results into moves for it.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "genres/toolkit/flood_fill.h"
#include "genres/toolkit/plain_count.h"

namespace lumisk::solver::quibra_engine {

// A rectangle of cells, corners inclusive, x0 <= x1 and y0 <= y1.
struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int area() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
    bool operator==(const Rect&) const = default;
};

// The fixed part of a problem: its clues (numbered cells) and their placements (every
// rectangle on the board that holds the clue, no other clue, and as many cells as the
// clue says).
class QuibraGrid {
public:
    // More placement-cell incidences than this are not built (see tooLarge()).
    static constexpr std::size_t kMaxIncidences = 20'000'000;

    // `numbers` holds width x height values in position order; positive ones are clues.
    QuibraGrid(int width, int height, const std::vector<int>& numbers);

    int width() const { return width_; }
    int height() const { return height_; }
    int size() const { return width_ * height_; }
    const toolkit::GridNeighbours& neighbours() const { return neighbours_; }
    // Whether the clue values add up to the number of cells: a solution needs it, and
    // without it no placement is built.
    bool sumMatches() const { return sumMatches_; }
    // Whether the placements would not fit in memory; such a grid holds none.
    bool tooLarge() const { return tooLarge_; }

    int clueCount() const { return static_cast<int>(clueCells_.size()); }
    int clueCell(int clue) const { return clueCells_[clue]; }
    int clueValue(int clue) const { return clueValues_[clue]; }
    // The clue on a cell, or -1.
    int clueAt(int cell) const { return clueAt_[cell]; }

    int placementCount() const { return static_cast<int>(rects_.size()); }
    const Rect& rect(int placement) const { return rects_[placement]; }
    int clueOf(int placement) const { return placementClue_[placement]; }
    // Cells in reading order; placements in increasing order.
    std::span<const int> cellsOf(int placement) const {
        return slice(placementCells_, placementCellStart_, placement);
    }
    std::span<const int> placementsAt(int cell) const {
        return slice(cellPlacements_, cellPlacementStart_, cell);
    }
    std::span<const int> placementsOf(int clue) const {
        return slice(cluePlacements_, cluePlacementStart_, clue);
    }

    // The question string: the cells' numbers separated by single spaces, 0 for no number.
    std::string questionText() const;

private:
    // Entries start[i] to start[i + 1] of `flat`.
    static std::span<const int> slice(const std::vector<int>& flat, const std::vector<int>& start,
                                      int i) {
        return {flat.data() + start[i], static_cast<std::size_t>(start[i + 1] - start[i])};
    }

    int width_;
    int height_;
    toolkit::GridNeighbours neighbours_;
    bool sumMatches_ = false;
    bool tooLarge_ = false;
    std::vector<int> numbers_;
    std::vector<int> clueCells_;
    std::vector<int> clueValues_;
    std::vector<int> clueAt_;
    std::vector<Rect> rects_;
    std::vector<int> placementClue_;
    // The lists of cellsOf, placementsAt and placementsOf, each kept flat with its start
    // offsets (one more than the lists), so that a grid takes a few allocations only.
    std::vector<int> placementCells_;
    std::vector<int> placementCellStart_;
    std::vector<int> cellPlacements_;
    std::vector<int> cellPlacementStart_;
    std::vector<int> cluePlacements_;
    std::vector<int> cluePlacementStart_;
};

// What is still possible: which placements remain, which cells are covered, which clues
// placed, with counts per open cell and clue. Every change is undoable to a mark.
class SearchState {
public:
    explicit SearchState(const QuibraGrid& grid);

    const QuibraGrid& grid() const { return *grid_; }
    bool alive(int placement) const { return alive_[placement] != 0; }
    bool covered(int cell) const { return covered_[cell] != 0; }
    // The placement chosen for a clue, or -1.
    int placedAt(int clue) const { return placed_[clue]; }
    int cellCount(int cell) const { return cellCount_[cell]; }
    int clueCount(int clue) const { return clueCount_[clue]; }
    int openClues() const { return openClues_; }
    // Some open clue or uncovered cell has no placement left.
    bool stuck() const { return zeros_ > 0; }
    // Every clue placed and every cell covered.
    bool solved() const { return openClues_ == 0 && zeros_ == 0; }
    // Every region of connected uncovered cells holds open clues adding up to its size.
    bool regionsAddUp() const;
    // The same for the regions beside a placement's rectangle, as they are or would be
    // once it is placed: the answer regionsAddUp() gives after placing it, when every
    // region added up before and placing it leaves no clue or cell without placements.
    bool regionsAddUpAround(int placement) const;
    // The same for several placements: regionsAddUp() after placing them all, when every
    // region added up before the first.
    bool regionsAddUpAround(std::span<const int> placements) const;

    // Whether placing an alive placement would leave an open clue or an uncovered cell
    // with no placement (stuck() after place()), found without changing the state.
    bool wouldStick(int placement) const;

    // How many times undoTo() took changes back: while it stays the same, placements only
    // go.
    std::uint64_t undos() const { return undos_; }
    std::size_t mark() const { return trail_.size(); }
    void undoTo(std::size_t mark);
    // Chooses an alive placement: covers its cells and rules out every placement that
    // shares a cell or the clue with it.
    void place(int placement);
    // Rules out one placement; nothing when it is already out.
    void kill(int placement);

private:
    enum class Step : std::uint8_t { kKill, kCover, kPlace };
    struct TrailEntry {
        Step step;
        int index;
    };
    void decrement(int placement);
    void increment(int placement);

    const QuibraGrid* grid_;
    std::vector<std::uint8_t> alive_;
    std::vector<std::uint8_t> covered_;
    std::vector<int> placed_;
    std::vector<int> cellCount_;
    std::vector<int> clueCount_;
    int openClues_ = 0;
    int zeros_ = 0;
    std::vector<TrailEntry> trail_;
    // Whether the region of uncovered cells around `start` (not reached yet) holds open
    // clues adding up to its size; the fill reaches its cells.
    bool regionAddsUp(int start) const;
    // Whether the uncovered cells beside a rectangle (which is, or is to be, covered) may
    // fall into more than one region without it: false when they lie in one row of open
    // cells round it, and so stay connected.
    bool splitsRegion(const Rect& r) const;

    // Work space of the region checks: the cells of the regions checked since the last
    // clear are reached.
    mutable toolkit::FloodFill fill_;
    struct RingCell {
        int x, y;
        bool corner;
    };
    mutable std::vector<RingCell> ring_;
    // Work space of wouldStick(): placements, cells and clues marked with the current
    // stamp, and the cells' and clues' placements it would rule out.
    mutable std::uint32_t probeStamp_ = 0;
    mutable std::vector<std::uint32_t> probeKilled_;
    mutable std::vector<std::uint32_t> probeCellStamp_;
    mutable std::vector<int> probeCellHits_;
    mutable std::vector<std::uint32_t> probeClueStamp_;
    mutable std::vector<int> probeClueHits_;
    // What wouldStick() keeps between calls while the state stays as it is (changes_
    // counts every change): for the clue `siblingClue_`, how many of its alive placements
    // cover each cell (cells marked with siblingStamp_), and the cells that no other
    // clue's placement reaches.
    std::uint64_t changes_ = 0;
    std::uint64_t undos_ = 0;
    void noteSiblings(int clue) const;
    mutable int siblingClue_ = -1;
    mutable std::uint64_t siblingChange_ = 0;
    mutable std::uint32_t siblingStamp_ = 0;
    mutable std::vector<std::uint32_t> siblingCellStamp_;
    mutable std::vector<int> siblingCellHits_;
    mutable std::vector<int> siblingOnly_;
};

// Up to `limit` solutions, each as the placement of every clue (clue order).
struct SearchResult {
    int solutions = 0;  // min(limit, the number of solutions)
    std::vector<std::vector<int>> found;
    // States the search visited.
    std::int64_t nodes = 0;
};
SearchResult countSolutions(const QuibraGrid& grid, int limit = 2);
// The same search from a state part of the way; the state is given back as it came.
SearchResult searchFrom(SearchState& state, int limit);

// A plain backtracking search that counts solutions up to two: the first free cell in
// reading order is the top-left corner of a rectangle, tried in every size that holds
// exactly one number equal to its area; no deductions. Its node count measures the
// problem, not the grader. It gives up (solutions -1) past kPlainNodeCap nodes.
using toolkit::kPlainNodeCap;
using toolkit::PlainCount;
PlainCount plainSearch(const QuibraGrid& grid);

// The grader's deductions, by rule; the level of each is in ruleLevel.
enum class QuibraRule : std::uint8_t {
    kOnePlacement,  // 1: a number with one rectangle left takes it
    kSharedCells,   // 1: cells that every rectangle of a number covers are its own
    kOnlyNumber,    // 2: a cell that only one number can reach is in its rectangle
    kLookAhead,     // 2: a rectangle that would leave a number or a cell with none is out
    kRegionCount,   // 3: a rectangle that would leave regions whose numbers do not add up
    kTrial,         // 4: a rectangle of a two-way choice, refuted by levels 1-3
    kFreeTrial,     // 5: any rectangle, refuted by levels 1-3
    kSearch,        // 5: what trials do not settle, the search does
};
int ruleLevel(QuibraRule rule);
// A short stable name of the rule, such as "quibra.only-number".
const char* ruleName(QuibraRule rule);

// One deduction, as a hint shows it: the cells it reads (numbered cells, or the cell and
// its number), the rectangles it places and those it rules out.
struct Deduction {
    QuibraRule rule = QuibraRule::kOnePlacement;
    std::vector<int> cells;
    std::vector<Rect> placed;
    std::vector<Rect> ruledOut;
};

// The easiest deduction once the rectangles `placed` are drawn and those `ruledOut` (by
// earlier deductions: the board has no mark for them) are known not to be used; nothing
// when the board is complete, a placed one is no rectangle of this problem or clashes with
// another, or the problem has no single solution from there.
std::optional<Deduction> nextDeduction(const QuibraGrid& grid, const std::vector<Rect>& placed,
                                       const std::vector<Rect>& ruledOut = {});

// The level (1-5) a problem with exactly one solution needs, from the levels described
// in quibra_solver.cpp. With `cap` below 5 the grader stops early and answers cap + 1 for
// anything harder than `cap`. 0 when the deductions meet a contradiction (no solution).
int gradeLevel(const QuibraGrid& grid, int cap = 5);
// The level with measures of how hard a problem is within its level: the number of
// deduction steps of that level, (when case analysis was needed) the fewest placements
// that one case-analysis step ruled out, the firings per level (index 1-5), and the
// grader's effort: every firing weighed by its level (kStepWeight), trials also by the
// assumptions they followed, the search by its nodes.
struct Grade {
    int level = 0;
    int topSteps = 0;
    int narrowest = INT_MAX;
    int steps[6] = {0, 0, 0, 0, 0, 0};
    double effort = 0;
};
inline constexpr double kStepWeight[6] = {0, 1, 2, 4, 8, 16};
Grade grade(const QuibraGrid& grid, int cap = 5);

// Boards with a longer side are not generated.
inline constexpr int kMaxGeneratedSide = 30;

// A width x height problem (the numbers of its cells) with exactly one solution at the
// given level; the same arguments always give the same problem. Nothing when none was
// found within the generator's budget, or the size is outside 1 to kMaxGeneratedSide.
std::optional<std::vector<int>> generateNumbers(int width, int height, int level,
                                                std::uint64_t seed);

}  // namespace lumisk::solver::quibra_engine
