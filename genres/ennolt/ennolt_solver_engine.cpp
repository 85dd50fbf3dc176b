// The Ennolt solver's reasoning: the grid, propagation, the grader built on tiers of
// technique, and the solution count by search.
//
// Every cell ends shaded or unshaded. The rules allow any shading that repeats no number
// among a line's unshaded cells, puts no two shaded cells side by side and keeps the
// unshaded cells connected, so a unique problem must also rule out shading any extra cell;
// nothing here assumes that a cell whose number is single in its lines stays unshaded.
//
// Levels, by the hardest technique the grader needed (it always uses the easiest one that
// makes progress, so the level is the least reasoning that solves the problem). Rule ids in
// quotes are what a step reports (EnnoltStep::rule).
//
//   level  rule               what it says
//   1      "sandwich"         in A B A along a line the B stays unshaded
//   1      "pair"             beside an adjacent pair A A, the line's other A's are shaded
//   1      "shaded-neighbour" the neighbours of a shaded cell stay unshaded
//   1      "unshaded-peer"    the peers (same number, same line) of an unshaded cell are shaded
//   2      "exit"             a cell that is not shaded needs an unshaded neighbour: when only
//                             one neighbour is left open, that one stays unshaded
//   2      "corner-pairs"     in a corner 2 x 2 block holding two parallel pairs (A A over
//                             B B, or side by side), the corner and the cell diagonal to it are
//                             shaded
//   2      "corner-triple"    a corner cell whose two neighbours both repeat its number is
//                             shaded (shading both neighbours would wall it in)
//   3      "cut-vertex"       a cell whose shading would split the unshaded area stays unshaded
//   3      "cut-off"          a cell that no path of open cells joins to the unshaded area is
//                             shaded
//   3      "split-peers"      a cell is shaded when leaving it unshaded would shade peers that
//                             split the unshaded area
//   4      "trial"            one assumption about one cell, followed with the rules of levels
//                             1 and 2 and the cut-vertex and cut-off rules (no further
//                             assumption) to a contradiction within kTrialCells further
//                             cells, decides the cell the other way
//   5      "search"           nothing above settles the next step: nested assumptions, or
//                             consequences longer than a person follows
//
// The effort of a grade weighs every cell a rule decides by its level (1, 3, 6), every
// trial by 12 plus the cells it decided before its contradiction, and a board that needs
// level 5 by 40, plus 12 (a trial's weight) for every cell still open when the trials ran
// out, plus 4 for every node of the search that finishes it.
#include <algorithm>
#include <cassert>

#include "genres/ennolt/ennolt_solver.h"
#include "genres/toolkit/flood_fill.h"

