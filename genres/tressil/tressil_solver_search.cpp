// The Tressil complete search: a plain depth-first search over the edges that counts single
// loops, with only the immediate rules of numbers and grid points and the rule that no loop
// may close before the answer is complete. Changes are kept on a trail and taken back on
// backtracking, so a node costs a few assignments and no copy. Its node count is the
// measure of search effort that the grader's levels are held against.
#include <cassert>

#include "genres/tressil/tressil_solver.h"

namespace lumisk::solver::tressil_engine {

namespace {

constexpr std::int8_t kOpenEdge = -1;
constexpr std::int8_t kNoLine = 0;
constexpr std::int8_t kOnLoop = 1;

class LoopSearch {
public:
    explicit LoopSearch(const TressilGrid& grid);

    // Counts solutions up to `limit`; the lines of the first go to `out`.
    void run(int limit, TressilCount& out);

private:
    struct Mark {
        std::size_t edges;
        std::size_t mates;
        int ends;
        int unknown;
        bool closed;
    };
    Mark mark() const { return {edgeTrail_.size(), mateTrail_.size(), ends_, unknown_, closed_}; }
    void undo(const Mark& m);
    void setMate(int point, int value) {
        mateTrail_.emplace_back(point, mate_[point]);
        mate_[point] = value;
    }
    // Records an edge's value and its counts; false when that breaks a rule at once.
    bool set(int edge, std::int8_t value);
    // Applies the immediate rules until nothing follows; false on a contradiction.
    bool propagate();
    int branchEdge() const;

