// The Ennolt solver's reasoning: the grid, propagation, the grader built on tiers of
// technique, and the solution count by search.
//
// Every cell ends shaded or unshaded. The rules allow any shading that repeats no number
// among a line's unshaded cells, puts no two shaded cells side by side and keeps the
// unshaded cells connected, so a unique problem must also rule out shading any extra cell;
// nothing here assumes that a cell whose number is single in its lines stays unshaded.
//
// Levels, by the hardest technique the grader needed (it always uses the easiest one that
// makes progress, so the level is the least reasoning that solves the problem):
//   1  single cells and single pairs: the neighbours of a shaded cell are unshaded; the
//      peers (same number, same line) of an unshaded cell are shaded; in A B A the B is
//      unshaded; beside an adjacent pair A A the line's other A's are shaded
//   2  chains: assume a cell shaded (or unshaded), follow the level 1 consequences one
//      after another, and take the opposite when they meet a contradiction (two shaded
//      cells side by side, a number repeated among unshaded cells) within kTrialCells
//      further cells
//   3  connectivity: a cell whose shading would split the unshaded area stays unshaded; a
//      cell cut off from the unshaded cells must be shaded; a cell is shaded when leaving
//      it unshaded would shade peers that split the unshaded area
//   4  case analysis one level deep: assume a cell shaded (or unshaded), follow the level 1
//      consequences and the cut-vertex and cut-off rules, and take the opposite when that
//      meets a contradiction within kTrialCells further cells (the assumptions of levels
//      2 and 3 are not nested inside it)
//   5  anything more: nested assumptions, or consequences longer than a person follows;
//      the search finishes what the levels below cannot
#include <algorithm>
#include <cassert>

#include "tools/solvers/ennolt_solver.h"

namespace lumisk::solver::ennolt_engine {

EnnoltGrid::EnnoltGrid(int width, int height, std::vector<int> numbers)
    : width_(width), height_(height), numbers_(std::move(numbers)) {
    assert(width_ >= 0 && height_ >= 0 && static_cast<int>(numbers_.size()) == size());
    neighbours_.resize(size());
    peers_.resize(size());
    for (int cell = 0; cell < size(); ++cell) {
        const int x = cell % width_;
        const int y = cell / width_;
        auto& n = neighbours_[cell];
        if (x > 0) {
            n.push_back(cell - 1);
        }
        if (x + 1 < width_) {
            n.push_back(cell + 1);
        }
        if (y > 0) {
            n.push_back(cell - width_);
        }
        if (y + 1 < height_) {
            n.push_back(cell + width_);
        }
        // In position order: the column above, the row, the column below.
        auto& p = peers_[cell];
        auto visit = [&](int other) {
            if (other != cell && numbers_[other] == numbers_[cell]) {
                p.push_back(other);
            }
        };
        for (int oy = 0; oy < height_; ++oy) {
            if (oy != y) {
                visit(x + oy * width_);
                continue;
            }
            for (int ox = 0; ox < width_; ++ox) {
                visit(ox + y * width_);
            }
        }
    }
}

std::string EnnoltGrid::questionText() const {
    std::string text;
    for (int cell = 0; cell < size(); ++cell) {
        if (cell > 0) {
            text += ' ';
        }
        text += std::to_string(numbers_[cell]);
    }
    return text;
}

namespace {

enum : signed char { kUnknown = 0, kShaded = 1, kUnshaded = 2 };

// What a sweep of one technique found.
enum class Sweep { kNothing, kProgress, kContradiction };

// A partial answer: each cell unknown, shaded or unshaded, and the cells decided but not
// yet propagated.
struct State {
    std::vector<signed char> cell;
    int unknown = 0;
    std::vector<int> pending;
    // Propagation gives up (reporting no contradiction) once fewer cells than this are
    // unknown: how far an assumption is followed.
    int floor = 0;
};

// How many cells the consequences of one assumption may decide before it is given up: the
// length of reasoning a person follows from one assumption.
constexpr int kTrialCells = 16;

class Reasoner {
public:
    explicit Reasoner(const EnnoltGrid& grid) : g_(grid) {
        const int w = g_.width();
        // Facts that follow from the numbers alone: A B A and A A in a line.
        auto sandwich = [&](int a, int between, int c) {
            if (g_.number(a) == g_.number(c)) {
                facts_.push_back({between, kUnshaded});
            }
        };
        for (int cell = 0; cell < g_.size(); ++cell) {
            const int x = cell % w;
            const int y = cell / w;
            if (x + 2 < w) {
                sandwich(cell, cell + 1, cell + 2);
            }
            if (y + 2 < g_.height()) {
                sandwich(cell, cell + w, cell + 2 * w);
            }
            auto pair = [&](int other, bool sameRow) {
                if (g_.number(other) != g_.number(cell)) {
                    return;
                }
                for (int p : g_.peers(cell)) {
                    const bool inLine = sameRow ? p / w == y : p % w == x;
                    if (p != other && inLine) {
                        facts_.push_back({p, kShaded});
                    }
                }
            };
            if (x + 1 < w) {
                pair(cell + 1, true);
            }
            if (y + 1 < g_.height()) {
                pair(cell + w, false);
            }
        }
    }

