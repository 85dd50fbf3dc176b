// The Tressil grader's reasoning: the edge state with its incremental counts and path ends,
// propagation by levels of technique, and the grader built on them, which can also name
// its next deduction one at a time. The levels are described in tressil_solver.cpp; the
// complete search is in tressil_solver_search.cpp.
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>

#include "genres/toolkit/trials.h"
#include "genres/toolkit/union_find.h"
#include "genres/tressil/tressil_solver.h"

namespace lumisk::solver::tressil_engine {

TressilGrid::TressilGrid(int width, int height, std::vector<int> clues)
    : width_(width),
      height_(height),
      horizontalCount_(width * (height + 1)),
      clues_(std::move(clues)) {
    assert(width_ >= 0 && height_ >= 0 && static_cast<int>(clues_.size()) == cellCount());
    const int points = width_ + 1;
    edgePoints_.resize(edgeCount());
    edgeCells_.resize(edgeCount());
    pointEdges_.assign(pointCount(), {-1, -1, -1, -1});
    cellEdges_.resize(cellCount());
    auto cellAt = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width_ && y < height_ ? x + y * width_ : -1;
    };
    for (int y = 0; y <= height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const int e = horizontalEdge(x, y);
            const int a = x + y * points;
            edgePoints_[e] = {a, a + 1};
            edgeCells_[e] = {cellAt(x, y - 1), cellAt(x, y)};
            pointEdges_[a][3] = e;
            pointEdges_[a + 1][1] = e;
        }
    }
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x <= width_; ++x) {
            const int e = verticalEdge(x, y);
            const int a = x + y * points;
            edgePoints_[e] = {a, a + points};
            edgeCells_[e] = {cellAt(x - 1, y), cellAt(x, y)};
            pointEdges_[a][2] = e;
            pointEdges_[a + points][0] = e;
        }
    }
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            cellEdges_[x + y * width_] = {horizontalEdge(x, y), verticalEdge(x, y),
                                          horizontalEdge(x, y + 1), verticalEdge(x + 1, y)};
        }
    }
}

int TressilGrid::edgeBetween(int a, int b) const {
    for (int e : pointEdges_[a]) {
        if (e >= 0 && (edgePoints_[e][0] == b || edgePoints_[e][1] == b)) {
            return e;
        }
    }
    return -1;
}

int TressilGrid::boardPosition(int edge) const {
    return 2 * edgePoints_[edge][0] + (isHorizontal(edge) ? 1 : 0);
}

std::string TressilGrid::questionText() const {
    std::string text;
    text.reserve(clues_.size());
    for (int c : clues_) {
        text += c == kNoClue ? '9' : static_cast<char>('0' + c);
    }
    return text;
}

namespace {

// Bit counts of masks up to 8 bits (the windows' masks), without relying on a popcount
// instruction the build may not enable.
constexpr std::array<std::uint8_t, 256> kBitCount = [] {
    std::array<std::uint8_t, 256> counts{};
    for (int i = 0; i < 256; ++i) {
        counts[i] = static_cast<std::uint8_t>((i & 1) + counts[i / 2]);
    }
    return counts;
}();
int bitCount(unsigned mask) {
    assert(mask < 256);
    return kBitCount[mask];
}

constexpr std::int8_t kUnknown = -1;
constexpr std::int8_t kCross = 0;
constexpr std::int8_t kLine = 1;

// A list of at most N items kept in place, so that the many small lists of a board's
// windows cost no allocation.
template <class T, int N>
class SmallList {
public:
    void push_back(const T& item) {
        assert(size_ < N);
        items_[size_++] = item;
    }
    int size() const { return size_; }
    const T& operator[](int i) const { return items_[i]; }
    T& back() { return items_[size_ - 1]; }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + size_; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }

private:
    std::array<T, N> items_{};
    int size_ = 0;
};

// A small set of edges judged together at level 2: one numbered cell, or two numbered
// cells that share a side or a corner. Its variables are the cells' sides; its constraints
// the numbers and, at each corner point, a degree of zero or two counting the edges
// outside the window as they stand.
struct Window {
    SmallList<int, 8> sides;
    // (cell, mask over `sides`) per cell; the window counts only while every one of its
    // cells has a number.
    SmallList<std::pair<int, unsigned>, 2> cells;
    bool pair = false;
    struct Point {
        int point = 0;
        unsigned sideMask = 0;
        SmallList<int, 2> outer;  // the point's edges that are not sides of the window
    };
    SmallList<Point, 8> points;
};

}  // namespace

