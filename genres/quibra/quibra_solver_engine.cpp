// The Quibra solver's engine: placements, the undoable search state, the complete search
// and the grader. The levels the grader assigns are described in quibra_solver.cpp.
#include "genres/quibra/quibra_solver_engine.h"

#include <algorithm>
#include <cassert>
#include <climits>

namespace lumisk::solver::quibra_engine {

// --- The grid ---

QuibraGrid::QuibraGrid(int width, int height, const std::vector<int>& numbers)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      neighbours_(width_, height_),
      numbers_(numbers) {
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
    placementCellStart_.assign(1, 0);
    cellPlacementStart_.assign(numbers_.size() + 1, 0);
    cluePlacementStart_.assign(clueCells_.size() + 1, 0);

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
    // The rectangles are listed once; the cells only when they all fit.
    std::size_t incidences = 0;
    for (int clue = 0; clue < clueCount() && !tooLarge_; ++clue) {
        forEachPlacement(clue, [&](const Rect& r) {
            incidences += static_cast<std::size_t>(r.area());
            tooLarge_ = tooLarge_ || incidences > kMaxIncidences;
            if (!tooLarge_) {
                rects_.push_back(r);
                placementClue_.push_back(clue);
            }
        });
        cluePlacementStart_[clue + 1] = placementCount();
    }
    if (tooLarge_) {
        rects_ = {};
        placementClue_ = {};
        cluePlacementStart_.assign(clueCells_.size() + 1, 0);
        return;
    }
    placementCells_.reserve(incidences);
    placementCellStart_.reserve(rects_.size() + 1);
    for (const Rect& r : rects_) {
        for (int y = r.y0; y <= r.y1; ++y) {
            for (int x = r.x0; x <= r.x1; ++x) {
                placementCells_.push_back(x + y * width_);
                ++cellPlacementStart_[x + y * width_ + 1];
            }
        }
        placementCellStart_.push_back(static_cast<int>(placementCells_.size()));
    }
    // Placements are made clue by clue, so a clue's placements are one run of numbers.
    cluePlacements_.resize(rects_.size());
    for (int p = 0; p < placementCount(); ++p) {
        cluePlacements_[p] = p;
    }
    for (int cell = 0; cell < size(); ++cell) {
        cellPlacementStart_[cell + 1] += cellPlacementStart_[cell];
    }
    cellPlacements_.resize(placementCells_.size());
    std::vector<int> next(cellPlacementStart_.begin(), cellPlacementStart_.end() - 1);
    for (int p = 0; p < placementCount(); ++p) {
        for (int cell : cellsOf(p)) {
            cellPlacements_[next[cell]++] = p;
        }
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
      openClues_(grid.clueCount()),
      fill_(grid.size()),
      probeKilled_(static_cast<std::size_t>(grid.placementCount()), 0),
      probeCellStamp_(static_cast<std::size_t>(grid.size()), 0),
      probeCellHits_(static_cast<std::size_t>(grid.size()), 0),
      probeClueStamp_(static_cast<std::size_t>(grid.clueCount()), 0),
      probeClueHits_(static_cast<std::size_t>(grid.clueCount()), 0),
      siblingCellStamp_(static_cast<std::size_t>(grid.size()), 0),
      siblingCellHits_(static_cast<std::size_t>(grid.size()), 0) {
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
    ++changes_;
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
    ++changes_;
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

void SearchState::noteSiblings(int clue) const {
    siblingClue_ = clue;
    siblingChange_ = changes_;
    if (++siblingStamp_ == 0) {
        std::fill(siblingCellStamp_.begin(), siblingCellStamp_.end(), 0);
        siblingStamp_ = 1;
    }
    const std::uint32_t stamp = siblingStamp_;
    siblingOnly_.clear();
    for (int p : grid_->placementsOf(clue)) {
        if (!alive_[p]) {
            continue;
        }
        for (int cell : grid_->cellsOf(p)) {
            if (siblingCellStamp_[cell] != stamp) {
                siblingCellStamp_[cell] = stamp;
                siblingCellHits_[cell] = 0;
            }
            if (++siblingCellHits_[cell] == cellCount_[cell]) {
                siblingOnly_.push_back(cell);
            }
        }
    }
}

bool SearchState::wouldStick(int placement) const {
    if (zeros_ > 0) {
        return true;  // placing covers no cell and places no clue that has none left
    }
    const QuibraGrid& g = *grid_;
    const int clue = g.clueOf(placement);
    // Placing rules out every other placement of the clue, the same for each of them: how
    // many of each cell's placements that takes is kept until the state changes.
    if (siblingClue_ != clue || siblingChange_ != changes_) {
        noteSiblings(clue);
    }
    const Rect& r = g.rect(placement);
    for (int cell : siblingOnly_) {
        const int x = cell % g.width();
        const int y = cell / g.width();
        if (x < r.x0 || x > r.x1 || y < r.y0 || y > r.y1) {
            return true;  // a cell that only the clue reaches, left outside
        }
    }
    if (++probeStamp_ == 0) {
        std::fill(probeKilled_.begin(), probeKilled_.end(), 0);
        std::fill(probeCellStamp_.begin(), probeCellStamp_.end(), 0);
        std::fill(probeClueStamp_.begin(), probeClueStamp_.end(), 0);
        probeStamp_ = 1;
    }
    const std::uint32_t stamp = probeStamp_;
    // The rectangle's cells end covered: their counts never matter.
    for (int cell : g.cellsOf(placement)) {
        probeCellStamp_[cell] = stamp;
        probeCellHits_[cell] = INT_MIN / 2;
    }
    // Rules out `other` of another clue as place() would, on top of the clue's own
    // placements; true when that leaves a cell outside the rectangle or another clue with
    // none. Alive placements cover no covered cell.
    auto ruleOut = [&](int other) {
        if (!alive_[other] || probeKilled_[other] == stamp) {
            return false;
        }
        probeKilled_[other] = stamp;
        for (int cell : g.cellsOf(other)) {
            if (probeCellStamp_[cell] != stamp) {
                probeCellStamp_[cell] = stamp;
                probeCellHits_[cell] =
                    siblingCellStamp_[cell] == siblingStamp_ ? siblingCellHits_[cell] : 0;
            }
            if (++probeCellHits_[cell] == cellCount_[cell]) {
                return true;
            }
        }
        const int c = g.clueOf(other);
        if (probeClueStamp_[c] != stamp) {
            probeClueStamp_[c] = stamp;
            probeClueHits_[c] = 0;
        }
        return ++probeClueHits_[c] == clueCount_[c];
    };
    for (int cell : g.cellsOf(placement)) {
        for (int other : g.placementsAt(cell)) {
            if (g.clueOf(other) != clue && ruleOut(other)) {
                return true;
            }
        }
    }
    return false;
}

void SearchState::undoTo(std::size_t mark) {
    changes_ += trail_.size() > mark ? 1 : 0;
    undos_ += trail_.size() > mark ? 1 : 0;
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

bool SearchState::regionAddsUp(int start) const {
    const QuibraGrid& g = *grid_;
    const auto region =
        fill_.spread(g.neighbours(), start, [&](int n) { return covered_[n] == 0; });
    std::int64_t clues = 0;
    for (const int c : region) {
        const int clue = g.clueAt(c);
        if (clue >= 0 && placed_[clue] < 0) {
            clues += g.clueValue(clue);
        }
    }
    return static_cast<std::int64_t>(region.size()) == clues;
}

bool SearchState::regionsAddUp() const {
    fill_.clear();
    for (int start = 0; start < grid_->size(); ++start) {
        if (!covered_[start] && !fill_.reached(start) && !regionAddsUp(start)) {
            return false;
        }
    }
    return true;
}

bool SearchState::splitsRegion(const Rect& r) const {
    const QuibraGrid& g = *grid_;
    // The ring of cells around the rectangle, corners included, clockwise from the
    // top-left corner; each step is to a side neighbour, so open cells in a row of the
    // ring are connected without the rectangle.
    std::vector<RingCell>& ring = ring_;
    ring.clear();
    for (int x = r.x0 - 1; x <= r.x1 + 1; ++x) {
        ring.push_back({x, r.y0 - 1, x < r.x0 || x > r.x1});
    }
    for (int y = r.y0; y <= r.y1; ++y) {
        ring.push_back({r.x1 + 1, y, false});
    }
    for (int x = r.x1 + 1; x >= r.x0 - 1; --x) {
        ring.push_back({x, r.y1 + 1, x < r.x0 || x > r.x1});
    }
    for (int y = r.y1; y >= r.y0; --y) {
        ring.push_back({r.x0 - 1, y, false});
    }
    auto open = [&](const RingCell& c) {
        return c.x >= 0 && c.y >= 0 && c.x < g.width() && c.y < g.height() &&
               !covered_[c.x + c.y * g.width()];
    };
    const std::size_t n = ring.size();
    std::size_t start = 0;
    while (start < n && open(ring[start])) {
        ++start;
    }
    if (start == n) {
        return false;  // the whole ring is open
    }
    // Runs of open cells holding a side neighbour, walking once round from a closed cell.
    int runs = 0;
    bool inRun = false;
    bool runCounted = false;
    for (std::size_t i = 1; i <= n; ++i) {
        const RingCell& c = ring[(start + i) % n];
        if (!open(c)) {
            inRun = false;
            continue;
        }
        if (!inRun) {
            inRun = true;
            runCounted = false;
        }
        if (!c.corner && !runCounted) {
            runCounted = true;
            if (++runs > 1) {
                return true;
            }
        }
    }
    return false;
}

bool SearchState::regionsAddUpAround(int placement) const {
    // Without a split, the rectangle's region loses its cells and its number, equal to
    // their count, and still adds up; the other regions stay as they were.
    if (splitsRegion(grid_->rect(placement))) {
        return regionsAddUpAround(std::span<const int>(&placement, 1));
    }
    return true;
}

bool SearchState::regionsAddUpAround(std::span<const int> placements) const {
    const QuibraGrid& g = *grid_;
    fill_.clear();
    // The placements' cells count as covered (whether or not they are placed yet): the
    // region checks below never step into the rectangles.
    for (int p : placements) {
        for (int c : g.cellsOf(p)) {
            fill_.block(c);
        }
    }
    auto check = [&](int x, int y) {
        const int c = x + y * g.width();
        return covered_[c] || fill_.reached(c) || regionAddsUp(c);
    };
    for (int p : placements) {
        const Rect& r = g.rect(p);
        for (int x = r.x0; x <= r.x1; ++x) {
            if ((r.y0 > 0 && !check(x, r.y0 - 1)) ||
                (r.y1 + 1 < g.height() && !check(x, r.y1 + 1))) {
                return false;
            }
        }
        for (int y = r.y0; y <= r.y1; ++y) {
            if ((r.x0 > 0 && !check(r.x0 - 1, y)) ||
                (r.x1 + 1 < g.width() && !check(r.x1 + 1, y))) {
                return false;
            }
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
    std::span<const int> options;
    for (int clue = 0; clue < g.clueCount() && best > 1; ++clue) {
        if (s.placedAt(clue) < 0 && s.clueCount(clue) < best) {
            best = s.clueCount(clue);
            options = g.placementsOf(clue);
        }
    }
    for (int cell = 0; cell < g.size() && best > 1; ++cell) {
        if (!s.covered(cell) && s.cellCount(cell) < best) {
            best = s.cellCount(cell);
            options = g.placementsAt(cell);
        }
    }
    std::vector<int> alive;
    for (int p : options) {
        if (s.alive(p)) {
            alive.push_back(p);
        }
    }
    return alive;
}

}  // namespace

SearchResult searchFrom(SearchState& s, int limit) {
    SearchResult result;
    const QuibraGrid& grid = s.grid();
    const std::size_t start = s.mark();
    struct Frame {
        std::vector<int> options;
        std::size_t next = 0;
        std::size_t mark = 0;
    };
    std::vector<Frame> stack;
    // Visits the current state, reached by `placed` (-1 at the start): records a solution,
    // or opens a frame of choices. Below the start, the regions added up before `placed`,
    // so only those beside it can fail.
    auto visit = [&](int placed) {
        ++result.nodes;
        if (s.stuck() || !(placed < 0 ? s.regionsAddUp() : s.regionsAddUpAround(placed))) {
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
    visit(-1);
    while (!stack.empty() && result.solutions < limit) {
        Frame& top = stack.back();
        s.undoTo(top.mark);
        if (top.next == top.options.size()) {
            stack.pop_back();
            continue;
        }
        const int placed = top.options[top.next++];
        s.place(placed);
        visit(placed);
    }
    s.undoTo(start);
    return result;
}

SearchResult countSolutions(const QuibraGrid& grid, int limit) {
    if (grid.tooLarge() || !grid.sumMatches() || limit <= 0) {
        return {};
    }
    SearchState s(grid);
    return searchFrom(s, limit);
}

PlainCount plainSearch(const QuibraGrid& grid) {
    PlainCount result;
    const int w = grid.width();
    const int h = grid.height();
    if (!grid.sumMatches()) {
        result.nodes = 1;
        return result;
    }
    // Clue counts and values in [0, x) x [0, y): at [x + y * (w + 1)].
    const int stride = w + 1;
    std::vector<std::int64_t> count(static_cast<std::size_t>(stride) * (h + 1), 0);
    std::vector<std::int64_t> value(count.size(), 0);
    int largest = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int clue = grid.clueAt(x + y * w);
            const int at = (x + 1) + (y + 1) * stride;
            count[at] =
                count[at - 1] + count[at - stride] - count[at - stride - 1] + (clue >= 0 ? 1 : 0);
            value[at] = value[at - 1] + value[at - stride] - value[at - stride - 1] +
                        (clue >= 0 ? grid.clueValue(clue) : 0);
            largest = std::max(largest, clue >= 0 ? grid.clueValue(clue) : 0);
        }
    }
    auto in = [&](const std::vector<std::int64_t>& t, int x0, int y0, int x1, int y1) {
        return t[x1 + y1 * stride] - t[x0 + y1 * stride] - t[x1 + y0 * stride] +
               t[x0 + y0 * stride];
    };
    std::vector<char> taken(static_cast<std::size_t>(grid.size()), 0);
    auto mark = [&](int x0, int y0, int x1, int y1, char v) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                taken[x + y * w] = v;
            }
        }
    };
    auto visit = [&](auto&& self, int from) -> void {
        ++result.nodes;
        while (from < grid.size() && taken[from]) {
            ++from;
        }
        if (from == grid.size()) {
            ++result.solutions;
            return;
        }
        const int x0 = from % w;
        const int y0 = from / w;
        // Rectangles with their top-left corner here, growing right, then down.
        for (int x1 = x0 + 1; x1 <= w && !taken[x1 - 1 + y0 * w]; ++x1) {
            for (int y1 = y0 + 1; y1 <= h; ++y1) {
                bool free = true;
                for (int x = x0; x < x1 && free; ++x) {
                    free = !taken[x + (y1 - 1) * w];
                }
                const int area = (x1 - x0) * (y1 - y0);
                if (!free || area > largest) {
                    break;
                }
                const auto clues = in(count, x0, y0, x1, y1);
                if (clues > 1) {
                    break;
                }
                if (clues == 1 && in(value, x0, y0, x1, y1) == area) {
                    mark(x0, y0, x1, y1, 1);
                    self(self, from + (x1 - x0));
                    mark(x0, y0, x1, y1, 0);
                    if (result.solutions >= 2 || result.nodes > kPlainNodeCap) {
                        return;
                    }
                }
            }
        }
    };
    visit(visit, 0);
    if (result.nodes > kPlainNodeCap) {
        result.solutions = -1;
    }
    return result;
}

// --- The grader ---

int ruleLevel(QuibraRule rule) {
    switch (rule) {
        case QuibraRule::kOnePlacement:
        case QuibraRule::kSharedCells:
            return 1;
        case QuibraRule::kOnlyNumber:
        case QuibraRule::kLookAhead:
            return 2;
        case QuibraRule::kRegionCount:
            return 3;
        case QuibraRule::kTrial:
            return 4;
        case QuibraRule::kFreeTrial:
        case QuibraRule::kSearch:
            return 5;
    }
    return 5;
}

const char* ruleName(QuibraRule rule) {
    switch (rule) {
        case QuibraRule::kOnePlacement:
            return "quibra.one-placement";
        case QuibraRule::kSharedCells:
            return "quibra.shared-cells";
        case QuibraRule::kOnlyNumber:
            return "quibra.only-number";
        case QuibraRule::kLookAhead:
            return "quibra.look-ahead";
        case QuibraRule::kRegionCount:
            return "quibra.region-count";
        case QuibraRule::kTrial:
            return "quibra.trial";
        case QuibraRule::kFreeTrial:
            return "quibra.free-trial";
        case QuibraRule::kSearch:
            return "quibra.search";
    }
    return "quibra.search";
}

namespace {

bool covers(const QuibraGrid& g, int placement, int cell) {
    const Rect& r = g.rect(placement);
    const int x = cell % g.width();
    const int y = cell / g.width();
    return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1;
}

// Where a rule reports what it did in single-step mode: the first firing ends the rule.
struct Journal {
    bool fired = false;
    QuibraRule rule = QuibraRule::kOnePlacement;
    std::vector<int> cells;
};

enum class TrialKind { kBinary, kFree };

class Deducer {
public:
    explicit Deducer(SearchState& s)
        : s_(s),
          g_(s.grid()),
          skip_(g_.placementCount(), 0),
          eligible_(g_.placementCount(), 0),
          clueLooked_(static_cast<std::size_t>(g_.clueCount())),
          cellLooked_(static_cast<std::size_t>(g_.size())) {}

    // Assumptions followed by the last trial step.
    long lastTried() const { return lastTried_; }
    // How many placements the last trial step ruled out.
    int lastRefuted() const { return lastRefuted_; }

    // Applies the rules of the lowest level (up to maxLevel, at most 5; level 5 here is the
    // free trials) that makes progress: that level and the number of its firings, level 0
    // when none does, level -1 when the state is impossible. With a journal, only the
    // first firing is made and recorded.
    std::pair<int, int> step(int maxLevel, Journal* j = nullptr) {
        if (s_.stuck()) {
            return {-1, 0};
        }
        int firings = forcedClues(j);
        if (firings == 0 && !fired(j)) {
            firings = sharedCells(j);
        }
        if (firings > 0 || maxLevel < 2) {
            return verdict(firings > 0 ? 1 : 0, firings);
        }
        firings = onlyClueForCell(j);
        if (firings == 0 && !fired(j)) {
            firings = lookAhead(j);
        }
        if (firings > 0 || maxLevel < 3) {
            return verdict(firings > 0 ? 2 : 0, firings);
        }
        if (!s_.regionsAddUp()) {
            return {-1, 0};
        }
        if ((firings = regionCount(j)) > 0 || maxLevel < 4) {
            return verdict(firings > 0 ? 3 : 0, firings);
        }
        if ((firings = caseAnalysis(TrialKind::kBinary, j)) > 0 || maxLevel < 5) {
            return verdict(firings > 0 ? 4 : 0, firings);
        }
        firings = caseAnalysis(TrialKind::kFree, j);
        return verdict(firings > 0 ? 5 : 0, firings);
    }

private:
    static bool fired(const Journal* j) { return j != nullptr && j->fired; }

    static bool note(Journal* j, QuibraRule rule, std::initializer_list<int> cells) {
        if (j == nullptr) {
            return false;
        }
        j->fired = true;
        j->rule = rule;
        j->cells.assign(cells);
        return true;
    }

    std::pair<int, int> verdict(int level, int firings) const {
        return s_.stuck() ? std::pair{-1, 0} : std::pair{level, firings};
    }

    // Level 1: a clue with one placement left takes it.
    int forcedClues(Journal* j) {
        int firings = 0;
        for (int clue = 0; clue < g_.clueCount(); ++clue) {
            if (s_.placedAt(clue) >= 0 || s_.clueCount(clue) != 1) {
                continue;
            }
            for (int p : g_.placementsOf(clue)) {
                if (s_.alive(p)) {
                    s_.place(p);
                    ++firings;
                    break;
                }
            }
            if (note(j, QuibraRule::kOnePlacement, {g_.clueCell(clue)})) {
                return firings;
            }
        }
        return firings;
    }

    // Level 1: the cells that every placement of a clue covers (the intersection of its
    // rectangles, itself a rectangle) belong to it; the other clues' placements over them
    // go.
    int sharedCells(Journal* j) {
        int firings = 0;
        for (int clue = 0; clue < g_.clueCount(); ++clue) {
            if (s_.placedAt(clue) >= 0 || s_.clueCount(clue) == 0 ||
                !clueLooked_[clue].due(s_.undos(), s_.clueCount(clue))) {
                continue;
            }
            Rect common{0, 0, g_.width() - 1, g_.height() - 1};
            for (int p : g_.placementsOf(clue)) {
                if (s_.alive(p)) {
                    const Rect& r = g_.rect(p);
                    common = {std::max(common.x0, r.x0), std::max(common.y0, r.y0),
                              std::min(common.x1, r.x1), std::min(common.y1, r.y1)};
                }
            }
            bool progress = false;
            clueLooked_[clue] = {s_.undos() + 1, s_.clueCount(clue)};
            for (int y = common.y0; y <= common.y1; ++y) {
                for (int x = common.x0; x <= common.x1; ++x) {
                    for (int other : g_.placementsAt(x + y * g_.width())) {
                        if (s_.alive(other) && g_.clueOf(other) != clue) {
                            s_.kill(other);
                            progress = true;
                        }
                    }
                }
            }
            if (progress) {
                ++firings;
                if (note(j, QuibraRule::kSharedCells, {g_.clueCell(clue)})) {
                    return firings;
                }
            }
        }
        return firings;
    }

    // Level 2: a cell that only one clue can still reach must be in that clue's rectangle.
    int onlyClueForCell(Journal* j) {
        int firings = 0;
        for (int cell = 0; cell < g_.size(); ++cell) {
            if (s_.covered(cell) || !cellLooked_[cell].due(s_.undos(), s_.cellCount(cell))) {
                continue;
            }
            cellLooked_[cell] = {s_.undos() + 1, s_.cellCount(cell)};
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
            bool progress = false;
            for (int p : g_.placementsOf(clue)) {
                if (s_.alive(p) && !covers(g_, p, cell)) {
                    s_.kill(p);
                    progress = true;
                }
            }
            if (progress) {
                ++firings;
                if (note(j, QuibraRule::kOnlyNumber, {cell, g_.clueCell(clue)})) {
                    return firings;
                }
            }
        }
        return firings;
    }

    // The alive placements that fail `test(p)`, ruled out together; every one of them fails
    // in the state before any of them goes, so the order does not matter. With a journal,
    // only the first.
    template <class Test>
    int killFailing(Test&& test, QuibraRule rule, Journal* j) {
        std::vector<int>& failing = failing_;
        failing.clear();
        for (int p = 0; p < g_.placementCount(); ++p) {
            if (!s_.alive(p)) {
                continue;
            }
            if (test(p)) {
                failing.push_back(p);
                if (j != nullptr) {
                    break;
                }
            }
        }
        for (int p : failing) {
            s_.kill(p);
        }
        if (!failing.empty()) {
            note(j, rule, {g_.clueCell(g_.clueOf(failing.front()))});
        }
        return static_cast<int>(failing.size());
    }

    // Level 2: a placement that would leave another clue or a cell with no placement.
    int lookAhead(Journal* j) {
        return killFailing([&](int p) { return s_.wouldStick(p); }, QuibraRule::kLookAhead, j);
    }

    // Level 3: a placement that would cut the open cells into regions whose clues do not
    // add up to their sizes. step() comes here only when the look-ahead found nothing (no
    // placement leaves a clue or cell with none) and the regions add up, so only the
    // regions beside each placement need a look, and nothing needs placing.
    int regionCount(Journal* j) {
        return killFailing([&](int p) { return !s_.regionsAddUpAround(p); },
                           QuibraRule::kRegionCount, j);
    }

    // Level 4 (binary: the placements of a clue or a cell that has two left) and level 5
    // (free: any placement): assume one placement, propagate with the rules that need no
    // assumption of their own (a look-ahead inside an assumption would be a second level
    // of cases); a contradiction rules the placement out. Every candidate is tried in the
    // same state, and all those refuted go together; a placement that an earlier
    // assumption placed without a contradiction is not tried, as its consequences are
    // among that one's.
    int caseAnalysis(TrialKind kind, Journal* j) {
        const std::uint32_t stamp = ++stamp_;
        if (kind == TrialKind::kBinary) {
            for (int clue = 0; clue < g_.clueCount(); ++clue) {
                if (s_.placedAt(clue) < 0 && s_.clueCount(clue) == 2) {
                    for (int p : g_.placementsOf(clue)) {
                        eligible_[p] = stamp;
                    }
                }
            }
            for (int cell = 0; cell < g_.size(); ++cell) {
                if (!s_.covered(cell) && s_.cellCount(cell) == 2) {
                    for (int p : g_.placementsAt(cell)) {
                        eligible_[p] = stamp;
                    }
                }
            }
        }
        std::vector<int>& refuted = failing_;
        refuted.clear();
        lastTried_ = 0;
        for (int p = 0; p < g_.placementCount(); ++p) {
            if (!s_.alive(p) || skip_[p] == stamp ||
                (kind == TrialKind::kBinary && eligible_[p] != stamp)) {
                continue;
            }
            const std::size_t m = s_.mark();
            s_.place(p);
            ++lastTried_;
            const bool contradiction = propagatesToContradiction(p);
            if (!contradiction) {
                for (int clue = 0; clue < g_.clueCount(); ++clue) {
                    if (s_.placedAt(clue) >= 0) {
                        skip_[s_.placedAt(clue)] = stamp;
                    }
                }
            }
            s_.undoTo(m);
            if (contradiction) {
                refuted.push_back(p);
                if (j != nullptr) {
                    break;
                }
            }
        }
        for (int p : refuted) {
            s_.kill(p);
        }
        lastRefuted_ = static_cast<int>(refuted.size());
        if (!refuted.empty()) {
            note(j, kind == TrialKind::kBinary ? QuibraRule::kTrial : QuibraRule::kFreeTrial,
                 {g_.clueCell(g_.clueOf(refuted.front()))});
        }
        return lastRefuted_;
    }

    // Applies the rules that need no assumption of their own (levels 1 and 2 without the
    // look-ahead) until nothing changes; true when the state turns out impossible: a clue
    // or cell without placements, or a region whose clues do not add up.
    // `assumed` was just placed in a state whose regions add up; each round the regions
    // added up at the last look, so only those beside the rectangles placed since need
    // one, and the answer is that of looking at every region.
    bool propagatesToContradiction(int assumed) {
        std::vector<int>& fresh = fresh_;
        fresh.assign(1, assumed);
        std::vector<std::uint8_t>& known = knownPlaced_;
        known.assign(static_cast<std::size_t>(g_.clueCount()), 0);
        for (int clue = 0; clue < g_.clueCount(); ++clue) {
            known[clue] = s_.placedAt(clue) >= 0 ? 1 : 0;
        }
        while (true) {
            if (s_.stuck() ||
                !(fresh.size() == 1 ? s_.regionsAddUpAround(fresh.front())
                                    : s_.regionsAddUpAround(std::span<const int>(fresh)))) {
                return true;
            }
            if ((forcedClues(nullptr) | sharedCells(nullptr) | onlyClueForCell(nullptr)) == 0) {
                return s_.stuck();
            }
            fresh.clear();
            for (int clue = 0; clue < g_.clueCount(); ++clue) {
                if (!known[clue] && s_.placedAt(clue) >= 0) {
                    known[clue] = 1;
                    fresh.push_back(s_.placedAt(clue));
                }
            }
        }
    }

    // When a clue's shared cells or a cell's only clue were last looked at: the state's
    // undo count then (plus one, so that 0 is never) and the placements left. Placements
    // only go while no undo comes between, so the same count means the same placements,
    // and a second look would find nothing new.
    struct Looked {
        std::uint64_t undos = 0;
        int left = 0;
        bool due(std::uint64_t undosNow, int leftNow) const {
            return undos != undosNow + 1 || left != leftNow;
        }
    };

    SearchState& s_;
    const QuibraGrid& g_;
    std::vector<int> failing_;
    // Work space of propagatesToContradiction().
    std::vector<int> fresh_;
    std::vector<std::uint8_t> knownPlaced_;
    std::vector<std::uint32_t> skip_;
    std::vector<std::uint32_t> eligible_;
    std::uint32_t stamp_ = 0;
    std::vector<Looked> clueLooked_;
    std::vector<Looked> cellLooked_;
    long lastTried_ = 0;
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
        const auto [r, firings] = deducer.step(cap);
        if (r < 0) {
            return {};
        }
        if (r == 0) {
            if (cap < 5) {
                result.level = cap + 1;
                return result;
            }
            // Nothing up to free trials: the search finishes, a step of level 5.
            const SearchResult rest = searchFrom(s, 2);
            if (rest.solutions != 1) {
                return {};
            }
            result.level = 5;
            ++result.steps[5];
            result.effort += kStepWeight[5] + static_cast<double>(rest.nodes);
            return result;
        }
        if (r > result.level) {
            result.level = r;
            result.topSteps = 0;
        }
        result.topSteps += r == result.level ? 1 : 0;
        result.steps[r] += firings;
        if (r >= 4) {
            // A round of trials counts as one deduction per refuted rectangle, up to three:
            // the rest fall out of the same look over the board.
            result.narrowest = std::min(result.narrowest, deducer.lastRefuted());
            result.effort += std::min(firings, 3) * kStepWeight[r] +
                             static_cast<double>(deducer.lastTried()) * kStepWeight[r] / 64;
        } else {
            result.effort += firings * kStepWeight[r];
        }
    }
    return result;
}

int gradeLevel(const QuibraGrid& grid, int cap) {
    return grade(grid, cap).level;
}

std::optional<Deduction> nextDeduction(const QuibraGrid& grid, const std::vector<Rect>& placed,
                                       const std::vector<Rect>& ruledOut) {
    if (grid.tooLarge() || !grid.sumMatches()) {
        return std::nullopt;
    }
    SearchState s(grid);
    auto placementOf = [&](const Rect& r) {
        for (int p = 0; p < grid.placementCount(); ++p) {
            if (grid.rect(p) == r) {
                return p;
            }
        }
        return -1;
    };
    for (const Rect& r : placed) {
        const int found = placementOf(r);
        if (found < 0 || !s.alive(found)) {
            return std::nullopt;  // not a rectangle of this problem, or clashing
        }
        s.place(found);
    }
    for (const Rect& r : ruledOut) {
        const int found = placementOf(r);
        if (found >= 0) {
            s.kill(found);
        }
    }
    if (s.solved() || s.stuck()) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> before(static_cast<std::size_t>(grid.placementCount()));
    for (int p = 0; p < grid.placementCount(); ++p) {
        before[p] = s.alive(p) ? 1 : 0;
    }
    Deducer deducer(s);
    Journal journal;
    const int level = deducer.step(5, &journal).first;
    Deduction d;
    if (level < 0) {
        return std::nullopt;
    }
    if (level == 0) {
        // Only the search settles it: one rectangle of the only solution.
        const SearchResult rest = searchFrom(s, 2);
        if (rest.solutions != 1) {
            return std::nullopt;
        }
        for (int clue = 0; clue < grid.clueCount(); ++clue) {
            if (s.placedAt(clue) < 0) {
                d.rule = QuibraRule::kSearch;
                d.cells = {grid.clueCell(clue)};
                d.placed = {grid.rect(rest.found.front()[clue])};
                return d;
            }
        }
        return std::nullopt;
    }
    d.rule = journal.rule;
    d.cells = journal.cells;
    for (int p = 0; p < grid.placementCount(); ++p) {
        if (s.alive(p) || !before[p]) {
            continue;
        }
        bool isPlaced = false;
        for (int clue = 0; clue < grid.clueCount() && !isPlaced; ++clue) {
            isPlaced = s.placedAt(clue) == p;
        }
        (isPlaced ? d.placed : d.ruledOut).push_back(grid.rect(p));
    }
    return d;
}

}  // namespace lumisk::solver::quibra_engine