namespace lumisk::solver::ennolt_engine {

EnnoltGrid::EnnoltGrid(int width, int height, std::vector<int> numbers)
    : width_(width), height_(height), numbers_(std::move(numbers)), neighbours_(width, height) {
    assert(width_ >= 0 && height_ >= 0 && static_cast<int>(numbers_.size()) == size());
    peers_.resize(size());
    for (int cell = 0; cell < size(); ++cell) {
        const int x = cell % width_;
        const int y = cell / width_;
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
constexpr int kTrialCells = 20;

// A deduction that follows from the numbers alone: `cell` takes `value`, read off `pattern`.
struct Fact {
    int cell;
    signed char value;
    const char* rule;
    int level;
    std::vector<int> pattern;
};

// A deduction found in a state, for steps: the rule, the cells read, the cell decided.
struct Found {
    const char* rule;
    std::vector<int> cells;
    int cell;
    signed char value;
};

// Grader weights per cell decided at levels 1 to 3, and of the steps beyond.
constexpr double kCellWeight[] = {0, 1, 3, 6};
constexpr double kTrialWeight = 12;
constexpr double kSearchWeight = 40;
constexpr double kSearchNodeWeight = 4;

class Reasoner {
public:
    explicit Reasoner(const EnnoltGrid& grid) : g_(grid) {
        const int w = g_.width();
        const int h = g_.height();
        // Level 1 from the numbers alone: A B A and A A in a line.
        auto sandwich = [&](int a, int between, int c) {
            if (g_.number(a) == g_.number(c)) {
                facts_.push_back({between, kUnshaded, "sandwich", 1, {a, between, c}});
            }
        };
        for (int cell = 0; cell < g_.size(); ++cell) {
            const int x = cell % w;
            const int y = cell / w;
            if (x + 2 < w) {
                sandwich(cell, cell + 1, cell + 2);
            }
            if (y + 2 < h) {
                sandwich(cell, cell + w, cell + 2 * w);
            }
            auto pair = [&](int other, bool sameRow) {
                if (g_.number(other) != g_.number(cell)) {
                    return;
                }
                for (int p : g_.peers(cell)) {
                    const bool inLine = sameRow ? p / w == y : p % w == x;
                    if (p != other && inLine) {
                        facts_.push_back({p, kShaded, "pair", 1, {cell, other, p}});
                    }
                }
            };
            if (x + 1 < w) {
                pair(cell + 1, true);
            }
            if (y + 1 < h) {
                pair(cell + w, false);
            }
        }
        // Level 2 from the numbers alone: the corner patterns. On boards of fewer than four
        // cells a lone unshaded cell can be the whole unshaded area, so they do not hold.
        if (w < 2 || h < 2) {
            return;
        }
        for (const auto& [cx, cy] :
             {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}}) {
            const int dx = cx == 0 ? 1 : -1;
            const int dy = cy == 0 ? 1 : -1;
            const int c = cx + cy * w;
            const int a = c + dx;
            const int b = c + dy * w;
            const int d = a + dy * w;
            const std::vector<int> block{c, a, b, d};
            const auto same = [&](int p, int q) { return g_.number(p) == g_.number(q); };
            if ((same(c, a) && same(b, d)) || (same(c, b) && same(a, d))) {
                facts_.push_back({c, kShaded, "corner-pairs", 2, block});
                facts_.push_back({d, kShaded, "corner-pairs", 2, block});
            } else if (same(c, a) && same(c, b)) {
                facts_.push_back({c, kShaded, "corner-triple", 2, block});
            }
        }
    }

    const std::vector<Fact>& facts() const { return facts_; }

    State fresh() const {
        State s;
        s.cell.assign(g_.size(), kUnknown);
        s.unknown = g_.size();
        return s;
    }

    // A state holding `known`, its decided cells pending.
    State from(const std::vector<signed char>& known) const {
        State s = fresh();
        for (int c = 0; c < g_.size(); ++c) {
            if (known[c] == kShaded || known[c] == kUnshaded) {
                assign(s, c, known[c]);
            }
        }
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

    // The facts of one level (1 or 2); false on a contradiction.
    bool applyFacts(State& s, int level) const {
        for (const Fact& fact : facts_) {
            if (fact.level == level && !assign(s, fact.cell, fact.value)) {
                return false;
            }
        }
        return true;
    }

    // Level 1 consequences of decided cells, to the end; false on a contradiction.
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

    // Level 2: the corner facts, then the exit rule over every cell that is not shaded.
    Sweep local(State& s, std::vector<Found>* found = nullptr) const {
        const int before = s.unknown;
        for (const Fact& fact : facts_) {
            if (fact.level != 2 || s.cell[fact.cell] == fact.value) {
                continue;
            }
            if (!assign(s, fact.cell, fact.value)) {
                return Sweep::kContradiction;
            }
            if (found != nullptr) {
                found->push_back({fact.rule, fact.pattern, fact.cell, fact.value});
            }
        }
        if (g_.size() >= 4) {
            for (int c = 0; c < g_.size(); ++c) {
                if (s.cell[c] == kShaded) {
                    continue;
                }
                int open = -1;
                int count = 0;
                for (int n : g_.neighbours(c)) {
                    if (s.cell[n] != kShaded) {
                        ++count;
                        open = n;
                    }
                }
                if (count == 0) {
                    return Sweep::kContradiction;
                }
                if (count == 1 && s.cell[open] == kUnknown) {
                    assign(s, open, kUnshaded);
                    if (found != nullptr) {
                        std::vector<int> cells{c};
                        for (int n : g_.neighbours(c)) {
                            cells.push_back(n);
                        }
                        found->push_back({"exit", std::move(cells), open, kUnshaded});
                    }
                }
            }
        }
        return s.unknown < before ? Sweep::kProgress : Sweep::kNothing;
    }

    // Level 3: the cut-vertex and cut-off rules, then unshading trials against
    // connectivity.
    Sweep connectivity(State& s, std::vector<Found>* found = nullptr) {
        const Sweep cut = articulation(s, found);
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
                if (found != nullptr) {
                    std::vector<int> cells{cell};
                    for (int p : g_.peers(cell)) {
                        cells.push_back(p);
                    }
                    found->push_back({"split-peers", std::move(cells), cell, kShaded});
                }
            }
        }
        return progress ? Sweep::kProgress : Sweep::kNothing;
    }

    // Levels 1 to maxTier (at most 3) to the end; false on a contradiction. Adds the
    // effort and the count of every cell decided to `grade` and raises `used` to the highest level
    // that made progress. A decided answer is checked for connectivity.
    bool reason(State& s, int maxTier, int& used, EnnoltGrade& grade) {
        while (true) {
            int before = s.unknown;
            const bool consistent = propagate(s);
            grade.effort += kCellWeight[1] * (before - s.unknown);
            grade.decided[1] += before - s.unknown;
            if (!consistent) {
                return false;
            }
            if (s.unknown == 0) {
                return articulation(s) != Sweep::kContradiction;
            }
            Sweep sweep = Sweep::kNothing;
            int tier = 2;
            for (; tier <= maxTier; ++tier) {
                before = s.unknown;
                sweep = tier == 2 ? local(s) : connectivity(s);
                if (sweep != Sweep::kNothing) {
                    break;
                }
            }
            if (sweep == Sweep::kContradiction) {
                return false;
            }
            if (sweep == Sweep::kNothing) {
                return true;
            }
            grade.effort += kCellWeight[tier] * (before - s.unknown);
            grade.decided[tier] += before - s.unknown;
            used = std::max(used, tier);
        }
    }

    // What a trial follows: levels 1 and 2 and the cut-vertex and cut-off rules, to the
    // end. False on a contradiction.
    bool propagateForTrial(State& s) {
        while (true) {
            if (!propagate(s)) {
                return false;
            }
            if (s.unknown < s.floor) {
                return true;
            }
            Sweep sweep = local(s);
            if (sweep == Sweep::kNothing) {
                sweep = articulation(s);
            }
            if (sweep == Sweep::kContradiction) {
                return false;
            }
            if (sweep == Sweep::kNothing) {
                return true;
            }
        }
    }

    // Level 4: the first assumption (cell by cell, shaded before unshaded) whose
    // consequences meet a contradiction decides its cell the other way. `length` gets the
    // cells the assumption decided before the contradiction.
    Sweep trial(State& s, int& length, std::vector<Found>* found = nullptr) {
        for (int cell = 0; cell < g_.size(); ++cell) {
            if (s.cell[cell] != kUnknown) {
                continue;
            }
            for (signed char value : {kShaded, kUnshaded}) {
                trial_ = s;
                trial_.floor = s.unknown - 1 - kTrialCells;
                assign(trial_, cell, value);
                const int before = trial_.unknown;
                if (!propagateForTrial(trial_)) {
                    length = before - trial_.unknown;
                    const signed char other = value == kShaded ? kUnshaded : kShaded;
                    if (found != nullptr) {
                        found->push_back({"trial", {cell}, cell, other});
                    }
                    return assign(s, cell, other) ? Sweep::kProgress : Sweep::kContradiction;
                }
            }
        }
        return Sweep::kNothing;
    }

    // Level 1 consequences plus the cut-vertex and cut-off rules, to the end: what the
    // search propagates. False on a contradiction.
    bool propagateForSearch(State& s) {
        while (true) {
            if (!propagate(s)) {
                return false;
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

    // Whether shading p could split the open cells, with mark_ holding 1 for the cells
    // shaded then: the eight cells round p meet the border or such cells in two separate
    // runs or more. When no shaded cell closes a ring like that, every path through a
    // shaded cell goes round it through the open cells of its ring, so nothing splits.
    bool closesRing(int p) const {
        static constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
        static constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
        const int x = p % g_.width();
        const int y = p / g_.width();
        bool blocked[8];
        for (int k = 0; k < 8; ++k) {
            const int nx = x + kDx[k];
            const int ny = y + kDy[k];
            blocked[k] = nx < 0 || ny < 0 || nx >= g_.width() || ny >= g_.height() ||
                         mark_[nx + ny * g_.width()] == 1;
        }
        int runs = 0;
        for (int k = 0; k < 8; ++k) {
            runs += blocked[k] && !blocked[(k + 7) % 8] ? 1 : 0;
        }
        return runs >= 2;
    }

    // Over the cells not shaded, from the first unshaded one: a cut-off unshaded cell is a
    // contradiction, a cut-off unknown cell must be shaded, and an unknown cut vertex must
    // stay unshaded (shading it would unshade neighbours on both sides of it).
    Sweep articulation(State& s, std::vector<Found>* found = nullptr) {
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
                if (found != nullptr) {
                    found->push_back({"cut-off", {c}, c, kShaded});
                }
                progress = true;
            } else if (cutVertex_[c] && s.cell[c] == kUnknown) {
                assign(s, c, kUnshaded);
                if (found != nullptr) {
                    std::vector<int> cells{c};
                    for (int n : g_.neighbours(c)) {
                        cells.push_back(n);
                    }
                    found->push_back({"cut-vertex", std::move(cells), c, kUnshaded});
                }
                progress = true;
            }
        }
        return progress ? Sweep::kProgress : Sweep::kNothing;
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
        // The flood below is needed only where a peer to be shaded can close a ring.
        bool mayCut = false;
        for (int p : g_.peers(cell)) {
            mayCut = mayCut || (s.cell[p] == kUnknown && closesRing(p));
        }
        if (!mayCut) {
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

    const EnnoltGrid& g_;
    std::vector<Fact> facts_;
    // The assumption under test in trial().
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
        ++count.nodes;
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

// The plain search of plainSearchNodes(): decides cells in position order.
class PlainSearch {
public:
    PlainSearch(const EnnoltGrid& grid, std::int64_t cap)
        : g_(grid), cell_(grid.size(), kUnknown), cap_(cap), fill_(grid.size()) {}

    std::optional<std::int64_t> run() {
        visit(0);
        return nodes_ <= cap_ ? std::optional(nodes_) : std::nullopt;
    }

private:
    void visit(int c) {
        ++nodes_;
        if (solutions_ >= 2 || nodes_ > cap_) {
            return;
        }
        if (c == g_.size()) {
            solutions_ += openConnected() ? 1 : 0;
            return;
        }
        const int w = g_.width();
        const int x = c % w;
        const int y = c / w;
        // Shaded: no shaded neighbour decided before it, and the open cells stay joined.
        const bool besideShaded =
            (x > 0 && cell_[c - 1] == kShaded) || (y > 0 && cell_[c - w] == kShaded);
        if (!besideShaded) {
            cell_[c] = kShaded;
            if (openConnected()) {
                visit(c + 1);
            }
            cell_[c] = kUnknown;
        }
        // Unshaded: no unshaded cell of its lines holds the same number.
        bool repeats = false;
        for (int p : g_.peers(c)) {
            repeats = repeats || (p < c && cell_[p] == kUnshaded);
        }
        if (!repeats) {
            cell_[c] = kUnshaded;
            visit(c + 1);
            cell_[c] = kUnknown;
        }
    }

    // Whether the cells not shaded form one area.
    bool openConnected() {
        const int n = g_.size();
        int open = 0;
        int first = -1;
        for (int c = 0; c < n; ++c) {
            if (cell_[c] != kShaded) {
                first = open == 0 ? c : first;
                ++open;
            }
        }
        if (open == 0) {
            return true;
        }
        const auto reached =
            fill_.fill(g_.neighbourGrid(), first, [&](int m) { return cell_[m] != kShaded; });
        return static_cast<int>(reached.size()) == open;
    }

    const EnnoltGrid& g_;
    std::vector<signed char> cell_;
    std::int64_t cap_;
    toolkit::FloodFill fill_;
    std::int64_t nodes_ = 0;
    int solutions_ = 0;
};

// The step a Found deduction makes.
EnnoltStep stepOf(const Found& found, int level) {
    EnnoltStep step;
    step.rule = found.rule;
    step.level = level;
    step.cells = found.cells;
    step.decided = {{found.cell, found.value}};
    return step;
}

}  // namespace

EnnoltCount countSolutions(const EnnoltGrid& grid, int limit) {
    EnnoltCount count;
    Reasoner reasoner(grid);
    State s = reasoner.fresh();
    if (reasoner.applyFacts(s, 1)) {
        search(grid, reasoner, std::move(s), limit, count);
    }
    return count;
}

std::optional<std::int64_t> plainSearchNodes(const EnnoltGrid& grid, std::int64_t cap) {
    return PlainSearch(grid, cap).run();
}

EnnoltGrade gradeWithin(const EnnoltGrid& grid, int maxTier) {
    assert(maxTier >= 1 && maxTier <= 4);
    Reasoner reasoner(grid);
    State s = reasoner.fresh();
    EnnoltGrade result;
    if (!reasoner.applyFacts(s, 1)) {
        return result;
    }
    int level = 1;
    while (true) {
        if (!reasoner.reason(s, std::min(maxTier, 3), level, result)) {
            return result;
        }
        if (s.unknown == 0) {
            // Every step was forced, so this is the only candidate.
            result.level = level;
            return result;
        }
        if (maxTier < 4) {
            result.level = maxTier + 1;
            return result;
        }
        int length = 0;
        const Sweep sweep = reasoner.trial(s, length);
        if (sweep == Sweep::kContradiction) {
            return result;
        }
        if (sweep == Sweep::kNothing) {
            // Nested assumptions: the search finishes, and its size is the effort.
            EnnoltCount count;
            search(grid, reasoner, s, 2, count);
            result.effort += kSearchWeight + kTrialWeight * s.unknown +
                             kSearchNodeWeight * static_cast<double>(count.nodes);
            result.level = count.solutions == 1 ? 5 : 0;
            return result;
        }
        result.effort += kTrialWeight + length;
        ++result.decided[4];
        level = 4;
    }
}

std::optional<EnnoltStep> nextStep(const EnnoltGrid& grid, const std::vector<signed char>& known) {
    if (static_cast<int>(known.size()) != grid.size()) {
        return std::nullopt;
    }
    Reasoner reasoner(grid);
    State s = reasoner.from(known);
    if (s.unknown == 0) {
        return std::nullopt;
    }
    // Level 1: the line facts, then the consequences of each decided cell.
    for (const Fact& fact : reasoner.facts()) {
        if (fact.level == 1 && s.cell[fact.cell] == kUnknown) {
            return stepOf({fact.rule, fact.pattern, fact.cell, fact.value}, 1);
        }
    }
    for (int c = 0; c < grid.size(); ++c) {
        if (s.cell[c] == kUnknown) {
            continue;
        }
        const bool shaded = s.cell[c] == kShaded;
        for (int other : shaded ? grid.neighbours(c) : std::span<const int>(grid.peers(c))) {
            if (s.cell[other] == kUnknown) {
                return stepOf({shaded ? "shaded-neighbour" : "unshaded-peer",
                               {c},
                               other,
                               shaded ? kUnshaded : kShaded},
                              1);
            }
        }
    }
    // Levels 2 to 4 on a copy: the first deduction each finds.
    State before = s;
    if (!reasoner.propagate(before)) {
        return std::nullopt;
    }
    std::vector<Found> found;
    for (int level = 2; level <= 4; ++level) {
        State copy = before;
        int length = 0;
        const Sweep sweep = level == 2   ? reasoner.local(copy, &found)
                            : level == 3 ? reasoner.connectivity(copy, &found)
                                         : reasoner.trial(copy, length, &found);
        if (sweep == Sweep::kContradiction) {
            return std::nullopt;
        }
        if (!found.empty()) {
            return stepOf(found.front(), level);
        }
    }
    // Level 5: the solution's value of the cell the search branches on first.
    EnnoltCount count;
    search(grid, reasoner, before, 2, count);
    if (count.solutions != 1) {
        return std::nullopt;
    }
    const int cell =
        branchCell(grid, before) >= 0
            ? branchCell(grid, before)
            : static_cast<int>(std::find(before.cell.begin(), before.cell.end(), kUnknown) -
                               before.cell.begin());
    const bool shaded = std::binary_search(count.shaded[0].begin(), count.shaded[0].end(), cell);
    return stepOf({"search", {cell}, cell, shaded ? kShaded : kUnshaded}, 5);
}

}  // namespace lumisk::solver::ennolt_engine