namespace detail {

// Everything about a board layout that the reasoning reads but never changes, made from the
// layout with all its numbers; a board with fewer numbers uses the windows whose cells all
// still have theirs.
struct Tables {
    explicit Tables(const TressilGrid& g);
    std::vector<Window> windows;
    std::vector<int> cluedCells;
    // The edges along the board's outline.
    std::vector<int> borderEdges;
    // The windows that read an edge, as a side or as an outer edge.
    const int* windowsBegin(int edge) const { return readers.data() + readerStart[edge]; }
    const int* windowsEnd(int edge) const { return readers.data() + readerStart[edge + 1]; }
    std::vector<int> readerStart;  // per edge, then one past the last
    std::vector<int> readers;
};

// The pairs of numbers judged together at level 2: the patterns solvers name, two 3s side
// by side or corner to corner, and a 3 with a 1 at its corner.
bool namedPair(int a, int b, bool diagonal) {
    if (a > b) {
        std::swap(a, b);
    }
    return (a == 3 && b == 3) || (diagonal && a == 1 && b == 3);
}

Tables::Tables(const TressilGrid& g) {
    std::vector<std::pair<int, int>> reads;  // (edge, window)
    const int w = g.width();
    const int h = g.height();
    for (int c = 0; c < g.cellCount(); ++c) {
        if (g.clue(c) != kNoClue) {
            cluedCells.push_back(c);
        }
    }
    auto addWindow = [&](std::initializer_list<int> cells) {
        Window win;
        for (int c : cells) {
            for (int e : g.cellEdges(c)) {
                if (std::find(win.sides.begin(), win.sides.end(), e) == win.sides.end()) {
                    win.sides.push_back(e);
                }
            }
        }
        auto sideIndex = [&](int e) {
            const auto it = std::find(win.sides.begin(), win.sides.end(), e);
            return it == win.sides.end() ? -1 : static_cast<int>(it - win.sides.begin());
        };
        for (int c : cells) {
            unsigned mask = 0;
            for (int e : g.cellEdges(c)) {
                mask |= 1u << sideIndex(e);
            }
            win.cells.push_back({c, mask});
        }
        SmallList<int, 8> points;
        for (int e : win.sides) {
            for (int p : g.edgePoints(e)) {
                if (std::find(points.begin(), points.end(), p) == points.end()) {
                    points.push_back(p);
                }
            }
        }
        for (int p : points) {
            Window::Point wp;
            wp.point = p;
            for (int e : g.pointEdges(p)) {
                if (e < 0) {
                    continue;
                }
                const int i = sideIndex(e);
                if (i >= 0) {
                    wp.sideMask |= 1u << i;
                } else {
                    wp.outer.push_back(e);
                }
            }
            win.points.push_back(wp);
        }
        const int index = static_cast<int>(windows.size());
        const std::size_t first = reads.size();
        for (int e : win.sides) {
            reads.emplace_back(e, index);
        }
        for (const auto& wp : win.points) {
            for (int e : wp.outer) {
                reads.emplace_back(e, index);
            }
        }
        std::sort(reads.begin() + static_cast<std::ptrdiff_t>(first), reads.end());
        reads.erase(std::unique(reads.begin() + static_cast<std::ptrdiff_t>(first), reads.end()),
                    reads.end());
        windows.push_back(win);
    };
    for (int c : cluedCells) {
        addWindow({c});
    }
    for (int c : cluedCells) {
        const int x = c % w;
        const int y = c / w;
        // Right, below, below-right and below-left neighbours: every pair once.
        const int offsets[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
        for (const auto& o : offsets) {
            const int nx = x + o[0];
            const int ny = y + o[1];
            if (nx < 0 || nx >= w || ny >= h) {
                continue;
            }
            const int n = nx + ny * w;
            if (g.clue(n) != kNoClue && namedPair(g.clue(c), g.clue(n), o[0] != 0 && o[1] != 0)) {
                addWindow({c, n});
                windows.back().pair = true;
            }
        }
    }
    for (int e = 0; e < g.edgeCount(); ++e) {
        if (g.edgeCells(e)[0] < 0 || g.edgeCells(e)[1] < 0) {
            borderEdges.push_back(e);
        }
    }
    readerStart.assign(g.edgeCount() + 1, 0);
    for (const auto& read : reads) {
        ++readerStart[read.first + 1];
    }
    for (int e = 0; e < g.edgeCount(); ++e) {
        readerStart[e + 1] += readerStart[e];
    }
    readers.resize(reads.size());
    std::vector<int> fill(readerStart.begin(), readerStart.end() - 1);
    for (const auto& read : reads) {
        readers[fill[read.first]++] = read.second;
    }
}

}  // namespace detail

namespace {

using detail::Tables;

// Parity union-find over the cells and the outside (node cellCount): two nodes joined with
// parity 1 lie on different sides of the loop.
using SideSets = toolkit::ParitySets;

// The answer as the reasoning knows it, with the counts it keeps up to date. A path end is
// a point with exactly one line; `mate` links the two ends of every path.
struct State {
    std::vector<std::int8_t> edge;  // kUnknown, kCross or kLine per edge
    std::vector<std::int8_t> pointLines, pointUnknown;
    std::vector<std::int8_t> cellLines, cellUnknown;
    // Per point: the path's other end at an end, the point itself with no line, -1 inside
    // a path.
    std::vector<int> mate;
    // Windows whose edges changed since they were last judged, 64 to a word.
    std::vector<std::uint64_t> windowDirty;
    // Points and cells whose counts changed: points p as p, cells c as pointCount + c.
    std::vector<int> queue;
    std::vector<std::uint8_t> queued;
    // The decided edges in the order they were decided.
    std::vector<int> trail;
    // The cells and the outside joined by the first `sidesJoined` edges of the trail (made
    // when first read), and whether they disagree.
    SideSets sides;
    int sidesJoined = 0;
    bool sidesBroken = false;
    // Open edges that join the two ends of one path (perhaps no longer so).
    std::vector<int> closers;
    // Open edges whose two cells have come into one set since the sets were last read
    // (perhaps repeated, perhaps decided since).
    std::vector<int> sameSet;
    // Whether the points with an edge that is not crossed were all joined when last looked
    // at, and the edges crossed since then (kept only while they were).
    bool connected = false;
    std::vector<int> newCrosses;
    int ends = 0;         // points with exactly one line
    int unknown = 0;      // undecided edges
    bool closed = false;  // the loop is closed: it is the answer
    bool contradiction = false;
    // The effort so far, and what the next decided edge adds to it.
    long effort = 0;
    int weight = 1;
};

// The weight of an edge decided at each level (index 1-5).
constexpr int kLevelWeight[6] = {0, 1, 3, 9, 27, 81};

int branchEdge(const TressilGrid& g, const State& s);

class Reasoner {
public:
    // `grid` holds the numbers of this board, a subset of those the tables were made from.
    Reasoner(const Tables& tables, const TressilGrid& grid, const std::vector<int>* solution)
        : t_(tables), g_(grid), solution_(solution) {
        for (int c : t_.cluedCells) {
            if (g_.clue(c) != kNoClue) {
                clued_.push_back(c);
            }
        }
    }