    State fresh() const {
        State s;
        s.cell.assign(g_.size(), kUnknown);
        s.unknown = g_.size();
        return s;
    }

    // Decides a cell; false when it already holds the other value.
    static bool assign(State& s, int cell, signed char value) {
        if (s.cell[cell] == value) {
            return true;
        }
        if (s.cell[cell] != kUnknown) {
            return false;
        }
        s.cell[cell] = value;
        --s.unknown;
        s.pending.push_back(cell);
        return true;
    }

    // Level 1 facts from the numbers; false on a contradiction.
    bool applyFacts(State& s) const {
        for (const auto& [cell, value] : facts_) {
            if (!assign(s, cell, value)) {
                return false;
            }
        }
        return true;
    }

    // Level 1 consequences of decided cells, to the end (or until the state's floor);
    // false on a contradiction.
    bool propagate(State& s) const {
        while (!s.pending.empty() && s.unknown >= s.floor) {
            const int cell = s.pending.back();
            s.pending.pop_back();
            if (s.cell[cell] == kShaded) {
                for (int n : g_.neighbours(cell)) {
                    if (!assign(s, n, kUnshaded)) {
                        return false;
                    }
                }
            } else {
                for (int p : g_.peers(cell)) {
                    if (!assign(s, p, kShaded)) {
                        return false;
                    }
                }
            }
        }
        return true;
    }

    // Level 2: chains. Each unknown cell is assumed shaded, then unshaded, and followed
    // through with level 1 alone; an assumption that meets a contradiction decides the
    // cell the other way.
    Sweep chains(State& s) {
        bool progress = false;
        for (int cell = 0; cell < g_.size(); ++cell) {
            if (s.cell[cell] != kUnknown) {
                continue;
            }
            for (signed char value : {kShaded, kUnshaded}) {
                trial_ = s;
                trial_.floor = s.unknown - 1 - kTrialCells;
                assign(trial_, cell, value);
                if (!propagate(trial_)) {
                    progress = true;
                    if (!assign(s, cell, value == kShaded ? kUnshaded : kShaded)) {
                        return Sweep::kContradiction;
                    }
                    break;
                }
            }
        }
        return progress ? Sweep::kProgress : Sweep::kNothing;
    }

    // Level 3: the articulation rule and cut-off cells, then unshading trials against
    // connectivity.
    Sweep connectivity(State& s) {
        const Sweep cut = articulation(s);
        if (cut != Sweep::kNothing) {
            return cut;
        }
        bool progress = false;
        for (int cell = 0; cell < g_.size(); ++cell) {
            if (s.cell[cell] == kUnknown && unshadingSplits(s, cell)) {
                progress = true;
                if (!assign(s, cell, kShaded)) {
                    return Sweep::kContradiction;
                }
            }
        }
        return progress ? Sweep::kProgress : Sweep::kNothing;
    }

    // Levels 1 to maxTier (at most 3) to the end; false on a contradiction. `used` rises to
    // the highest level that made progress. A decided answer is checked for connectivity
    // when level 3 is allowed.
    bool reason(State& s, int maxTier, int& used) {
        while (true) {
            if (!propagate(s)) {
                return false;
            }
            if (s.unknown == 0) {
                return maxTier < 3 || articulation(s) != Sweep::kContradiction;
            }
            Sweep sweep = Sweep::kNothing;
            int tier = 2;
            for (; tier <= maxTier && sweep == Sweep::kNothing; ++tier) {
                sweep = tier == 2 ? chains(s) : connectivity(s);
            }
            if (sweep == Sweep::kContradiction) {
                return false;
            }
            if (sweep == Sweep::kNothing) {
                return true;
            }
            used = std::max(used, tier - 1);
        }
    }

    // Level 4: the first assumption whose consequences (level 1 and the articulation rule,
    // but no further assumption) meet a contradiction decides the cell the other way.
    Sweep caseAnalysis(State& s) {
        for (int cell = 0; cell < g_.size(); ++cell) {
            if (s.cell[cell] != kUnknown) {
                continue;
            }
            for (signed char value : {kShaded, kUnshaded}) {
                trial_ = s;
                trial_.floor = s.unknown - 1 - kTrialCells;
                assign(trial_, cell, value);
                if (!propagateForSearch(trial_)) {
                    return assign(s, cell, value == kShaded ? kUnshaded : kShaded)
                               ? Sweep::kProgress
                               : Sweep::kContradiction;
                }
            }
        }
        return Sweep::kNothing;
    }

