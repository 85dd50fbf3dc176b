// The Quibra solver's engine: placements, the undoable search state, the complete search
// and the grader. The levels the grader assigns are described in quibra_solver.cpp.
#include "tools/solvers/quibra_solver_engine.h"

#include <algorithm>
#include <cassert>
#include <climits>

namespace lumisk::solver::quibra_engine {

// --- The grid ---

QuibraGrid::QuibraGrid(int width, int height, const std::vector<int>& numbers)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), numbers_(numbers) {
    numbers_.resize(static_cast<std::size_t>(size()), 0);
    clueAt_.assign(numbers_.size(), -1);
    std::int64_t sum = 0;
    for (int cell = 0; cell < size(); ++cell) {
        if (numbers_[cell] > 0) {
            clueAt_[cell] = clueCount();
            clueCells_.push_back(cell);
            clueValues_.push_back(numbers_[cell]);
            sum += numbers_[cell];
        }
    }
    sumMatches_ = sum == size();
    cellPlacements_.resize(numbers_.size());
    cluePlacements_.resize(clueCells_.size());

    // Clues in the rectangle [0, x) x [0, y): prefix[x + y * (width + 1)].
    const int stride = width_ + 1;
    std::vector<int> prefix(static_cast<std::size_t>(stride) * (height_ + 1), 0);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            prefix[(x + 1) + (y + 1) * stride] =
                prefix[x + (y + 1) * stride] + prefix[(x + 1) + y * stride] -
                prefix[x + y * stride] + (clueAt_[x + y * width_] >= 0 ? 1 : 0);
        }
    }
    auto cluesIn = [&](const Rect& r) {
        return prefix[(r.x1 + 1) + (r.y1 + 1) * stride] - prefix[r.x0 + (r.y1 + 1) * stride] -
               prefix[(r.x1 + 1) + r.y0 * stride] + prefix[r.x0 + r.y0 * stride];
    };
    // Every rectangle of a clue's size that holds the clue and no other.
    auto forEachPlacement = [&](int clue, auto&& visit) {
        const int n = clueValues_[clue];
        const int cx = clueCells_[clue] % width_;
        const int cy = clueCells_[clue] / width_;
        for (int w = 1; w <= std::min(n, width_); ++w) {
            if (n % w != 0 || n / w > height_) {
                continue;
            }
            const int h = n / w;
            for (int y0 = std::max(0, cy - h + 1); y0 <= std::min(cy, height_ - h); ++y0) {
                for (int x0 = std::max(0, cx - w + 1); x0 <= std::min(cx, width_ - w); ++x0) {
                    const Rect r{x0, y0, x0 + w - 1, y0 + h - 1};
                    if (cluesIn(r) == 1) {
                        visit(r);
                    }
                }
            }
        }
    };
    // Without the right sum there is no solution, and no placement is needed; with it the
    // clues are few enough for their placements to be counted quickly.
    if (!sumMatches_) {
        return;
    }
    std::size_t incidences = 0;
    for (int clue = 0; clue < clueCount() && !tooLarge_; ++clue) {
        forEachPlacement(clue, [&](const Rect& r) {
            incidences += static_cast<std::size_t>(r.area());
            tooLarge_ = tooLarge_ || incidences > kMaxIncidences;
        });
    }
    if (tooLarge_) {
        return;
    }
    for (int clue = 0; clue < clueCount(); ++clue) {
        forEachPlacement(clue, [&](const Rect& r) {
            const int p = placementCount();
            rects_.push_back(r);
            placementClue_.push_back(clue);
            cluePlacements_[clue].push_back(p);
            std::vector<int> cells;
            cells.reserve(static_cast<std::size_t>(r.area()));
            for (int y = r.y0; y <= r.y1; ++y) {
                for (int x = r.x0; x <= r.x1; ++x) {
                    cells.push_back(x + y * width_);
                    cellPlacements_[x + y * width_].push_back(p);
                }
            }
            placementCells_.push_back(std::move(cells));
        });
    }
}

std::string QuibraGrid::questionText() const {
    std::string text;
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += std::to_string(numbers_[i]);
    }
    return text;
}

// --- The search state ---