    const TressilGrid& g_;
    std::vector<std::int8_t> edge_;
    std::vector<std::int8_t> pointLines_, pointOpen_, cellLines_, cellOpen_;
    std::vector<int> mate_;
    std::vector<int> edgeTrail_;
    std::vector<std::pair<int, int>> mateTrail_;
    std::vector<int> queue_;  // points p as p, cells c as pointCount + c
    int ends_ = 0;
    int unknown_ = 0;
    bool closed_ = false;
};

LoopSearch::LoopSearch(const TressilGrid& grid) : g_(grid) {
    edge_.assign(g_.edgeCount(), kOpenEdge);
    unknown_ = g_.edgeCount();
    pointLines_.assign(g_.pointCount(), 0);
    pointOpen_.assign(g_.pointCount(), 0);
    mate_.resize(g_.pointCount());
    for (int p = 0; p < g_.pointCount(); ++p) {
        mate_[p] = p;
        for (int e : g_.pointEdges(p)) {
            if (e >= 0) {
                ++pointOpen_[p];
            }
        }
        queue_.push_back(p);
    }
    cellLines_.assign(g_.cellCount(), 0);
    cellOpen_.assign(g_.cellCount(), 4);
    for (int c = 0; c < g_.cellCount(); ++c) {
        if (g_.clue(c) != kNoClue) {
            queue_.push_back(g_.pointCount() + c);
        }
    }
}

void LoopSearch::undo(const Mark& m) {
    while (edgeTrail_.size() > m.edges) {
        const int e = edgeTrail_.back();
        edgeTrail_.pop_back();
        const bool line = edge_[e] == kOnLoop;
        edge_[e] = kOpenEdge;
        for (int p : g_.edgePoints(e)) {
            ++pointOpen_[p];
            if (line) {
                --pointLines_[p];
            }
        }
        for (int c : g_.edgeCells(e)) {
            if (c >= 0) {
                ++cellOpen_[c];
                if (line) {
                    --cellLines_[c];
                }
            }
        }
    }
    while (mateTrail_.size() > m.mates) {
        mate_[mateTrail_.back().first] = mateTrail_.back().second;
        mateTrail_.pop_back();
    }
    ends_ = m.ends;
    unknown_ = m.unknown;
    closed_ = m.closed;
    queue_.clear();
}

bool LoopSearch::set(int edge, std::int8_t value) {
    if (edge_[edge] != kOpenEdge) {
        return edge_[edge] == value;
    }
    edge_[edge] = value;
    edgeTrail_.push_back(edge);
    --unknown_;
    const bool line = value == kOnLoop;
    for (int p : g_.edgePoints(edge)) {
        --pointOpen_[p];
        if (line) {
            ++pointLines_[p];
        }
        queue_.push_back(p);
    }
    for (int c : g_.edgeCells(edge)) {
        if (c >= 0) {
            --cellOpen_[c];
            if (line) {
                ++cellLines_[c];
            }
            if (g_.clue(c) != kNoClue) {
                queue_.push_back(g_.pointCount() + c);
            }
        }
    }
    if (!line) {
        return true;
    }
    const int a = g_.edgePoints(edge)[0];
    const int b = g_.edgePoints(edge)[1];
    const int da = pointLines_[a] - 1;
    const int db = pointLines_[b] - 1;
    if (closed_ || da >= 2 || db >= 2) {
        return false;
    }
    if (da == 1 && db == 1 && mate_[a] == b) {
        // The line closes a loop: the answer, if no other path is left.
        if (ends_ != 2) {
            return false;
        }
        closed_ = true;
        ends_ = 0;
        setMate(a, -1);
        setMate(b, -1);
        return true;
    }
    const int ma = da == 0 ? a : mate_[a];
    const int mb = db == 0 ? b : mate_[b];
    ends_ += (da == 0 ? 1 : -1) + (db == 0 ? 1 : -1);
    if (da == 1) {
        setMate(a, -1);
    }
    if (db == 1) {
        setMate(b, -1);
    }
    setMate(ma, mb);
    setMate(mb, ma);
    if (ends_ > 2) {
        // Joining the new path's ends would close a loop with other paths left over.
        const int f = g_.edgeBetween(ma, mb);
        if (f >= 0 && edge_[f] == kOpenEdge) {
            return set(f, kNoLine);
        }
    }
    return true;
}

bool LoopSearch::propagate() {
    const int points = g_.pointCount();
    for (;;) {
        if (queue_.empty()) {
            if (closed_ && unknown_ > 0) {
                // The loop is finished: nothing else is a line.
                for (int e = 0; e < g_.edgeCount(); ++e) {
                    if (edge_[e] == kOpenEdge && !set(e, kNoLine)) {
                        return false;
                    }
                }
                continue;
            }
            return closed_ || unknown_ > 0;
        }
        const int item = queue_.back();
        queue_.pop_back();
        if (item < points) {
            const int lines = pointLines_[item];
            const int open = pointOpen_[item];
            if (lines > 2 || (lines == 1 && open == 0)) {
                return false;
            }
            if (open == 0 || (lines == 1 && open > 1) || (lines == 0 && open > 1)) {
                continue;
            }
            const std::int8_t value = lines == 1 ? kOnLoop : kNoLine;
            for (int e : g_.pointEdges(item)) {
                if (e >= 0 && edge_[e] == kOpenEdge && !set(e, value)) {
                    return false;
                }
            }
            continue;
        }
        const int c = item - points;
        const int clue = g_.clue(c);
        const int lines = cellLines_[c];
        const int open = cellOpen_[c];
        if (lines > clue || lines + open < clue) {
            return false;
        }
        if (open > 0 && (lines == clue || lines + open == clue)) {
            const std::int8_t value = lines == clue ? kNoLine : kOnLoop;
            for (int e : g_.cellEdges(c)) {
                if (edge_[e] == kOpenEdge && !set(e, value)) {
                    return false;
                }
            }
        }
    }
}

// A path end with the fewest open edges continues the path, which settles the most; without
// a path, an open side of the number that needs the largest share of its open sides.
int LoopSearch::branchEdge() const {
    int best = -1;
    int bestOpen = 5;
    for (int p = 0; p < g_.pointCount() && bestOpen > 2; ++p) {
        if (pointLines_[p] == 1 && pointOpen_[p] < bestOpen) {
            for (int e : g_.pointEdges(p)) {
                if (e >= 0 && edge_[e] == kOpenEdge) {
                    best = e;
                    bestOpen = pointOpen_[p];
                    break;
                }
            }
        }
    }
    if (best >= 0) {
        return best;
    }
    int bestNeed = -1;
    for (int c = 0; c < g_.cellCount(); ++c) {
        if (g_.clue(c) == kNoClue || cellOpen_[c] == 0) {
            continue;
        }
        const int need = 4 * (g_.clue(c) - cellLines_[c]) / cellOpen_[c];
        if (need > bestNeed) {
            for (int e : g_.cellEdges(c)) {
                if (edge_[e] == kOpenEdge) {
                    best = e;
                    bestNeed = need;
                    break;
                }
            }
        }
    }
    if (best >= 0) {
        return best;
    }
    for (int e = 0; e < g_.edgeCount(); ++e) {
        if (edge_[e] == kOpenEdge) {
            return e;
        }
    }
    return -1;
}

void LoopSearch::run(int limit, TressilCount& out) {
    struct Frame {
        Mark mark;
        int edge;
        bool secondTried;
    };
    std::vector<Frame> frames;
    ++out.nodes;
    bool alive = propagate();
    for (;;) {
        if (alive && closed_) {
            if (out.solutions++ == 0) {
                for (int e = 0; e < g_.edgeCount(); ++e) {
                    if (edge_[e] == kOnLoop) {
                        out.lines.push_back(e);
                    }
                }
            }
            if (out.solutions >= limit) {
                return;
            }
            alive = false;
        }
        if (alive) {
            const int e = branchEdge();
            assert(e >= 0);
            frames.push_back({mark(), e, false});
            ++out.nodes;
            alive = set(e, kOnLoop) && propagate();
            continue;
        }
        // Back to the latest branch whose cross side is still to be tried.
        while (!frames.empty() && frames.back().secondTried) {
            frames.pop_back();
        }
        if (frames.empty()) {
            return;
        }
        Frame& f = frames.back();
        undo(f.mark);
        f.secondTried = true;
        ++out.nodes;
        alive = set(f.edge, kNoLine) && propagate();
    }
}

}  // namespace

TressilCount plainSearch(const TressilGrid& grid, int limit) {
    TressilCount out;
    if (grid.cellCount() == 0 || limit <= 0) {
        return out;
    }
    LoopSearch search(grid);
    search.run(limit, out);
    return out;
}

}  // namespace lumisk::solver::tressil_engine