    // Level 1 consequences plus the articulation rule, to the end: what the search
    // propagates. False on a contradiction.
    bool propagateForSearch(State& s) {
        while (true) {
            if (!propagate(s)) {
                return false;
            }
            if (s.unknown < s.floor) {
                return true;
            }
            const Sweep cut = articulation(s);
            if (cut == Sweep::kContradiction) {
                return false;
            }
            if (cut == Sweep::kNothing) {
                return true;
            }
        }
    }

    // Whether the unshaded cells of a decided answer are connected.
    bool connected(State& s) {
        assert(s.unknown == 0);
        return articulation(s) != Sweep::kContradiction;
    }

private:
    // Leaving the cell unshaded shades its unknown peers and unshades their neighbours;
    // true when the cells that would then be unshaded are not all connected.
    bool unshadingSplits(const State& s, int cell) {
        const int size = g_.size();
        mark_.assign(size, 0);  // 1 shaded after the step, 2 must be unshaded
        for (int c = 0; c < size; ++c) {
            mark_[c] = s.cell[c] == kShaded ? 1 : (s.cell[c] == kUnshaded ? 2 : 0);
        }
        mark_[cell] = 2;
        bool any = false;
        for (int p : g_.peers(cell)) {
            if (s.cell[p] == kUnknown) {
                mark_[p] = 1;
                any = true;
            }
        }
        if (!any) {
            return false;
        }
        for (int p : g_.peers(cell)) {
            if (s.cell[p] == kUnknown) {
                for (int n : g_.neighbours(p)) {
                    if (mark_[n] == 0) {
                        mark_[n] = 2;
                    }
                }
            }
        }
        // Flood the cells that stay unshaded or unknown from the cell itself.
        seen_.assign(size, 0);
        stack_.clear();
        stack_.push_back(cell);
        seen_[cell] = 1;
        while (!stack_.empty()) {
            const int c = stack_.back();
            stack_.pop_back();
            for (int n : g_.neighbours(c)) {
                if (!seen_[n] && mark_[n] != 1) {
                    seen_[n] = 1;
                    stack_.push_back(n);
                }
            }
        }
        for (int c = 0; c < size; ++c) {
            if (mark_[c] == 2 && !seen_[c]) {
                return true;
            }
        }
        return false;
    }

    // Over the cells not shaded, from the first unshaded one: a cut-off unshaded cell is a
    // contradiction, a cut-off unknown cell must be shaded, and an unknown cut vertex must
    // stay unshaded (shading it would unshade neighbours on both sides of it).
    Sweep articulation(State& s) {
        const int size = g_.size();
        int root = -1;
        for (int c = 0; c < size && root < 0; ++c) {
            if (s.cell[c] == kUnshaded) {
                root = c;
            }
        }
        if (root < 0) {
            return Sweep::kNothing;
        }
        order_.assign(size, -1);
        low_.assign(size, 0);
        cutVertex_.assign(size, 0);
        // Iterative depth-first search: the stack holds (cell, next neighbour index).
        frames_.clear();
        int counter = 0;
        int rootChildren = 0;
        order_[root] = low_[root] = counter++;
        frames_.push_back({root, 0});
        while (!frames_.empty()) {
            auto& [c, next] = frames_.back();
            const auto& around = g_.neighbours(c);
            if (next < static_cast<int>(around.size())) {
                const int n = around[next++];
                if (s.cell[n] == kShaded) {
                    continue;
                }
                if (order_[n] < 0) {
                    order_[n] = low_[n] = counter++;
                    frames_.push_back({n, 0});
                } else {
                    low_[c] = std::min(low_[c], order_[n]);
                }
                continue;
            }
            const int child = c;
            frames_.pop_back();
            if (frames_.empty()) {
                break;
            }
            const int parent = frames_.back().first;
            low_[parent] = std::min(low_[parent], low_[child]);
            if (parent == root) {
                ++rootChildren;
            } else if (low_[child] >= order_[parent]) {
                cutVertex_[parent] = 1;
            }
        }
        if (rootChildren > 1) {
            cutVertex_[root] = 1;
        }
        bool progress = false;
        for (int c = 0; c < size; ++c) {
            if (s.cell[c] == kShaded) {
                continue;
            }
            if (order_[c] < 0) {
                if (s.cell[c] == kUnshaded || !assign(s, c, kShaded)) {
                    return Sweep::kContradiction;
                }
                progress = true;
            } else if (cutVertex_[c] && s.cell[c] == kUnknown) {
                assign(s, c, kUnshaded);
                progress = true;
            }
        }
        return progress ? Sweep::kProgress : Sweep::kNothing;
    }