    State initial() const;
    void assign(State& s, int edge, std::int8_t value) const;
    // Level 1, and the crossing of every other edge once the loop is closed: runs the
    // queue empty. With `step`, only the first point or number that decides something is
    // applied, and named there.
    void propagate(State& s, TressilStep* step = nullptr) const;
    // One deduction of level 2, 3, 4 or 5; true when it decided an edge or found a
    // contradiction. `step`, when given, is told what was read.
    bool stepWindows(State& s, TressilStep* step = nullptr) const;
    bool stepGlobal(State& s, TressilStep* step = nullptr) const;
    // Trials start at `nextEdge` and go round; it is left after the edge that succeeded.
    bool stepTrials(State& s, int& nextEdge, TressilStep* step = nullptr) const;
    bool stepGuess(State& s, TressilStep* step = nullptr) const;
    // Reasons with levels 1 to maxLevel until nothing more follows; the highest level used.
    int run(State& s, int maxLevel) const;

private:
    void enqueue(State& s, int item) const {
        if (!s.queued[item]) {
            s.queued[item] = 1;
            s.queue.push_back(item);
        }
    }
    bool windowActive(const Window& win) const {
        for (const auto& cell : win.cells) {
            if (g_.clue(cell.first) == kNoClue) {
                return false;
            }
        }
        return true;
    }
    bool evaluateWindow(State& s, const Window& win) const;
    bool closingIsSolution(const State& s, int edge) const;
    bool stillConnected(State& s) const;
    void joinSides(State& s, int edge, int relation) const;

