// The room-shading engine: constraints from a question, the deduction techniques by level
// with counts kept up to date as cells are decided, the grader that can name its next
// deduction, the complete searches and the random search. See stovid_solver.cpp for what
// each level holds.
#include <algorithm>
#include <cassert>

#include "genres/stovid/stovid_board_data.h"
#include "genres/stovid/stovid_solver.h"
#include "genres/toolkit/flood_fill.h"
#include "genres/toolkit/trials.h"

namespace lumisk::solver::stovid_engine {

namespace {

// The weight of a cell decided at each level (index 1-5).
constexpr int kLevelWeight[6] = {0, 1, 3, 9, 27, 81};
// Search nodes one room's placements may take at level 2 before the room is left alone.
constexpr long kPlacementBudget = 4000;

// A grid being solved with the counts the rules read: shaded and open cells per numbered
// room and per three-room run, and the constraints whose counts changed.
struct State {
    Grid grid;
    std::vector<int> countShaded, countUnknown;
    std::vector<int> segmentShaded, segmentUnknown;
    // Items to look at: a shaded cell c as c, count i as size + i, segment k as
    // size + counts + k.
    std::vector<int> queue;
    std::vector<std::uint8_t> queued;
    // Rooms whose placements may have changed since they were last judged.
    std::vector<std::uint8_t> countDirty;
    int unknown = 0;
    int open = 0;  // cells decided unshaded
    bool contradiction = false;
    long effort = 0;
    int weight = 1;
};

class Reasoner {
public:
    Reasoner(const Puzzle& puzzle, const Grid* solution)
        : p_(puzzle), solution_(solution), bitOf_(puzzle.size(), -1) {}

    State initial() const;
    void assign(State& s, int cell, std::uint8_t value) const;
    // Level 1 until nothing follows. With `step`, only the first item that decides
    // something is applied, and named there.
    void propagate(State& s, StovidStep* step = nullptr) const;
    // One deduction of level 2, 3, 4 or 5; true when it decided a cell or found a
    // contradiction.
    bool stepPlacements(State& s, StovidStep* step = nullptr) const;
    bool stepConnectivity(State& s, StovidStep* step = nullptr) const;
    bool stepTrials(State& s, int& nextCell, StovidStep* step = nullptr) const;
    bool stepGuess(State& s, StovidStep* step = nullptr) const;
    // Levels 1 to maxLevel until nothing more follows; the highest level used (0 none).
    int run(State& s, int maxLevel) const;

private:
    void enqueue(State& s, int item) const {
        if (!s.queued[item]) {
            s.queued[item] = 1;
            s.queue.push_back(item);
        }
    }
    // Every way to place a room's missing shaded cells; false when it cannot be judged.
    bool placeRoom(State& s, int count, bool& progress) const;

