// The room-shading engine: constraints from a question, the deduction techniques by
// level, the counting search and the random search. See stovid_solver.cpp for what each
// level holds.
#include <algorithm>

#include "genres/stovid/stovid_board_data.h"
#include "tools/solvers/stovid_solver.h"

namespace lumisk::solver::stovid_engine {

namespace {

enum class Step { kStuck, kProgress, kContradiction };

// A grid being solved, with an optional trail of the cells set, so that a search can take
// its assignments back without copying the grid at every node.
struct Work {
    Grid grid;
    std::vector<int>* trail = nullptr;

    // Sets a cell; false when it already holds the other state.
    bool assign(int cell, std::uint8_t state, bool& changed) {
        std::uint8_t& current = grid[cell];
        if (current == state) {
            return true;
        }
        if (current != kUnknown) {
            return false;
        }
        current = state;
        changed = true;
        if (trail != nullptr) {
            trail->push_back(cell);
        }
        return true;
    }
};

// Level 1, to a fixed point: neighbours of a shaded cell are unshaded; a room holding its
// number has its other cells unshaded, a room that needs all its undecided cells has them
// shaded; a three-room run with one undecided cell left has it shaded.
Step basicRules(const Puzzle& p, Work& w) {
    bool any = false;
    for (;;) {
        bool changed = false;
        for (int c = 0; c < p.size(); ++c) {
            if (w.grid[c] != kShaded) {
                continue;
            }
            for (const int nb : p.neighbours[c]) {
                if (nb >= 0 && !w.assign(nb, kOpen, changed)) {
                    return Step::kContradiction;
                }
            }
        }
        for (std::size_t i = 0; i < p.counts.size(); ++i) {
            long shaded = 0;
            long unknown = 0;
            for (const int c : p.counts[i]) {
                shaded += w.grid[c] == kShaded ? 1 : 0;
                unknown += w.grid[c] == kUnknown ? 1 : 0;
            }
            const long number = p.countNumbers[i];
            if (shaded > number || shaded + unknown < number) {
                return Step::kContradiction;
            }
            if (unknown == 0 || (shaded != number && shaded + unknown != number)) {
                continue;
            }
            const std::uint8_t fill = shaded == number ? kOpen : kShaded;
            for (const int c : p.counts[i]) {
                if (w.grid[c] == kUnknown) {
                    w.assign(c, fill, changed);
                }
            }
        }
        for (const auto& segment : p.segments) {
            int unknown = 0;
            int last = -1;
            bool satisfied = false;
            for (const int c : segment) {
                if (w.grid[c] == kShaded) {
                    satisfied = true;
                    break;
                }
                if (w.grid[c] == kUnknown) {
                    ++unknown;
                    last = c;
                }
            }
            if (satisfied) {
                continue;
            }
            if (unknown == 0) {
                return Step::kContradiction;
            }
            if (unknown == 1) {
                w.assign(last, kShaded, changed);
            }
        }
        if (!changed) {
            return any ? Step::kProgress : Step::kStuck;
        }
        any = true;
    }
}

// Level 2: for one numbered room at a time, every way to place its missing shaded cells
// on its undecided cells without two touching and without leaving a three-room run that
// lies in the room unshaded; cells shaded in every way are shaded, cells shaded in none
// are unshaded.
Step roomPlacements(const Puzzle& p, Work& w) {
    constexpr long kNodeBudget = 200000;
    std::vector<int> bitOf(p.size(), -1);
    for (std::size_t i = 0; i < p.counts.size(); ++i) {
        std::vector<int> cells;
        int shaded = 0;
        for (const int c : p.counts[i]) {
            shaded += w.grid[c] == kShaded ? 1 : 0;
            if (w.grid[c] == kUnknown) {
                cells.push_back(c);
            }
        }
        const int need = p.countNumbers[i] - shaded;
        const int k = static_cast<int>(cells.size());
        if (k == 0 || k > 64 || need <= 0 || need >= k) {
            continue;  // nothing to place, too large, or a level-1 case
        }
        for (int b = 0; b < k; ++b) {
            bitOf[cells[b]] = b;
        }
        std::vector<std::uint64_t> touching(k, 0);
        for (int b = 0; b < k; ++b) {
            for (const int nb : p.neighbours[cells[b]]) {
                if (nb >= 0 && bitOf[nb] >= 0) {
                    touching[b] |= std::uint64_t{1} << bitOf[nb];
                }
            }
        }
        // Runs whose undecided cells all lie here and that have no shaded cell yet: a
        // placement must shade one of those cells.
        std::vector<std::uint64_t> runs;
        for (const int c : cells) {
            for (const int s : p.cellSegments[c]) {
                std::uint64_t mask = 0;
                bool usable = true;
                for (const int sc : p.segments[s]) {
                    if (w.grid[sc] == kShaded || (w.grid[sc] == kUnknown && bitOf[sc] < 0)) {
                        usable = false;
                        break;
                    }
                    if (w.grid[sc] == kUnknown) {
                        mask |= std::uint64_t{1} << bitOf[sc];
                    }
                }
                if (usable && std::find(runs.begin(), runs.end(), mask) == runs.end()) {
                    runs.push_back(mask);
                }
            }
        }
        std::uint64_t always = ~std::uint64_t{0};
        std::uint64_t ever = 0;
        long valid = 0;
        long nodes = 0;
        bool exhausted = false;
        // Depth-first over the cells in order: take or skip each.
        auto place = [&](auto&& self, int b, int left, std::uint64_t chosen) -> void {
            if (exhausted || ++nodes > kNodeBudget) {
                exhausted = true;
                return;
            }
            if (left == 0) {
                for (const std::uint64_t run : runs) {
                    if ((run & chosen) == 0) {
                        return;
                    }
                }
                ++valid;
                always &= chosen;
                ever |= chosen;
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
        for (const int c : cells) {
            bitOf[c] = -1;
        }
        if (exhausted) {
            continue;
        }
        if (valid == 0) {
            return Step::kContradiction;
        }
        bool changed = false;
        for (int b = 0; b < k; ++b) {
            const std::uint64_t bit = std::uint64_t{1} << b;
            if ((always & bit) != 0) {
                w.assign(cells[b], kShaded, changed);
            } else if ((ever & bit) == 0) {
                w.assign(cells[b], kOpen, changed);
            }
        }
        if (changed) {
            return Step::kProgress;
        }
    }
    return Step::kStuck;
}

// Level 3: the unshaded cells must form one area. Undecided cells that cannot reach the
// unshaded ones are shaded; an undecided cell whose shading would split the unshaded
// cells (a cut vertex of the not-shaded cells between two unshaded ones) is unshaded.
Step connectivity(const Puzzle& p, Work& w) {
    const int n = p.size();
    int root = -1;
    int totalOpen = 0;
    for (int c = 0; c < n; ++c) {
        if (w.grid[c] == kOpen) {
            totalOpen += 1;
            if (root < 0) {
                root = c;
            }
        }
    }
    if (root < 0) {
        return Step::kStuck;
    }
    // Depth-first search from an unshaded cell over not-shaded cells, iteratively, with
    // discovery times, low links and the unshaded count of every subtree.
    std::vector<int> disc(n, -1);
    std::vector<int> low(n, 0);
    std::vector<int> parent(n, -1);
    std::vector<int> below(n, 0);
    std::vector<std::uint8_t> nextEdge(n, 0);
    std::vector<bool> cut(n, false);
    std::vector<int> stack{root};
    int time = 0;
    disc[root] = low[root] = time++;
    below[root] = 1;
    while (!stack.empty()) {
        const int v = stack.back();
        if (nextEdge[v] < 4) {
            const int u = p.neighbours[v][nextEdge[v]++];
            if (u < 0 || w.grid[u] == kShaded) {
                continue;
            }
            if (disc[u] < 0) {
                parent[u] = v;
                disc[u] = low[u] = time++;
                below[u] = w.grid[u] == kOpen ? 1 : 0;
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
        if (low[v] >= disc[up] && w.grid[up] == kUnknown && below[v] > 0 &&
            totalOpen - below[v] > 0) {
            cut[up] = true;
        }
    }
    bool changed = false;
    for (int c = 0; c < n; ++c) {
        if (disc[c] < 0) {
            if (w.grid[c] == kOpen) {
                return Step::kContradiction;  // an unshaded cell the others cannot reach
            }
            if (w.grid[c] == kUnknown) {
                w.assign(c, kShaded, changed);
            }
        } else if (cut[c]) {
            w.assign(c, kOpen, changed);
        }
    }
    return changed ? Step::kProgress : Step::kStuck;
}

Step applyLevel(const Puzzle& p, Work& w, int level);

// Levels 1 to `maxLevel` (at most 3) to a fixed point; false on a contradiction.
bool closeUnder(const Puzzle& p, Work& w, int maxLevel) {
    for (;;) {
        if (basicRules(p, w) == Step::kContradiction) {
            return false;
        }
        bool progress = false;
        for (int level = 2; level <= maxLevel && !progress; ++level) {
            const Step s = applyLevel(p, w, level);
            if (s == Step::kContradiction) {
                return false;
            }
            progress = s == Step::kProgress;
        }
        if (!progress) {
            return true;
        }
    }
}

// Level 4: assume one state of one undecided cell, close under levels 1-3; a
// contradiction proves the other state.
Step trials(const Puzzle& p, Work& w) {
    for (int c = 0; c < p.size(); ++c) {
        if (w.grid[c] != kUnknown) {
            continue;
        }
        for (const std::uint8_t state : {std::uint8_t{kShaded}, std::uint8_t{kOpen}}) {
            Work trial{w.grid, nullptr};
            trial.grid[c] = state;
            if (!closeUnder(p, trial, 3)) {
                bool changed = false;
                w.assign(c, state == kShaded ? kOpen : kShaded, changed);
                return Step::kProgress;
            }
        }
    }
    return Step::kStuck;
}

Step applyLevel(const Puzzle& p, Work& w, int level) {
    switch (level) {
        case 1:
            return basicRules(p, w);
        case 2:
            return roomPlacements(p, w);
        case 3:
            return connectivity(p, w);
        default:
            return trials(p, w);
    }
}

bool hasUnknown(const Grid& g) {
    return std::find(g.begin(), g.end(), kUnknown) != g.end();
}

// The cell a search branches on: one of the run with the fewest undecided cells (it needs a
// shaded one), else one of a numbered room, else the first undecided cell; -1 when none.
int branchCell(const Puzzle& p, const Grid& g) {
    int best = -1;
    int bestUnknown = 0;
    for (const auto& segment : p.segments) {
        int unknown = 0;
        int first = -1;
        bool satisfied = false;
        for (const int c : segment) {
            if (g[c] == kShaded) {
                satisfied = true;
                break;
            }
            if (g[c] == kUnknown) {
                first = first < 0 ? c : first;
                ++unknown;
            }
        }
        if (!satisfied && unknown > 0 && (best < 0 || unknown < bestUnknown)) {
            best = first;
            bestUnknown = unknown;
        }
    }
    if (best >= 0) {
        return best;
    }
    for (const auto& cells : p.counts) {
        for (const int c : cells) {
            if (g[c] == kUnknown) {
                return c;
            }
        }
    }
    const auto it = std::find(g.begin(), g.end(), kUnknown);
    return it == g.end() ? -1 : static_cast<int>(it - g.begin());
}

// Levels 1 and 3 to a fixed point: the propagation of the searches.
bool propagateForSearch(const Puzzle& p, Work& w) {
    for (;;) {
        if (basicRules(p, w) == Step::kContradiction) {
            return false;
        }
        const Step s = connectivity(p, w);
        if (s == Step::kContradiction) {
            return false;
        }
        if (s == Step::kStuck) {
            return true;
        }
    }
}

struct Search {
    const Puzzle& p;
    Work work;
    std::vector<int> trail;
    int limit = 2;
    int found = 0;
    std::vector<Grid>* grids = nullptr;
    std::mt19937_64* rng = nullptr;  // random branching when set
    long nodeBudget = -1;            // unlimited when negative
    long nodes = 0;

    bool outOfBudget() const { return nodeBudget >= 0 && nodes > nodeBudget; }

    void undoTo(std::size_t mark) {
        while (trail.size() > mark) {
            work.grid[trail.back()] = kUnknown;
            trail.pop_back();
        }
    }

    void run() {
        if (found >= limit || outOfBudget()) {
            return;
        }
        ++nodes;
        if (!propagateForSearch(p, work)) {
            return;
        }
        int cell;
        std::uint8_t firstState = kShaded;
        if (rng != nullptr) {
            std::vector<int> open;
            for (int c = 0; c < p.size(); ++c) {
                if (work.grid[c] == kUnknown) {
                    open.push_back(c);
                }
            }
            cell = open.empty() ? -1 : open[below(*rng, open.size())];
            firstState = below(*rng, 3) == 0 ? kShaded : kOpen;
        } else {
            cell = branchCell(p, work.grid);
        }
        if (cell < 0) {
            ++found;
            if (grids != nullptr) {
                grids->push_back(work.grid);
            }
            return;
        }
        const std::uint8_t secondState = firstState == kShaded ? kOpen : kShaded;
        for (const std::uint8_t state : {firstState, secondState}) {
            const std::size_t mark = trail.size();
            work.grid[cell] = state;
            trail.push_back(cell);
            run();
            undoTo(mark);
            if (found >= limit || outOfBudget()) {
                return;
            }
        }
    }
};

}  // namespace

Puzzle makePuzzle(int width, int height, const std::vector<Room>& rooms,
                  const std::vector<std::int64_t>& entries) {
    Puzzle p;
    p.width = width;
    p.height = height;
    const int n = width * height;
    p.cellCounts.assign(n, {});
    p.cellSegments.assign(n, {});
    p.neighbours.assign(n, {-1, -1, -1, -1});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto& nb = p.neighbours[x + y * width];
            nb = {x > 0 ? x - 1 + y * width : -1, x + 1 < width ? x + 1 + y * width : -1,
                  y > 0 ? x + (y - 1) * width : -1, y + 1 < height ? x + (y + 1) * width : -1};
        }
    }
    for (const Room& room : rooms) {
        if (room.number < 0) {
            continue;
        }
        std::vector<int> cells;
        for (int y = room.y; y < room.y + room.height; ++y) {
            for (int x = room.x; x < room.x + room.width; ++x) {
                cells.push_back(x + y * width);
            }
        }
        for (const int c : cells) {
            p.cellCounts[c].push_back(static_cast<int>(p.counts.size()));
        }
        p.counts.push_back(std::move(cells));
        p.countNumbers.push_back(room.number);
    }
    // Per line, the shortest run from each start that meets a third room; a run is dropped
    // when the next start's run ends at the same cell (it lies inside this one).
    auto addLines = [&](int lanes, int length, auto cellAt) {
        for (int lane = 0; lane < lanes; ++lane) {
            std::vector<int> ends(length, -1);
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
                std::vector<int> cells;
                for (int i = a; i <= ends[a]; ++i) {
                    cells.push_back(cellAt(lane, i));
                }
                for (const int c : cells) {
                    p.cellSegments[c].push_back(static_cast<int>(p.segments.size()));
                }
                p.segments.push_back(std::move(cells));
            }
        }
    };
    addLines(height, width, [width](int y, int x) { return x + y * width; });
    addLines(width, height, [width](int x, int y) { return x + y * width; });
    return p;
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

Deduction deduce(const Puzzle& puzzle, int maxLevel) {
    Deduction result;
    Work w{Grid(puzzle.size(), kUnknown), nullptr};
    for (;;) {
        const Step basic = basicRules(puzzle, w);
        if (basic == Step::kContradiction) {
            result.contradiction = true;
            break;
        }
        if (basic == Step::kProgress) {
            result.level = std::max(result.level, 1);
        }
        if (!hasUnknown(w.grid)) {
            result.solved = true;
            result.level = std::max(result.level, 1);
            break;
        }
        Step step = Step::kStuck;
        for (int level = 2; level <= maxLevel && step == Step::kStuck; ++level) {
            step = applyLevel(puzzle, w, level);
            if (step == Step::kProgress) {
                result.level = std::max(result.level, level);
            }
        }
        if (step == Step::kContradiction) {
            result.contradiction = true;
            break;
        }
        if (step == Step::kStuck) {
            break;
        }
    }
    result.grid = std::move(w.grid);
    return result;
}

Count countSolutions(const Puzzle& puzzle, int limit, long nodeBudget) {
    Count count;
    Search search{puzzle, Work{Grid(puzzle.size(), kUnknown), nullptr}, {}, limit, 0, &count.grids};
    search.work.trail = &search.trail;
    search.nodeBudget = nodeBudget;
    search.run();
    count.solutions = search.found;
    count.complete = search.found >= limit || !search.outOfBudget();
    return count;
}

std::optional<Grid> randomSolution(const Puzzle& puzzle, std::mt19937_64& rng, long nodeBudget) {
    std::vector<Grid> solutions;
    Search search{puzzle, Work{Grid(puzzle.size(), kUnknown), nullptr}, {}, 1, 0, &solutions};
    search.work.trail = &search.trail;
    search.rng = &rng;
    search.nodeBudget = nodeBudget;
    search.run();
    if (solutions.empty()) {
        return std::nullopt;
    }
    return solutions.front();
}

}  // namespace lumisk::solver::stovid_engine