SearchState::SearchState(const QuibraGrid& grid)
    : grid_(&grid),
      alive_(static_cast<std::size_t>(grid.placementCount()), 1),
      covered_(static_cast<std::size_t>(grid.size()), 0),
      placed_(static_cast<std::size_t>(grid.clueCount()), -1),
      cellCount_(static_cast<std::size_t>(grid.size()), 0),
      clueCount_(static_cast<std::size_t>(grid.clueCount()), 0),
      openClues_(grid.clueCount()) {
    for (int cell = 0; cell < grid.size(); ++cell) {
        cellCount_[cell] = static_cast<int>(grid.placementsAt(cell).size());
        zeros_ += cellCount_[cell] == 0 ? 1 : 0;
    }
    for (int clue = 0; clue < grid.clueCount(); ++clue) {
        clueCount_[clue] = static_cast<int>(grid.placementsOf(clue).size());
        zeros_ += clueCount_[clue] == 0 ? 1 : 0;
    }
}

void SearchState::decrement(int placement) {
    for (int cell : grid_->cellsOf(placement)) {
        if (--cellCount_[cell] == 0 && !covered_[cell]) {
            ++zeros_;
        }
    }
    const int clue = grid_->clueOf(placement);
    if (--clueCount_[clue] == 0 && placed_[clue] < 0) {
        ++zeros_;
    }
}

void SearchState::increment(int placement) {
    for (int cell : grid_->cellsOf(placement)) {
        if (cellCount_[cell]++ == 0 && !covered_[cell]) {
            --zeros_;
        }
    }
    const int clue = grid_->clueOf(placement);
    if (clueCount_[clue]++ == 0 && placed_[clue] < 0) {
        --zeros_;
    }
}

void SearchState::kill(int placement) {
    if (!alive_[placement]) {
        return;
    }
    alive_[placement] = 0;
    decrement(placement);
    trail_.push_back({Step::kKill, placement});
}

void SearchState::place(int placement) {
    assert(alive_[placement]);
    const int clue = grid_->clueOf(placement);
    // Covered cells and placed clues leave the zero count alone, so mark them first; every
    // count concerned is positive here, as the placement itself is alive.
    for (int cell : grid_->cellsOf(placement)) {
        covered_[cell] = 1;
        trail_.push_back({Step::kCover, cell});
    }
    placed_[clue] = placement;
    --openClues_;
    trail_.push_back({Step::kPlace, clue});
    for (int cell : grid_->cellsOf(placement)) {
        for (int other : grid_->placementsAt(cell)) {
            kill(other);
        }
    }
    for (int other : grid_->placementsOf(clue)) {
        kill(other);
    }
}

void SearchState::undoTo(std::size_t mark) {
    while (trail_.size() > mark) {
        const TrailEntry e = trail_.back();
        trail_.pop_back();
        switch (e.step) {
            case Step::kKill:
                alive_[e.index] = 1;
                increment(e.index);
                break;
            case Step::kCover:
                covered_[e.index] = 0;
                zeros_ += cellCount_[e.index] == 0 ? 1 : 0;
                break;
            case Step::kPlace:
                placed_[e.index] = -1;
                ++openClues_;
                zeros_ += clueCount_[e.index] == 0 ? 1 : 0;
                break;
        }
    }
}

bool SearchState::regionsAddUp() const {
    const QuibraGrid& g = *grid_;
    const int w = g.width();
    std::vector<char>& seen = seen_;
    std::vector<int>& queue = queue_;
    seen.assign(static_cast<std::size_t>(g.size()), 0);
    for (int start = 0; start < g.size(); ++start) {
        if (covered_[start] || seen[start]) {
            continue;
        }
        std::int64_t cells = 0;
        std::int64_t clues = 0;
        queue.clear();
        queue.push_back(start);
        seen[start] = 1;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const int c = queue[i];
            ++cells;
            const int clue = g.clueAt(c);
            if (clue >= 0 && placed_[clue] < 0) {
                clues += g.clueValue(clue);
            }
            const int x = c % w;
            const int neighbours[4] = {x > 0 ? c - 1 : -1, x + 1 < w ? c + 1 : -1,
                                       c >= w ? c - w : -1, c + w < g.size() ? c + w : -1};
            for (int n : neighbours) {
                if (n >= 0 && !covered_[n] && !seen[n]) {
                    seen[n] = 1;
                    queue.push_back(n);
                }
            }
        }
        if (cells != clues) {
            return false;
        }
    }
    return true;
}

// --- The complete search ---