    const Puzzle& p_;
    const Grid* solution_;
    // Scratch of placeRoom: the index of each cell among the room's open cells, else -1.
    mutable std::vector<int> bitOf_;
    // Scratch of stepConnectivity.
    struct Scratch {
        std::vector<int> disc, low, parent, below, stack;
        std::vector<std::uint8_t> nextEdge, cut;
    };
    mutable Scratch scratch_;
};

State Reasoner::initial() const {
    State s;
    const int n = p_.size();
    const int counts = static_cast<int>(p_.counts.size());
    const int segments = static_cast<int>(p_.segments.size());
    s.grid.assign(n, kUnknown);
    s.unknown = n;
    s.countShaded.assign(counts, 0);
    s.countUnknown.resize(counts);
    for (int i = 0; i < counts; ++i) {
        s.countUnknown[i] = static_cast<int>(p_.counts[i].size());
    }
    s.segmentShaded.assign(segments, 0);
    s.segmentUnknown.resize(segments);
    for (int k = 0; k < segments; ++k) {
        s.segmentUnknown[k] = static_cast<int>(p_.segments[k].size());
    }
    s.queued.assign(n + counts + segments, 0);
    for (int item = n; item < n + counts + segments; ++item) {
        enqueue(s, item);
    }
    s.countDirty.assign(counts, 1);
    return s;
}

void Reasoner::assign(State& s, int cell, std::uint8_t value) const {
    if (s.contradiction || s.grid[cell] == value) {
        return;
    }
    if (s.grid[cell] != kUnknown) {
        s.contradiction = true;
        return;
    }
    s.grid[cell] = value;
    --s.unknown;
    s.open += value == kOpen ? 1 : 0;
    s.effort += s.weight;
    const int n = p_.size();
    const int counts = static_cast<int>(p_.counts.size());
    const bool shaded = value == kShaded;
    for (const int i : p_.cellCounts[cell]) {
        --s.countUnknown[i];
        s.countShaded[i] += shaded ? 1 : 0;
        enqueue(s, n + i);
    }
    for (const int nb : p_.grid.of(cell)) {
        for (const int i : p_.cellCounts[nb]) {
            s.countDirty[i] = 1;
        }
    }
    for (const int k : p_.cellSegments[cell]) {
        --s.segmentUnknown[k];
        s.segmentShaded[k] += shaded ? 1 : 0;
        enqueue(s, n + counts + k);
        for (const int i : p_.segmentReaders[k]) {
            s.countDirty[i] = 1;
        }
    }
    if (shaded) {
        enqueue(s, cell);
    }
}

void Reasoner::propagate(State& s, StovidStep* step) const {
    const int n = p_.size();
    const int counts = static_cast<int>(p_.counts.size());
    s.weight = kLevelWeight[1];
    while (!s.contradiction && !s.queue.empty()) {
        const int item = s.queue.back();
        s.queue.pop_back();
        s.queued[item] = 0;
        const int before = s.unknown;
        StovidRule rule;
        const std::vector<int>* read = nullptr;
        if (item < n) {
            rule = StovidRule::kShadedNeighbour;
            for (const int nb : p_.grid.of(item)) {
                assign(s, nb, kOpen);
            }
        } else if (item < n + counts) {
            const int i = item - n;
            rule = StovidRule::kRoomCount;
            read = &p_.counts[i];
            const int shaded = s.countShaded[i];
            const int open = s.countUnknown[i];
            const int number = p_.countNumbers[i];
            if (shaded > number || shaded + open < number) {
                s.contradiction = true;
            } else if (open > 0 && (shaded == number || shaded + open == number)) {
                const std::uint8_t fill = shaded == number ? kOpen : kShaded;
                for (const int c : p_.counts[i]) {
                    if (s.grid[c] == kUnknown) {
                        assign(s, c, fill);
                    }
                }
            }
        } else {
            const int k = item - n - counts;
            rule = StovidRule::kThreeRooms;
            read = &p_.segments[k];
            if (s.segmentShaded[k] == 0) {
                if (s.segmentUnknown[k] == 0) {
                    s.contradiction = true;
                } else if (s.segmentUnknown[k] == 1) {
                    for (const int c : p_.segments[k]) {
                        if (s.grid[c] == kUnknown) {
                            assign(s, c, kShaded);
                        }
                    }
                }
            }
        }
        if (step != nullptr && s.unknown < before) {
            step->level = 1;
            step->rule = rule;
            step->cells = read != nullptr ? *read : std::vector<int>{item};
            return;
        }
    }
}

bool Reasoner::placeRoom(State& s, int count, bool& progress) const {
    const int number = p_.countNumbers[count];
    const int need = number - s.countShaded[count];
    std::vector<int> cells;
    for (const int c : p_.counts[count]) {
        if (s.grid[c] == kUnknown) {
            cells.push_back(c);
        }
    }
    const int k = static_cast<int>(cells.size());
    if (k == 0 || k > 64 || need <= 0 || need >= k) {
        return true;  // nothing to place, too large, or a level-1 case
    }
    for (int b = 0; b < k; ++b) {
        bitOf_[cells[b]] = b;
    }
    struct Reset {
        std::vector<int>& bits;
        const std::vector<int>& cells;
        ~Reset() {
            for (const int c : cells) {
                bits[c] = -1;
            }
        }
    } reset{bitOf_, cells};
    auto bitOf = [this](int c) { return bitOf_[c]; };
    std::vector<std::uint64_t> touching(k, 0);
    for (int b = 0; b < k; ++b) {
        for (const int nb : p_.grid.of(cells[b])) {
            const int bit = bitOf(nb);
            if (bit >= 0) {
                touching[b] |= std::uint64_t{1} << bit;
            }
        }
    }
    // Runs whose open cells all lie here and that have no shaded cell yet: a placement
    // must shade one of those cells.
    std::vector<std::uint64_t> runs;
    for (const int c : cells) {
        for (const int seg : p_.cellSegments[c]) {
            if (s.segmentShaded[seg] > 0) {
                continue;
            }
            std::uint64_t mask = 0;
            bool usable = true;
            for (const int sc : p_.segments[seg]) {
                if (s.grid[sc] == kUnknown) {
                    const int bit = bitOf(sc);
                    usable = usable && bit >= 0;
                    mask |= bit >= 0 ? std::uint64_t{1} << bit : 0;
                }
            }
            if (usable && std::find(runs.begin(), runs.end(), mask) == runs.end()) {
                runs.push_back(mask);
            }
        }
    }
    // Cells that a placement could wall in: unshaded cells, and the room's own open cells
    // (those a placement leaves unshaded), whose every neighbour is shaded, off the board
    // or among the room's open cells. A placement that shades all of such a cell's open
    // neighbours and not the cell cuts it off, unless nothing else is left unshaded.
    struct Walled {
        int cell;
        std::uint64_t mask;  // its neighbours among the room's open cells
        int bit;             // the cell itself among them, or -1
    };
    std::vector<Walled> walled;
    auto considerWalled = [&](int c) {
        if (s.grid[c] != kOpen && bitOf(c) < 0) {
            return;
        }
        std::uint64_t mask = 0;
        for (const int nb : p_.grid.of(c)) {
            if (s.grid[nb] == kShaded) {
                continue;
            }
            const int bit = bitOf(nb);
            if (bit < 0) {
                return;  // a way out that the room does not decide
            }
            mask |= std::uint64_t{1} << bit;
        }
        if (mask != 0) {
            walled.push_back({c, mask, bitOf(c)});
        }
    };
    for (const int c : cells) {
        considerWalled(c);
        for (const int nb : p_.grid.of(c)) {
            if (bitOf(nb) < 0 && std::none_of(walled.begin(), walled.end(),
                                              [nb](const Walled& w) { return w.cell == nb; })) {
                considerWalled(nb);
            }
        }
    }
    const int leftUnshaded = s.unknown - need + s.open;
    std::uint64_t always = ~std::uint64_t{0};
    std::uint64_t ever = 0;
    long valid = 0;
    long nodes = 0;
    bool exhausted = false;
    auto accept = [&](std::uint64_t chosen) {
        for (const std::uint64_t run : runs) {
            if ((run & chosen) == 0) {
                return false;
            }
        }
        for (const Walled& w : walled) {
            const bool self = w.bit >= 0 && (chosen >> w.bit & 1u) != 0;
            if (!self && (w.mask & ~chosen) == 0 && leftUnshaded > 1) {
                return false;
            }
        }
        return true;
    };
    // Depth-first over the cells in order: take or skip each.
    auto place = [&](auto&& self, int b, int left, std::uint64_t chosen) -> void {
        if (exhausted || ++nodes > kPlacementBudget) {
            exhausted = true;
            return;
        }
        if (left == 0) {
            if (accept(chosen)) {
                ++valid;
                always &= chosen;
                ever |= chosen;
            }
            return;
        }
        if (k - b < left) {
            return;
        }
        if ((touching[b] & chosen) == 0) {
            self(self, b + 1, left - 1, chosen | (std::uint64_t{1} << b));
        }
        self(self, b + 1, left, chosen);
    };
    place(place, 0, need, 0);
    if (exhausted) {
        return false;
    }
    if (valid == 0) {
        s.contradiction = true;
        return true;
    }
    for (int b = 0; b < k; ++b) {
        const std::uint64_t bit = std::uint64_t{1} << b;
        if ((always & bit) != 0) {
            assign(s, cells[b], kShaded);
            progress = true;
        } else if ((ever & bit) == 0) {
            assign(s, cells[b], kOpen);
            progress = true;
        }
    }
    return true;
}

bool Reasoner::stepPlacements(State& s, StovidStep* step) const {
    s.weight = kLevelWeight[2];
    for (int i = 0; i < static_cast<int>(p_.counts.size()) && !s.contradiction; ++i) {
        if (!s.countDirty[i]) {
            continue;
        }
        s.countDirty[i] = 0;
        bool progress = false;
        placeRoom(s, i, progress);
        if (progress || s.contradiction) {
            if (step != nullptr) {
                step->level = 2;
                step->rule = StovidRule::kRoomPattern;
                step->cells = p_.counts[i];
            }
            return true;
        }
    }
    return s.contradiction;
}

// Level 3: the unshaded cells must form one area. Undecided cells that cannot reach the
// unshaded ones are shaded; an undecided cell whose shading would split the unshaded
// cells (a cut vertex of the not-shaded cells between two unshaded ones) is unshaded.
bool Reasoner::stepConnectivity(State& s, StovidStep* step) const {
    s.weight = kLevelWeight[3];
    const int n = p_.size();
    if (s.open == 0) {
        return false;
    }
    const int totalOpen = s.open;
    const int root =
        static_cast<int>(std::find(s.grid.begin(), s.grid.end(), kOpen) - s.grid.begin());
    // Depth-first search from an unshaded cell over not-shaded cells, iteratively, with
    // discovery times, low links and the unshaded count of every subtree.
    Scratch& t = scratch_;
    t.disc.assign(n, -1);
    t.low.assign(n, 0);
    t.parent.assign(n, -1);
    t.below.assign(n, 0);
    t.nextEdge.assign(n, 0);
    t.cut.assign(n, 0);
    t.stack.assign(1, root);
    auto& disc = t.disc;
    auto& low = t.low;
    auto& parent = t.parent;
    auto& below = t.below;
    auto& nextEdge = t.nextEdge;
    auto& cut = t.cut;
    auto& stack = t.stack;
    int time = 0;
    disc[root] = low[root] = time++;
    below[root] = 1;
    while (!stack.empty()) {
        const int v = stack.back();
        const auto around = p_.grid.of(v);
        if (nextEdge[v] < static_cast<int>(around.size())) {
            const int u = around[static_cast<std::size_t>(nextEdge[v]++)];
            if (s.grid[u] == kShaded) {
                continue;
            }
            if (disc[u] < 0) {
                parent[u] = v;
                disc[u] = low[u] = time++;
                below[u] = s.grid[u] == kOpen ? 1 : 0;
                stack.push_back(u);
            } else if (u != parent[v]) {
                low[v] = std::min(low[v], disc[u]);
            }
            continue;
        }
        stack.pop_back();
        const int up = parent[v];
        if (up < 0) {
            continue;
        }
        low[up] = std::min(low[up], low[v]);
        below[up] += below[v];
        if (low[v] >= disc[up] && s.grid[up] == kUnknown && below[v] > 0 &&
            totalOpen - below[v] > 0) {
            cut[up] = 1;
        }
    }
    bool walledIn = false;
    bool cutCell = false;
    for (int c = 0; c < n && !s.contradiction; ++c) {
        if (disc[c] < 0) {
            if (s.grid[c] == kOpen) {
                s.contradiction = true;  // an unshaded cell the others cannot reach
            } else if (s.grid[c] == kUnknown) {
                assign(s, c, kShaded);
                walledIn = true;
            }
        } else if (cut[c]) {
            assign(s, c, kOpen);
            cutCell = true;
        }
    }
    if (step != nullptr && (walledIn || cutCell)) {
        step->level = 3;
        step->rule = cutCell ? StovidRule::kCutCell : StovidRule::kWalledIn;
    }
    return walledIn || cutCell || s.contradiction;
}

bool Reasoner::stepTrials(State& s, int& nextCell, StovidStep* step) const {
    // Every trial reasons with all of levels 1-3 at once: sweeping with level 1 alone
    // first costs more sweeps than it saves.
    return toolkit::decideByTrial(
        s, p_.size(), nextCell, std::array<std::uint8_t, 2>{kShaded, kOpen},
        [&](int c) { return s.grid[c] == kUnknown; },
        [&](State& trial, int c, std::uint8_t value) { assign(trial, c, value); },
        [&](State& trial) { run(trial, 3); },
        [&](int c, std::uint8_t failed) {
            s.weight = kLevelWeight[4];
            assign(s, c, failed == kShaded ? kOpen : kShaded);
            if (step != nullptr) {
                step->level = 4;
                step->rule = StovidRule::kTrial;
                step->cells = {c};
            }
        });
}

// The cell a search branches on: one of the run with the fewest undecided cells (it needs a
// shaded one), else one of a numbered room, else the first undecided cell; -1 when none.
int branchCell(const Puzzle& p, const State& s) {
    int best = -1;
    int bestUnknown = 0;
    for (int k = 0; k < static_cast<int>(p.segments.size()); ++k) {
        const int unknown = s.segmentUnknown[k];
        if (s.segmentShaded[k] > 0 || unknown == 0 || (best >= 0 && unknown >= bestUnknown)) {
            continue;
        }
        for (const int c : p.segments[k]) {
            if (s.grid[c] == kUnknown) {
                best = c;
                bestUnknown = unknown;
                break;
            }
        }
    }
    if (best >= 0) {
        return best;
    }
    for (int i = 0; i < static_cast<int>(p.counts.size()); ++i) {
        if (s.countUnknown[i] == 0) {
            continue;
        }
        for (const int c : p.counts[i]) {
            if (s.grid[c] == kUnknown) {
                return c;
            }
        }
    }
    const auto it = std::find(s.grid.begin(), s.grid.end(), kUnknown);
    return it == s.grid.end() ? -1 : static_cast<int>(it - s.grid.begin());
}

bool Reasoner::stepGuess(State& s, StovidStep* step) const {
    if (solution_ == nullptr) {
        return false;
    }
    const int c = branchCell(p_, s);
    if (c < 0) {
        return false;
    }
    s.weight = kLevelWeight[5];
    assign(s, c, (*solution_)[c] == kShaded ? kShaded : kOpen);
    if (step != nullptr) {
        step->level = 5;
        step->rule = StovidRule::kGuess;
        step->cells = {c};
    }
    return true;
}

int Reasoner::run(State& s, int maxLevel) const {
    int used = 0;
    int nextCell = 0;
    propagate(s);
    if (s.unknown < p_.size()) {
        used = 1;
    }
    while (!s.contradiction && s.unknown > 0) {
        const int before = s.unknown;
        int level = 0;
        if (maxLevel >= 2 && stepPlacements(s)) {
            level = 2;
        } else if (maxLevel >= 3 && !s.contradiction && stepConnectivity(s)) {
            level = 3;
        } else if (maxLevel >= 4 && !s.contradiction && stepTrials(s, nextCell)) {
            level = 4;
        } else if (maxLevel >= 5 && !s.contradiction && stepGuess(s)) {
            level = 5;
        } else {
            break;
        }
        if (s.unknown < before) {
            used = std::max(used, level);
        }
        propagate(s);
    }
    if (!s.contradiction && s.unknown == 0 && used == 0) {
        used = 1;
    }
    return used;
}

// Whether the cells that are not shaded can still join every unshaded cell into one area.
bool openCanConnect(const Puzzle& p, const Grid& grid, toolkit::FloodFill& fill) {
    const auto start = std::find(grid.begin(), grid.end(), kOpen);
    if (start == grid.end()) {
        return true;
    }
    // The open cells are counted as the fill lets them in (the start is one).
    long open = 1;
    fill.fill(p.grid, static_cast<int>(start - grid.begin()), [&](int nb) {
        open += grid[nb] == kOpen ? 1 : 0;
        return grid[nb] != kShaded;
    });
    return open == std::count(grid.begin(), grid.end(), kOpen);
}

// A depth-first search over copies of the state, the shaded branch first unless `rng`
// picks the cells and the order. `connectivity` reasons with level 3 at every node;
// without it only a cut-off unshaded cell ends a branch.
struct SearchRun {
    SearchRun(const Puzzle& puzzle, const Reasoner& r)
        : p(puzzle), reasoner(r), fill(puzzle.size()) {}