    const EnnoltGrid& g_;
    std::vector<std::pair<int, signed char>> facts_;
    // The assumption under test in caseAnalysis().
    State trial_;
    // Scratch space of the connectivity techniques.
    std::vector<signed char> mark_;
    std::vector<signed char> seen_;
    std::vector<int> stack_;
    std::vector<int> order_;
    std::vector<int> low_;
    std::vector<signed char> cutVertex_;
    std::vector<std::pair<int, int>> frames_;
};

// The cell to branch on: an unknown cell that still shares its number with a cell of its
// lines that is not shaded, the one with the most such cells; -1 when none is left.
int branchCell(const EnnoltGrid& grid, const State& s) {
    int best = -1;
    int bestCount = 0;
    for (int cell = 0; cell < grid.size(); ++cell) {
        if (s.cell[cell] != kUnknown) {
            continue;
        }
        int open = 0;
        for (int p : grid.peers(cell)) {
            open += s.cell[p] != kShaded ? 1 : 0;
        }
        if (open > bestCount) {
            best = cell;
            bestCount = open;
        }
    }
    return best;
}

std::vector<int> shadedCells(const State& s) {
    std::vector<int> cells;
    for (int c = 0; c < static_cast<int>(s.cell.size()); ++c) {
        if (s.cell[c] == kShaded) {
            cells.push_back(c);
        }
    }
    return cells;
}

// Depth first, shaded before unshaded, with an explicit stack so that large boards cannot
// exhaust the call stack.
void search(const EnnoltGrid& grid, Reasoner& reasoner, State start, int limit,
            EnnoltCount& count) {
    std::vector<State> stack;
    stack.push_back(std::move(start));
    while (!stack.empty() && count.solutions < limit) {
        State s = std::move(stack.back());
        stack.pop_back();
        if (!reasoner.propagateForSearch(s)) {
            continue;
        }
        int cell = branchCell(grid, s);
        // No number can repeat any more. With every unknown cell unshaded the answer passes;
        // an unknown cell left after propagation touches no shaded cell and cuts nothing
        // off, so shading it passes too: two solutions at once, which is all a count up to
        // two needs. A longer count branches on such cells.
        const int free =
            static_cast<int>(std::find(s.cell.begin(), s.cell.end(), kUnknown) - s.cell.begin());
        if (cell < 0 && s.unknown > 0 && limit - count.solutions > 2) {
            cell = free;
        }
        if (cell >= 0) {
            State unshaded = s;
            Reasoner::assign(unshaded, cell, kUnshaded);
            stack.push_back(std::move(unshaded));
            Reasoner::assign(s, cell, kShaded);
            stack.push_back(std::move(s));
            continue;
        }
        std::vector<int> shaded = shadedCells(s);
        ++count.solutions;
        count.shaded.push_back(shaded);
        if (s.unknown > 0 && count.solutions < limit) {
            shaded.insert(std::lower_bound(shaded.begin(), shaded.end(), free), free);
            ++count.solutions;
            count.shaded.push_back(std::move(shaded));
        }
    }
}

}  // namespace

EnnoltCount countSolutions(const EnnoltGrid& grid, int limit) {
    EnnoltCount count;
    Reasoner reasoner(grid);
    State s = reasoner.fresh();
    if (reasoner.applyFacts(s)) {
        search(grid, reasoner, std::move(s), limit, count);
    }
    return count;
}

int gradeWithin(const EnnoltGrid& grid, int maxTier) {
    assert(maxTier >= 1 && maxTier <= 4);
    Reasoner reasoner(grid);
    State s = reasoner.fresh();
    if (!reasoner.applyFacts(s)) {
        return 0;
    }
    int level = 1;
    while (true) {
        if (!reasoner.reason(s, std::min(maxTier, 3), level)) {
            return 0;
        }
        if (s.unknown == 0) {
            // Every step was forced, so this is the only candidate; levels 1 and 2 never
            // look at connectivity, so it is checked here.
            return reasoner.connected(s) ? level : 0;
        }
        if (maxTier < 4) {
            return maxTier + 1;
        }
        const Sweep sweep = reasoner.caseAnalysis(s);
        if (sweep == Sweep::kContradiction) {
            return 0;
        }
        if (sweep == Sweep::kNothing) {
            return 5;
        }
        level = 4;
    }
}

}  // namespace lumisk::solver::ennolt_engine