namespace {

// The open clue or uncovered cell with the fewest placements left, and those placements.
std::vector<int> fewestOptions(const SearchState& s) {
    const QuibraGrid& g = s.grid();
    int best = INT_MAX;
    const std::vector<int>* options = nullptr;
    for (int clue = 0; clue < g.clueCount() && best > 1; ++clue) {
        if (s.placedAt(clue) < 0 && s.clueCount(clue) < best) {
            best = s.clueCount(clue);
            options = &g.placementsOf(clue);
        }
    }
    for (int cell = 0; cell < g.size() && best > 1; ++cell) {
        if (!s.covered(cell) && s.cellCount(cell) < best) {
            best = s.cellCount(cell);
            options = &g.placementsAt(cell);
        }
    }
    std::vector<int> alive;
    if (options != nullptr) {
        for (int p : *options) {
            if (s.alive(p)) {
                alive.push_back(p);
            }
        }
    }
    return alive;
}

}  // namespace

SearchResult countSolutions(const QuibraGrid& grid, int limit) {
    SearchResult result;
    if (grid.tooLarge() || !grid.sumMatches() || limit <= 0) {
        return result;
    }
    SearchState s(grid);
    struct Frame {
        std::vector<int> options;
        std::size_t next = 0;
        std::size_t mark = 0;
    };
    std::vector<Frame> stack;
    // Visits the current state: records a solution, or opens a frame of choices.
    auto visit = [&] {
        if (s.stuck() || !s.regionsAddUp()) {
            return;
        }
        if (s.solved()) {
            std::vector<int> solution(static_cast<std::size_t>(grid.clueCount()));
            for (int clue = 0; clue < grid.clueCount(); ++clue) {
                solution[clue] = s.placedAt(clue);
            }
            result.found.push_back(std::move(solution));
            ++result.solutions;
            return;
        }
        stack.push_back({fewestOptions(s), 0, s.mark()});
    };
    visit();
    while (!stack.empty() && result.solutions < limit) {
        Frame& top = stack.back();
        s.undoTo(top.mark);
        if (top.next == top.options.size()) {
            stack.pop_back();
            continue;
        }
        s.place(top.options[top.next++]);
        visit();
    }
    return result;
}

// --- The grader ---

namespace {

constexpr int kContradiction = -1;

bool covers(const QuibraGrid& g, int placement, int cell) {
    const Rect& r = g.rect(placement);
    const int x = cell % g.width();
    const int y = cell / g.width();
    return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1;
}

class Deducer {
public:
    explicit Deducer(SearchState& s) : s_(s), g_(s.grid()), shared_(g_.size(), 0) {}

    // How many placements the last case analysis step ruled out.
    int lastRefuted() const { return lastRefuted_; }

    // Applies the rules of the lowest level (up to maxLevel, at most 4) that makes
    // progress; returns that level, 0 when none does, kContradiction when the state is
    // impossible.
    int step(int maxLevel) {
        if (s_.stuck()) {
            return kContradiction;
        }
        // Every rule of a level runs, even when an earlier one made progress.
        const bool forced = forcedClues();
        bool progress = sharedCells() || forced;
        if (progress || maxLevel < 2) {
            return s_.stuck() ? kContradiction : (progress ? 1 : 0);
        }
        const bool only = onlyClueForCell();
        progress = lookAhead() || only;
        if (progress || maxLevel < 3) {
            return s_.stuck() ? kContradiction : (progress ? 2 : 0);
        }
        if (!s_.regionsAddUp()) {
            return kContradiction;
        }
        if (regionCount()) {
            return s_.stuck() ? kContradiction : 3;
        }
        if (maxLevel < 4) {
            return 0;
        }
        if (caseAnalysis()) {
            return s_.stuck() ? kContradiction : 4;
        }
        return 0;
    }

private:
    // Level 1: a clue with one placement left takes it.
    bool forcedClues() {
        bool progress = false;
        for (int clue = 0; clue < g_.clueCount(); ++clue) {
            if (s_.placedAt(clue) >= 0 || s_.clueCount(clue) != 1) {
                continue;
            }
            for (int p : g_.placementsOf(clue)) {
                if (s_.alive(p)) {
                    s_.place(p);
                    progress = true;
                    break;
                }
            }
        }
        return progress;
    }

    // Level 1: the cells that every placement of a clue covers belong to it; the other
    // clues' placements over them go.
    bool sharedCells() {
        bool progress = false;
        std::vector<int> touched;
        for (int clue = 0; clue < g_.clueCount(); ++clue) {
            const int count = s_.clueCount(clue);
            if (s_.placedAt(clue) >= 0 || count == 0) {
                continue;
            }
            touched.clear();
            for (int p : g_.placementsOf(clue)) {
                if (!s_.alive(p)) {
                    continue;
                }
                for (int cell : g_.cellsOf(p)) {
                    if (shared_[cell]++ == 0) {
                        touched.push_back(cell);
                    }
                }
            }
            for (int cell : touched) {
                if (shared_[cell] == count) {
                    for (int other : g_.placementsAt(cell)) {
                        if (s_.alive(other) && g_.clueOf(other) != clue) {
                            s_.kill(other);
                            progress = true;
                        }
                    }
                }
                shared_[cell] = 0;
            }
        }
        return progress;
    }