    const Puzzle& p;
    const Reasoner& reasoner;
    // Scratch of the connection test.
    toolkit::FloodFill fill;
    bool connectivity = true;
    int limit = 2;
    long nodeBudget = -1;
    toolkit::MersenneRandom* rng = nullptr;
    Count out;

    void run(State root) {
        std::vector<State> pending;
        pending.push_back(std::move(root));
        while (!pending.empty()) {
            if (nodeBudget >= 0 && out.nodes >= nodeBudget) {
                out.complete = false;
                return;
            }
            State s = std::move(pending.back());
            pending.pop_back();
            ++out.nodes;
            reasoner.run(s, 1);
            while (connectivity && !s.contradiction && reasoner.stepConnectivity(s)) {
                reasoner.propagate(s);
            }
            if (s.contradiction || (!connectivity && !openCanConnect(p, s.grid, fill))) {
                continue;
            }
            int cell;
            std::uint8_t first = kShaded;
            if (rng != nullptr && s.unknown > 0) {
                std::vector<int> open;
                for (int c = 0; c < p.size(); ++c) {
                    if (s.grid[c] == kUnknown) {
                        open.push_back(c);
                    }
                }
                cell = rng->pick(open);
                first = rng->below(3) == 0 ? kShaded : kOpen;
            } else {
                cell = s.unknown > 0
                           ? (connectivity ? branchCell(p, s)
                                           : static_cast<int>(
                                                 std::find(s.grid.begin(), s.grid.end(), kUnknown) -
                                                 s.grid.begin()))
                           : -1;
            }
            if (cell < 0) {
                if (connectivity || openCanConnect(p, s.grid, fill)) {
                    ++out.solutions;
                    out.grids.push_back(s.grid);
                    if (out.solutions >= limit) {
                        return;
                    }
                }
                continue;
            }
            State second = s;
            reasoner.assign(second, cell, first == kShaded ? kOpen : kShaded);
            reasoner.assign(s, cell, first);
            pending.push_back(std::move(second));
            pending.push_back(std::move(s));
        }
    }
};

}  // namespace

Puzzle makePuzzle(int width, int height, const std::vector<Room>& rooms,
                  const std::vector<std::int64_t>& entries) {
    Puzzle p;
    remakePuzzle(p, width, height, rooms, entries);
    return p;
}

namespace {

// Sets `lists` to `count` empty lists, keeping the storage of those it had.
void emptyLists(std::vector<std::vector<int>>& lists, std::size_t count) {
    lists.resize(count);
    for (auto& list : lists) {
        list.clear();
    }
}

}  // namespace

void remakePuzzle(Puzzle& p, int width, int height, const std::vector<Room>& rooms,
                  const std::vector<std::int64_t>& entries) {
    const int n = width * height;
    if (p.width != width || p.height != height) {
        p.grid = toolkit::GridNeighbours(width, height);
    }
    p.width = width;
    p.height = height;
    emptyLists(p.cellSegments, static_cast<std::size_t>(n));
    std::size_t segments = 0;
    // Per line, the shortest run from each start that meets a third room; a run is dropped
    // when the next start's run ends at the same cell (it lies inside this one).
    std::vector<int> ends;
    auto addLines = [&](int lanes, int length, auto cellAt) {
        for (int lane = 0; lane < lanes; ++lane) {
            ends.assign(static_cast<std::size_t>(length), -1);
            for (int a = 0; a < length; ++a) {
                std::int64_t firstEntry = entries[cellAt(lane, a)];
                std::int64_t secondEntry = firstEntry;
                for (int b = a + 1; b < length; ++b) {
                    const std::int64_t e = entries[cellAt(lane, b)];
                    if (e == firstEntry || e == secondEntry) {
                        continue;
                    }
                    if (firstEntry == secondEntry) {
                        secondEntry = e;
                        continue;
                    }
                    ends[a] = b;
                    break;
                }
            }
            for (int a = 0; a < length; ++a) {
                if (ends[a] < 0 || (a + 1 < length && ends[a + 1] == ends[a])) {
                    continue;
                }
                if (segments == p.segments.size()) {
                    p.segments.emplace_back();
                }
                std::vector<int>& cells = p.segments[segments];
                cells.clear();
                for (int i = a; i <= ends[a]; ++i) {
                    cells.push_back(cellAt(lane, i));
                }
                for (const int c : cells) {
                    p.cellSegments[c].push_back(static_cast<int>(segments));
                }
                ++segments;
            }
        }
    };
    addLines(height, width, [width](int y, int x) { return x + y * width; });
    addLines(width, height, [width](int x, int y) { return x + y * width; });
    p.segments.resize(segments);
    numberRooms(p, rooms);
}

void numberRooms(Puzzle& p, const std::vector<Room>& rooms) {
    const int width = p.width;
    const auto numbered = static_cast<std::size_t>(std::count_if(
        rooms.begin(), rooms.end(), [](const Room& room) { return room.number >= 0; }));
    emptyLists(p.counts, numbered);
    p.countNumbers.clear();
    emptyLists(p.cellCounts, static_cast<std::size_t>(p.size()));
    for (const Room& room : rooms) {
        if (room.number < 0) {
            continue;
        }
        const int index = static_cast<int>(p.countNumbers.size());
        std::vector<int>& cells = p.counts[static_cast<std::size_t>(index)];
        for (int y = room.y; y < room.y + room.height; ++y) {
            for (int x = room.x; x < room.x + room.width; ++x) {
                cells.push_back(x + y * width);
                p.cellCounts[x + y * width].push_back(index);
            }
        }
        p.countNumbers.push_back(room.number);
    }
    emptyLists(p.segmentReaders, p.segments.size());
    for (std::size_t k = 0; k < p.segments.size(); ++k) {
        auto& readers = p.segmentReaders[k];
        for (const int c : p.segments[k]) {
            readers.insert(readers.end(), p.cellCounts[c].begin(), p.cellCounts[c].end());
        }
        std::sort(readers.begin(), readers.end());
        readers.erase(std::unique(readers.begin(), readers.end()), readers.end());
    }
}

std::optional<Puzzle> readPuzzle(const Problem& problem) {
    StovidBoardData board;
    if (!board.loadProblem(std::make_shared<Problem>(problem))) {
        return std::nullopt;
    }
    std::vector<Room> rooms;
    for (const Heya& h : board.heyaArray()) {
        rooms.push_back({h.x(), h.y(), h.width(), h.height(), h.number()});
    }
    return makePuzzle(board.width(), board.height(), rooms, board.board());
}

std::string questionText(const std::vector<Room>& rooms) {
    std::string text;
    for (const Room& r : rooms) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(r.x) + ' ' + std::to_string(r.y) + ' ' + std::to_string(r.width) +
                ' ' + std::to_string(r.height);
        if (r.number >= 0) {
            text += ' ' + std::to_string(r.number);
        }
    }
    return text;
}