    const Tables& t_;
    const TressilGrid& g_;
    const std::vector<int>* solution_;
    std::vector<int> clued_;
};

State Reasoner::initial() const {
    State s;
    s.edge.assign(g_.edgeCount(), kUnknown);
    s.unknown = g_.edgeCount();
    s.pointLines.assign(g_.pointCount(), 0);
    s.pointUnknown.assign(g_.pointCount(), 0);
    for (int p = 0; p < g_.pointCount(); ++p) {
        for (int e : g_.pointEdges(p)) {
            if (e >= 0) {
                ++s.pointUnknown[p];
            }
        }
    }
    s.cellLines.assign(g_.cellCount(), 0);
    s.cellUnknown.assign(g_.cellCount(), 4);
    s.trail.reserve(static_cast<std::size_t>(g_.edgeCount()));
    s.mate.resize(g_.pointCount());
    for (int p = 0; p < g_.pointCount(); ++p) {
        s.mate[p] = p;
    }
    s.queued.assign(g_.pointCount() + g_.cellCount(), 0);
    for (int p = 0; p < g_.pointCount(); ++p) {
        enqueue(s, p);
    }
    for (int c : clued_) {
        enqueue(s, g_.pointCount() + c);
    }
    const std::size_t windows = t_.windows.size();
    s.windowDirty.assign((windows + 63) / 64, ~std::uint64_t{0});
    if (windows % 64 != 0) {
        s.windowDirty.back() = (std::uint64_t{1} << (windows % 64)) - 1;
    }
    return s;
}

void Reasoner::assign(State& s, int edge, std::int8_t value) const {
    if (s.contradiction) {
        return;
    }
    if (s.edge[edge] != kUnknown) {
        s.contradiction = s.edge[edge] != value;
        return;
    }
    s.edge[edge] = value;
    --s.unknown;
    s.effort += s.weight;
    for (int p : g_.edgePoints(edge)) {
        --s.pointUnknown[p];
        enqueue(s, p);
    }
    for (int c : g_.edgeCells(edge)) {
        if (c >= 0) {
            --s.cellUnknown[c];
            if (value == kLine) {
                ++s.cellLines[c];
            }
            if (g_.clue(c) != kNoClue) {
                enqueue(s, g_.pointCount() + c);
            }
        }
    }
    for (const int* w = t_.windowsBegin(edge); w != t_.windowsEnd(edge); ++w) {
        s.windowDirty[static_cast<std::size_t>(*w) / 64] |= std::uint64_t{1} << (*w % 64);
    }
    s.trail.push_back(edge);
    if (value != kLine) {
        if (s.connected) {
            s.newCrosses.push_back(edge);
        }
        return;
    }
    const int a = g_.edgePoints(edge)[0];
    const int b = g_.edgePoints(edge)[1];
    const int da = s.pointLines[a]++;
    const int db = s.pointLines[b]++;
    if (s.closed || da >= 2 || db >= 2) {
        s.contradiction = true;
        return;
    }
    if (da == 1 && db == 1 && s.mate[a] == b) {
        // The line closes a loop: the answer, if no other path is left.
        if (s.ends != 2) {
            s.contradiction = true;
            return;
        }
        s.closed = true;
        s.ends = 0;
        s.mate[a] = s.mate[b] = -1;
        return;
    }
    const int ma = da == 0 ? a : s.mate[a];
    const int mb = db == 0 ? b : s.mate[b];
    s.ends += (da == 0 ? 1 : -1) + (db == 0 ? 1 : -1);
    if (da == 1) {
        s.mate[a] = -1;
    }
    if (db == 1) {
        s.mate[b] = -1;
    }
    s.mate[ma] = mb;
    s.mate[mb] = ma;
    const int closer = g_.edgeBetween(ma, mb);
    if (closer >= 0 && s.edge[closer] == kUnknown) {
        s.closers.push_back(closer);
    }
}

void Reasoner::propagate(State& s, TressilStep* step) const {
    const int points = g_.pointCount();
    s.weight = kLevelWeight[1];
    while (!s.contradiction) {
        const int before = s.unknown;
        if (s.queue.empty()) {
            if (s.closed && s.unknown > 0) {
                // The loop is finished: nothing else is a line.
                for (int e = 0; e < g_.edgeCount() && !s.contradiction; ++e) {
                    if (s.edge[e] == kUnknown) {
                        assign(s, e, kCross);
                    }
                }
                if (step != nullptr) {
                    step->level = 1;
                    step->rule = TressilRule::kLoopClosed;
                    return;
                }
                continue;
            }
            if (!s.closed && s.unknown == 0) {
                s.contradiction = true;  // every edge decided and no loop drawn
            }
            return;
        }
        const int item = s.queue.back();
        s.queue.pop_back();
        s.queued[item] = 0;
        if (item < points) {
            const int lines = s.pointLines[item];
            const int open = s.pointUnknown[item];
            if (lines > 2 || (lines == 1 && open == 0)) {
                s.contradiction = true;
            } else if (open > 0 && (lines == 2 || (lines == 0 && open == 1))) {
                for (int e : g_.pointEdges(item)) {
                    if (e >= 0 && s.edge[e] == kUnknown) {
                        assign(s, e, kCross);
                    }
                }
            } else if (lines == 1 && open == 1) {
                for (int e : g_.pointEdges(item)) {
                    if (e >= 0 && s.edge[e] == kUnknown) {
                        assign(s, e, kLine);
                    }
                }
            }
            if (step != nullptr && s.unknown < before) {
                step->level = 1;
                step->rule = TressilRule::kPoint;
                for (int e : g_.pointEdges(item)) {
                    if (e >= 0) {
                        step->edges.push_back(e);
                    }
                }
                return;
            }
            continue;
        }
        const int c = item - points;
        const int clue = g_.clue(c);
        const int lines = s.cellLines[c];
        const int open = s.cellUnknown[c];
        if (lines > clue || lines + open < clue) {
            s.contradiction = true;
        } else if (open > 0 && (lines == clue || lines + open == clue)) {
            const std::int8_t value = lines == clue ? kCross : kLine;
            for (int e : g_.cellEdges(c)) {
                if (s.edge[e] == kUnknown) {
                    assign(s, e, value);
                }
            }
            if (step != nullptr) {
                step->level = 1;
                step->rule = TressilRule::kNumber;
                step->cells = {c};
                return;
            }
        }
    }
}

bool Reasoner::evaluateWindow(State& s, const Window& win) const {
    const int n = static_cast<int>(win.sides.size());
    unsigned fixedLines = 0;
    int unknownIndex[8];
    int unknownCount = 0;
    for (int i = 0; i < n; ++i) {
        const std::int8_t v = s.edge[win.sides[i]];
        if (v == kLine) {
            fixedLines |= 1u << i;
        } else if (v == kUnknown) {
            unknownIndex[unknownCount++] = i;
        }
    }
    const int pointCount = static_cast<int>(win.points.size());
    int outerLines[8];
    int outerOpen[8];
    for (int i = 0; i < pointCount; ++i) {
        outerLines[i] = outerOpen[i] = 0;
        for (int e : win.points[i].outer) {
            outerLines[i] += s.edge[e] == kLine ? 1 : 0;
            outerOpen[i] += s.edge[e] == kUnknown ? 1 : 0;
        }
    }
    unsigned always = ~0u;
    unsigned ever = 0;
    bool allFull[8];
    bool allEmpty[8];
    std::fill(allFull, allFull + pointCount, true);
    std::fill(allEmpty, allEmpty + pointCount, true);
    bool feasible = false;
    for (unsigned bits = 0; bits < (1u << unknownCount); ++bits) {
        unsigned mask = fixedLines;
        for (int k = 0; k < unknownCount; ++k) {
            if (bits & (1u << k)) {
                mask |= 1u << unknownIndex[k];
            }
        }
        bool ok = true;
        for (const auto& [cell, cellMask] : win.cells) {
            if (bitCount(mask & cellMask) != g_.clue(cell)) {
                ok = false;
                break;
            }
        }
        if (!ok) {
            continue;
        }
        // The outer lines each point still needs, for degree 0 and for degree 2; -1 when
        // that degree cannot be reached.
        int needs[8][2];
        for (int i = 0; i < pointCount && ok; ++i) {
            const int have = bitCount(mask & win.points[i].sideMask) + outerLines[i];
            for (int k = 0; k < 2; ++k) {
                const int need = 2 * k - have;
                needs[i][k] = need >= 0 && need <= outerOpen[i] ? need : -1;
            }
            ok = needs[i][0] >= 0 || needs[i][1] >= 0;
        }
        if (!ok) {
            continue;
        }
        feasible = true;
        always &= mask;
        ever |= mask;
        for (int i = 0; i < pointCount; ++i) {
            for (int k = 0; k < 2; ++k) {
                if (needs[i][k] >= 0) {
                    allFull[i] = allFull[i] && needs[i][k] == outerOpen[i];
                    allEmpty[i] = allEmpty[i] && needs[i][k] == 0;
                }
            }
        }
    }
    if (!feasible) {
        s.contradiction = true;
        return true;
    }
    bool progress = false;
    for (int k = 0; k < unknownCount; ++k) {
        const int i = unknownIndex[k];
        if (always & (1u << i)) {
            assign(s, win.sides[i], kLine);
            progress = true;
        } else if (!(ever & (1u << i))) {
            assign(s, win.sides[i], kCross);
            progress = true;
        }
    }
    for (int i = 0; i < pointCount; ++i) {
        if (outerOpen[i] == 0 || (!allFull[i] && !allEmpty[i])) {
            continue;
        }
        for (int e : win.points[i].outer) {
            if (s.edge[e] == kUnknown) {
                assign(s, e, allFull[i] ? kLine : kCross);
                progress = true;
            }
        }
    }
    return progress;
}

bool Reasoner::stepWindows(State& s, TressilStep* step) const {
    s.weight = kLevelWeight[2];
    // The dirty windows in index order: a window that decides nothing sets no bit.
    for (std::size_t word = 0; word < s.windowDirty.size() && !s.contradiction; ++word) {
        while (s.windowDirty[word] != 0 && !s.contradiction) {
            const std::uint64_t bits = s.windowDirty[word];
            const int bit = std::countr_zero(bits);
            s.windowDirty[word] = bits & (bits - 1);
            const Window& win = t_.windows[word * 64 + static_cast<std::size_t>(bit)];
            if (windowActive(win) && evaluateWindow(s, win)) {
                if (step != nullptr) {
                    step->level = 2;
                    step->rule = win.pair ? TressilRule::kPairPattern : TressilRule::kCornerPattern;
                    for (const auto& cell : win.cells) {
                        step->cells.push_back(cell.first);
                    }
                    step->edges.assign(win.sides.begin(), win.sides.end());
                }
                return true;
            }
        }
    }
    return s.contradiction;
}

bool Reasoner::closingIsSolution(const State& s, int edge) const {
    for (int c : clued_) {
        int lines = s.cellLines[c];
        for (int e : g_.cellEdges(c)) {
            lines += e == edge ? 1 : 0;
        }
        if (lines != g_.clue(c)) {
            return false;
        }
    }
    return true;
}

// Joins the cells beside a decided edge; when that merges two sets, the open edges between
// them are noted for the rule of inside and outside.
void Reasoner::joinSides(State& s, int edge, int relation) const {
    const int outside = g_.cellCount();
    auto node = [&](int cell) { return cell < 0 ? outside : cell; };
    const auto& cells = g_.edgeCells(edge);
    const auto [ra, pa] = s.sides.find(node(cells[0]));
    const auto [rb, pb] = s.sides.find(node(cells[1]));
    if (ra == rb) {
        s.sidesBroken = (pa ^ pb) != relation;
        return;
    }
    const int small = s.sides.members(ra) <= s.sides.members(rb) ? ra : rb;
    const int large = small == ra ? rb : ra;
    auto note = [&](int member, int e) {
        if (s.edge[e] != kUnknown) {
            return;
        }
        const auto& beside = g_.edgeCells(e);
        const int other = node(beside[0]) == member ? node(beside[1]) : node(beside[0]);
        if (s.sides.find(other).first == large) {
            s.sameSet.push_back(e);
        }
    };
    int member = small;
    do {
        if (member == outside) {
            for (int e : t_.borderEdges) {
                note(member, e);
            }
        } else {
            for (int e : g_.cellEdges(member)) {
                note(member, e);
            }
        }
        member = s.sides.next(member);
    } while (member != small);
    s.sides.join(ra, rb, pa ^ pb ^ relation);
}

// Whether the points with an edge that is not crossed are still all joined, known without
// a search: they were when last looked at, and every edge crossed since has a way round it
// along the other three sides of a cell beside it. Clears the edges crossed since.
bool Reasoner::stillConnected(State& s) const {
    if (!s.connected) {
        return false;
    }
    for (int e : s.newCrosses) {
        bool around = false;
        for (int c : g_.edgeCells(e)) {
            if (c < 0 || around) {
                continue;
            }
            around = true;
            for (int side : g_.cellEdges(c)) {
                around = around && (side == e || s.edge[side] != kCross);
            }
        }
        if (!around) {
            s.connected = false;
            s.newCrosses.clear();
            return false;
        }
    }
    s.newCrosses.clear();
    return true;
}

bool Reasoner::stepGlobal(State& s, TressilStep* step) const {
    s.weight = kLevelWeight[3];
    bool progress = false;
    // Ends one step of the rule `rule` when it decided something.
    auto done = [&](TressilRule rule) {
        if (!progress && !s.contradiction) {
            return false;
        }
        if (step != nullptr) {
            step->level = 3;
            step->rule = rule;
        }
        return true;
    };
    // The single loop: an edge that joins the two ends of one path closes a loop; it may
    // only do so when that loop is the whole answer.
    // Such edges were noted as their paths were made; they are read in the order of the
    // paths' first ends, and the one that may close the answer is kept for later.
    std::vector<int> closers;
    closers.swap(s.closers);
    std::sort(closers.begin(), closers.end(), [&](int x, int y) {
        return std::pair(g_.edgePoints(x)[0], x) < std::pair(g_.edgePoints(y)[0], y);
    });
    closers.erase(std::unique(closers.begin(), closers.end()), closers.end());
    for (int f : closers) {
        if (s.contradiction) {
            break;
        }
        const int a = g_.edgePoints(f)[0];
        if (s.edge[f] != kUnknown || s.pointLines[a] != 1 || s.mate[a] != g_.edgePoints(f)[1]) {
            continue;
        }
        if (s.ends > 2 || !closingIsSolution(s, f)) {
            assign(s, f, kCross);
            progress = true;
            if (step != nullptr) {
                step->edges.push_back(f);
            }
        } else {
            s.closers.push_back(f);
        }
    }
    if (done(TressilRule::kEarlyLoop)) {
        return true;
    }
    // One loop is connected: the grid points joined by lines and open edges fall into
    // groups; a second group with a line is a contradiction, and no edge of a group without
    // a line can be part of the loop once a line exists.
    if (s.unknown > 0 && s.ends > 0 && !stillConnected(s)) {
        std::vector<int> group(g_.pointCount(), -1);
        std::vector<int> stack;
        int lineGroup = -1;
        int groups = 0;
        for (int start = 0; start < g_.pointCount(); ++start) {
            if (group[start] >= 0 || s.pointLines[start] + s.pointUnknown[start] == 0) {
                continue;
            }
            bool hasLine = false;
            group[start] = groups;
            stack.push_back(start);
            while (!stack.empty()) {
                const int p = stack.back();
                stack.pop_back();
                hasLine = hasLine || s.pointLines[p] > 0;
                for (int e : g_.pointEdges(p)) {
                    if (e < 0 || s.edge[e] == kCross) {
                        continue;
                    }
                    const auto& ends = g_.edgePoints(e);
                    const int q = ends[0] == p ? ends[1] : ends[0];
                    if (group[q] < 0) {
                        group[q] = groups;
                        stack.push_back(q);
                    }
                }
            }
            if (hasLine) {
                if (lineGroup >= 0) {
                    s.contradiction = true;
                    return true;
                }
                lineGroup = groups;
            }
            ++groups;
        }
        s.connected = groups <= 1;
        s.newCrosses.clear();
        for (int e = 0; e < g_.edgeCount() && groups > 1; ++e) {
            if (s.edge[e] == kUnknown && group[g_.edgePoints(e)[0]] != lineGroup) {
                assign(s, e, kCross);
                progress = true;
            }
        }
        if (done(TressilRule::kConnected)) {
            return true;
        }
    }
    // Inside and outside: a line separates the cells beside it, a cross joins them.
    const int outside = g_.cellCount();
    SideSets& sides = s.sides;
    auto node = [&](int cell) { return cell < 0 ? outside : cell; };
    if (sides.size() == 0) {
        sides.reset(outside + 1);
    }
    for (; s.sidesJoined < static_cast<int>(s.trail.size()) && !s.sidesBroken; ++s.sidesJoined) {
        const int e = s.trail[static_cast<std::size_t>(s.sidesJoined)];
        joinSides(s, e, s.edge[e] == kLine ? 1 : 0);
    }
    if (s.sidesBroken) {
        s.contradiction = true;
        return true;
    }
    // Only the edges noted since the last reading can have come into one set, and they are
    // taken in edge order.
    std::vector<int> candidates;
    candidates.swap(s.sameSet);
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (int e : candidates) {
        if (s.contradiction) {
            break;
        }
        if (s.edge[e] != kUnknown) {
            continue;
        }
        const auto& cells = g_.edgeCells(e);
        const auto [ra, pa] = sides.find(node(cells[0]));
        const auto [rb, pb] = sides.find(node(cells[1]));
        if (ra == rb) {
            assign(s, e, (pa ^ pb) ? kLine : kCross);
            progress = true;
        }
    }
    if (done(TressilRule::kInsideOutside)) {
        return true;
    }
    // A number counts the neighbours on the other side. Unknown sides whose neighbours
    // share a set move together: try every side assignment of those sets.
    for (int c : clued_) {
        if (s.contradiction || progress) {
            break;
        }
        if (s.cellUnknown[c] < 2) {
            continue;
        }
        const int pc = sides.find(c).second;
        int roots[4];
        int rootCount = 0;
        int sideRoot[4];
        int sideParity[4];
        int sideEdge[4];
        int open = 0;
        for (int e : g_.cellEdges(c)) {
            if (s.edge[e] != kUnknown) {
                continue;
            }
            const auto& cells = g_.edgeCells(e);
            const int other = node(cells[0] == c ? cells[1] : cells[0]);
            const auto [r, p] = sides.find(other);
            int k = 0;
            while (k < rootCount && roots[k] != r) {
                ++k;
            }
            if (k == rootCount) {
                roots[rootCount++] = r;
            }
            sideRoot[open] = k;
            sideParity[open] = p ^ pc;
            sideEdge[open] = e;
            ++open;
        }
        if (rootCount == open) {
            continue;  // no two sides linked: nothing beyond the plain count
        }
        const int need = g_.clue(c) - s.cellLines[c];
        unsigned always = ~0u;
        unsigned ever = 0;
        bool feasible = false;
        for (unsigned flip = 0; flip < (1u << rootCount); ++flip) {
            unsigned lines = 0;
            for (int i = 0; i < open; ++i) {
                if (sideParity[i] ^ ((flip >> sideRoot[i]) & 1u)) {
                    lines |= 1u << i;
                }
            }
            if (bitCount(lines) != need) {
                continue;
            }
            feasible = true;
            always &= lines;
            ever |= lines;
        }
        if (!feasible) {
            s.contradiction = true;
            return true;
        }
        for (int i = 0; i < open; ++i) {
            if (s.edge[sideEdge[i]] != kUnknown) {
                continue;
            }
            if (always & (1u << i)) {
                assign(s, sideEdge[i], kLine);
                progress = true;
            } else if (!(ever & (1u << i))) {
                assign(s, sideEdge[i], kCross);
                progress = true;
            }
        }
        if (progress && step != nullptr) {
            step->cells = {c};
        }
    }
    return done(TressilRule::kSideCount);
}

bool Reasoner::stepTrials(State& s, int& nextEdge, TressilStep* step) const {
    // Every trial reasons with all of levels 1-3 at once: sweeping with level 1 alone
    // first costs more sweeps than it saves.
    return toolkit::decideByTrial(
        s, g_.edgeCount(), nextEdge, std::array<std::int8_t, 2>{kLine, kCross},
        [&](int e) { return s.edge[e] == kUnknown; },
        [&](State& trial, int e, std::int8_t value) { assign(trial, e, value); },
        [&](State& trial) { run(trial, 3); },
        [&](int e, std::int8_t failed) {
            s.weight = kLevelWeight[4];
            assign(s, e, failed == kLine ? kCross : kLine);
            if (step != nullptr) {
                step->level = 4;
                step->rule = TressilRule::kTrial;
                step->edges = {e};
            }
        });
}

bool Reasoner::stepGuess(State& s, TressilStep* step) const {
    if (solution_ == nullptr) {
        return false;
    }
    const int best = branchEdge(g_, s);
    if (best < 0) {
        return false;
    }
    const bool line = std::binary_search(solution_->begin(), solution_->end(), best);
    s.weight = kLevelWeight[5];
    assign(s, best, line ? kLine : kCross);
    if (step != nullptr) {
        step->level = 5;
        step->rule = TressilRule::kGuess;
        step->edges = {best};
    }
    return true;
}

int Reasoner::run(State& s, int maxLevel) const {
    int used = 1;
    int nextEdge = 0;
    propagate(s);
    while (!s.contradiction && !s.closed) {
        if (maxLevel >= 2 && stepWindows(s)) {
            used = std::max(used, 2);
        } else if (maxLevel >= 3 && !s.contradiction && stepGlobal(s)) {
            used = std::max(used, 3);
        } else if (maxLevel >= 4 && !s.contradiction && stepTrials(s, nextEdge)) {
            used = std::max(used, 4);
        } else if (maxLevel >= 5 && !s.contradiction && stepGuess(s)) {
            used = 5;
        } else {
            break;
        }
        propagate(s);
    }
    return used;
}

std::vector<int> lineEdges(const State& s) {
    std::vector<int> lines;
    for (int e = 0; e < static_cast<int>(s.edge.size()); ++e) {
        if (s.edge[e] == kLine) {
            lines.push_back(e);
        }
    }
    return lines;
}

// The open edge to branch on: the one with the highest score, two points for each numbered
// cell beside it (four when that cell has at most two open sides) and three for each of its
// ends that ends a path. Edges among numbers decide the most.
int branchEdge(const TressilGrid& g, const State& s) {
    int best = -1;
    int bestScore = -1;
    for (int e = 0; e < g.edgeCount(); ++e) {
        if (s.edge[e] != kUnknown) {
            continue;
        }
        int score = 0;
        for (int c : g.edgeCells(e)) {
            if (c >= 0 && g.clue(c) != kNoClue) {
                score += s.cellUnknown[c] <= 2 ? 4 : 2;
            }
        }
        for (int p : g.edgePoints(e)) {
            score += s.pointLines[p] == 1 ? 3 : 0;
        }
        if (score > bestScore) {
            bestScore = score;
            best = e;
        }
    }
    return best;
}

}  // namespace

TressilGrader::TressilGrader(const TressilGrid& full) : tables_(std::make_unique<Tables>(full)) {}

TressilGrader::~TressilGrader() = default;

TressilGrade TressilGrader::grade(const TressilGrid& grid, int maxLevel,
                                  const std::vector<int>* solution) const {
    TressilGrade grade;
    if (grid.cellCount() == 0) {
        grade.contradiction = true;
        return grade;
    }
    const Reasoner reasoner(*tables_, grid, solution);
    State s = reasoner.initial();
    grade.level = reasoner.run(s, std::clamp(maxLevel, 1, solution != nullptr ? 5 : 4));
    grade.contradiction = s.contradiction;
    grade.solved = s.closed && !s.contradiction;
    grade.effort = s.effort;
    if (grade.solved) {
        grade.lines = lineEdges(s);
    }
    return grade;
}

std::optional<TressilStep> TressilGrader::nextStep(const TressilGrid& grid,
                                                   const std::vector<int>& edges,
                                                   int maxLevel) const {
    if (grid.cellCount() == 0 || static_cast<int>(edges.size()) != grid.edgeCount()) {
        return std::nullopt;
    }
    const Reasoner reasoner(*tables_, grid, nullptr);
    State s = reasoner.initial();
    for (int e = 0; e < grid.edgeCount() && !s.contradiction; ++e) {
        if (edges[e] == kCross || edges[e] == kLine) {
            reasoner.assign(s, e, static_cast<std::int8_t>(edges[e]));
        }
    }
    if (s.contradiction) {
        return std::nullopt;
    }
    const std::vector<std::int8_t> before = s.edge;
    TressilStep step;
    int nextEdge = 0;
    reasoner.propagate(s, &step);
    if (step.level == 0 && !s.contradiction && !s.closed) {
        const bool found = (maxLevel >= 2 && reasoner.stepWindows(s, &step)) ||
                           (maxLevel >= 3 && reasoner.stepGlobal(s, &step)) ||
                           (maxLevel >= 4 && reasoner.stepTrials(s, nextEdge, &step));
        if (!found) {
            return std::nullopt;
        }
    }
    if (s.contradiction || step.level == 0) {
        return std::nullopt;
    }
    for (int e = 0; e < grid.edgeCount(); ++e) {
        if (before[e] == kUnknown && s.edge[e] != kUnknown) {
            step.moves.emplace_back(e, s.edge[e] == kLine);
        }
    }
    return step;
}

namespace {

// Counts the solutions below `root` up to `limit`, reasoning with levels 1-3 at every node.
// Depth first, with the pending branches on a heap stack rather than the call stack, so
// that a large board cannot exhaust the call stack. The line branch is explored first.
TressilCount countFrom(const Reasoner& reasoner, const TressilGrid& grid, State root, int limit) {
    TressilCount out;
    std::vector<State> pending;
    pending.push_back(std::move(root));
    while (!pending.empty()) {
        State s = std::move(pending.back());
        pending.pop_back();
        ++out.nodes;
        reasoner.run(s, 3);
        if (s.contradiction) {
            continue;
        }
        if (s.closed) {
            if (out.solutions++ == 0) {
                out.lines = lineEdges(s);
            }
            if (out.solutions >= limit) {
                break;
            }
            continue;
        }
        const int e = branchEdge(grid, s);
        assert(e >= 0);
        State cross = s;
        reasoner.assign(cross, e, kCross);
        reasoner.assign(s, e, kLine);
        pending.push_back(std::move(cross));
        pending.push_back(std::move(s));
    }
    return out;
}

}  // namespace

TressilCount TressilGrader::count(const TressilGrid& grid, int limit) const {
    if (grid.cellCount() == 0 || limit <= 0) {
        return {};
    }
    const Reasoner reasoner(*tables_, grid, nullptr);
    return countFrom(reasoner, grid, reasoner.initial(), limit);
}

bool TressilGrader::withinLevel(const TressilGrid& grid, int level) const {
    if (grid.cellCount() == 0) {
        return false;
    }
    const Reasoner reasoner(*tables_, grid, nullptr);
    State s = reasoner.initial();
    reasoner.run(s, std::clamp(level, 1, 3));
    if (s.contradiction || s.closed || level <= 3) {
        return s.closed && !s.contradiction;
    }
    // Levels 1-3 stopped short: the proof and the trials go on from where they stopped,
    // which is where they would reach again from the bare board.
    if (countFrom(reasoner, grid, s, 2).solutions != 1) {
        return false;
    }
    if (level >= 5) {
        return true;
    }
    reasoner.run(s, 4);
    return s.closed && !s.contradiction;
}

TressilCount countSolutions(const TressilGrid& grid, int limit) {
    return TressilGrader(grid).count(grid, limit);
}

TressilGrade gradeWithin(const TressilGrid& grid, int maxLevel) {
    return TressilGrader(grid).grade(grid, std::min(maxLevel, 4));
}

TressilGrade gradeFully(const TressilGrid& grid, const std::vector<int>& solution) {
    TressilGrade grade = TressilGrader(grid).grade(grid, 5, &solution);
    if (grade.contradiction) {
        grade.level = 0;
    }
    return grade;
}

int gradeLevel(const TressilGrid& grid) {
    const TressilGrade grade = gradeWithin(grid, 4);
    if (grade.contradiction) {
        return 0;
    }
    return grade.solved ? grade.level : 5;
}

}  // namespace lumisk::solver::tressil_engine