    // Level 2: a cell that only one clue can still reach must be in that clue's rectangle.
    bool onlyClueForCell() {
        bool progress = false;
        for (int cell = 0; cell < g_.size(); ++cell) {
            if (s_.covered(cell)) {
                continue;
            }
            int clue = -1;
            bool single = true;
            for (int p : g_.placementsAt(cell)) {
                if (!s_.alive(p)) {
                    continue;
                }
                if (clue < 0) {
                    clue = g_.clueOf(p);
                } else if (g_.clueOf(p) != clue) {
                    single = false;
                    break;
                }
            }
            if (!single || clue < 0) {
                continue;
            }
            for (int p : g_.placementsOf(clue)) {
                if (s_.alive(p) && !covers(g_, p, cell)) {
                    s_.kill(p);
                    progress = true;
                }
            }
        }
        return progress;
    }

    // The alive placements that fail `test` once placed, ruled out together; every one of
    // them fails in the state before any of them goes, so the order does not matter.
    template <class Test>
    bool killFailing(Test&& test) {
        std::vector<int> failing;
        for (int p = 0; p < g_.placementCount(); ++p) {
            if (!s_.alive(p)) {
                continue;
            }
            const std::size_t m = s_.mark();
            s_.place(p);
            const bool fails = test();
            s_.undoTo(m);
            if (fails) {
                failing.push_back(p);
            }
        }
        for (int p : failing) {
            s_.kill(p);
        }
        return !failing.empty();
    }

    // Level 2: a placement that would leave another clue or a cell with no placement.
    bool lookAhead() {
        return killFailing([&] { return s_.stuck(); });
    }

    // Level 3: a placement that would cut the open cells into regions whose clues do not
    // add up to their sizes.
    bool regionCount() {
        return killFailing([&] { return s_.stuck() || !s_.regionsAddUp(); });
    }

    // Level 4: assume one placement, propagate with the rules of levels 1-3 that need no
    // assumption of their own (a look-ahead inside an assumption would be a second level of
    // cases); a contradiction rules the placement out. Every alive placement is tried in
    // the same state, and all those refuted go together.
    bool caseAnalysis() {
        std::vector<int> refuted;
        for (int p = 0; p < g_.placementCount(); ++p) {
            if (!s_.alive(p)) {
                continue;
            }
            const std::size_t m = s_.mark();
            s_.place(p);
            const bool contradiction = propagatesToContradiction();
            s_.undoTo(m);
            if (contradiction) {
                refuted.push_back(p);
            }
        }
        for (int p : refuted) {
            s_.kill(p);
        }
        lastRefuted_ = static_cast<int>(refuted.size());
        return !refuted.empty();
    }

    // Applies the rules that need no assumption of their own (levels 1 and 2 without the
    // look-ahead) until nothing changes; true when the state turns out impossible: a clue
    // or cell without placements, or a region whose clues do not add up.
    bool propagatesToContradiction() {
        while (true) {
            if (s_.stuck() || !s_.regionsAddUp()) {
                return true;
            }
            const bool forced = forcedClues();
            const bool shared = sharedCells();
            if (!(onlyClueForCell() || forced || shared)) {
                return s_.stuck();
            }
        }
    }

    SearchState& s_;
    const QuibraGrid& g_;
    std::vector<int> shared_;
    int lastRefuted_ = 0;
};

}  // namespace

Grade grade(const QuibraGrid& grid, int cap) {
    if (grid.tooLarge()) {
        return {};
    }
    cap = std::clamp(cap, 1, 5);
    SearchState s(grid);
    Deducer deducer(s);
    Grade result;
    result.level = 1;
    while (!s.solved()) {
        const int r = deducer.step(std::min(cap, 4));
        if (r == kContradiction) {
            return {};
        }
        if (r == 0) {
            result.level = std::min(cap + 1, 5);
            return result;
        }
        if (r > result.level) {
            result.level = r;
            result.topSteps = 0;
        }
        result.topSteps += r == result.level ? 1 : 0;
        if (r == 4) {
            result.narrowest = std::min(result.narrowest, deducer.lastRefuted());
        }
    }
    return result;
}

int gradeLevel(const QuibraGrid& grid, int cap) {
    return grade(grid, cap).level;
}

}  // namespace lumisk::solver::quibra_engine