Deduction deduce(const Puzzle& puzzle, int maxLevel, const Grid* solution) {
    Deduction result;
    const Reasoner reasoner(puzzle, solution);
    State s = reasoner.initial();
    result.level = reasoner.run(s, std::clamp(maxLevel, 1, solution != nullptr ? 5 : 4));
    result.contradiction = s.contradiction;
    result.solved = !s.contradiction && s.unknown == 0;
    result.effort = s.effort;
    result.grid = std::move(s.grid);
    return result;
}

std::optional<StovidStep> nextStep(const Puzzle& puzzle, const Grid& grid, int maxLevel) {
    if (static_cast<int>(grid.size()) != puzzle.size()) {
        return std::nullopt;
    }
    const Reasoner reasoner(puzzle, nullptr);
    State s = reasoner.initial();
    for (int c = 0; c < puzzle.size() && !s.contradiction; ++c) {
        if (grid[c] == kShaded || grid[c] == kOpen) {
            reasoner.assign(s, c, grid[c]);
        }
    }
    if (s.contradiction) {
        return std::nullopt;
    }
    StovidStep step;
    int nextCell = 0;
    reasoner.propagate(s, &step);
    if (step.level == 0 && !s.contradiction && s.unknown > 0) {
        const bool found = (maxLevel >= 2 && reasoner.stepPlacements(s, &step)) ||
                           (maxLevel >= 3 && reasoner.stepConnectivity(s, &step)) ||
                           (maxLevel >= 4 && reasoner.stepTrials(s, nextCell, &step));
        if (!found) {
            return std::nullopt;
        }
    }
    if (s.contradiction || step.level == 0) {
        return std::nullopt;
    }
    for (int c = 0; c < puzzle.size(); ++c) {
        if (grid[c] != s.grid[c]) {
            step.moves.emplace_back(c, s.grid[c] == kShaded);
        }
    }
    return step;
}

Count countSolutions(const Puzzle& puzzle, int limit, long nodeBudget) {
    const Reasoner reasoner(puzzle, nullptr);
    SearchRun search(puzzle, reasoner);
    search.limit = limit;
    search.nodeBudget = nodeBudget;
    if (limit > 0) {
        search.run(reasoner.initial());
    }
    return std::move(search.out);
}

Count plainSearch(const Puzzle& puzzle, int limit) {
    const Reasoner reasoner(puzzle, nullptr);
    SearchRun search(puzzle, reasoner);
    search.connectivity = false;
    search.limit = limit;
    if (limit > 0) {
        search.run(reasoner.initial());
    }
    return std::move(search.out);
}

std::optional<Grid> randomSolution(const Puzzle& puzzle, toolkit::MersenneRandom& rng,
                                   long nodeBudget) {
    const Reasoner reasoner(puzzle, nullptr);
    SearchRun search(puzzle, reasoner);
    search.limit = 1;
    search.nodeBudget = nodeBudget;
    search.rng = &rng;
    search.run(reasoner.initial());
    if (search.out.grids.empty()) {
        return std::nullopt;
    }
    return search.out.grids.front();
}

}  // namespace lumisk::solver::stovid_engine
