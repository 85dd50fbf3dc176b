// The Lumisk solver's reasoning: propagation by tiers of technique, the grader built on
// them, and the solution count by search.
//
// Levels, by the hardest technique the grader needed (it always uses the easiest one that
// makes progress, so the level is the least reasoning that solves the problem):
//   1  single constraints alone: a light darkens every cell it sees; a numbered block that
//      has its lights darkens its other neighbours, one that needs every open neighbour
//      lights them all; a cell that only one cell can still light gets that light
//   2  two constraints together: a cell is dark when its light would leave another cell
//      without any cell able to light it, or a numbered block without enough open
//      neighbours for its number
//   3  counting over segments: two unlit cells whose disjoint candidate sets fill two
//      segments between them take that pair of segments' only lights, darkening the rest
//      of both segments and their crossing
//   4  case analysis one level deep: assume a light (or a dark cell), reason with levels
//      1-3, and take the opposite when that meets a contradiction
//   5  anything more: the search finishes what one level of case analysis cannot
#include <algorithm>
#include <cassert>

#include "tools/solvers/lumisk_solver.h"

namespace lumisk::solver::lumisk_engine {

LumiskGrid::LumiskGrid(int width, int height, std::vector<int> kinds)
    : width_(width), height_(height), kinds_(std::move(kinds)) {
    assert(width_ >= 0 && height_ >= 0 && static_cast<int>(kinds_.size()) == size());
    rowSegment_.assign(kinds_.size(), -1);
    columnSegment_.assign(kinds_.size(), -1);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const int cell = x + y * width_;
            if (!isOpen(cell)) {
                continue;
            }
            if (x == 0 || !isOpen(cell - 1)) {
                segments_.emplace_back();
            }
            rowSegment_[cell] = static_cast<int>(segments_.size()) - 1;
            segments_.back().push_back(cell);
        }
    }
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            const int cell = x + y * width_;
            if (!isOpen(cell)) {
                continue;
            }
            if (y == 0 || !isOpen(cell - width_)) {
                segments_.emplace_back();
            }
            columnSegment_[cell] = static_cast<int>(segments_.size()) - 1;
            segments_.back().push_back(cell);
        }
    }
    for (int cell = 0; cell < size(); ++cell) {
        if (isOpen(cell)) {
            openCells_.push_back(cell);
            continue;
        }
        if (kinds_[cell] < 0 || kinds_[cell] > 4) {
            continue;
        }
        const int x = cell % width_;
        const int y = cell / width_;
        std::vector<int> around;
        if (y > 0 && isOpen(cell - width_)) {
            around.push_back(cell - width_);
        }
        if (y + 1 < height_ && isOpen(cell + width_)) {
            around.push_back(cell + width_);
        }
        if (x > 0 && isOpen(cell - 1)) {
            around.push_back(cell - 1);
        }
        if (x + 1 < width_ && isOpen(cell + 1)) {
            around.push_back(cell + 1);
        }
        clues_.push_back(cell);
        clueNeighbours_.push_back(std::move(around));
    }
}

std::string LumiskGrid::questionText() const {
    std::string text;
    text.reserve(kinds_.size());
    for (const int k : kinds_) {
        text.push_back(k == kOpenCell ? '9' : static_cast<char>('0' + k));
    }
    return text;
}

namespace {

enum : std::int8_t { kUnknown = 0, kLight = 1, kDark = 2 };

// What is known about every open cell; blocks stay kUnknown and are never read.
struct State {
    std::vector<std::int8_t> cell;
    std::vector<std::uint8_t> segmentLit;
    bool contradiction = false;
};

class Reasoner {
public:
    explicit Reasoner(const LumiskGrid& grid) : g_(grid) {}

    State initial() const {
        State s;
        s.cell.assign(g_.size(), kUnknown);
        s.segmentLit.assign(g_.segmentCount(), 0);
        return s;
    }

    bool lit(const State& s, int c) const {
        return s.segmentLit[g_.rowSegment(c)] != 0 || s.segmentLit[g_.columnSegment(c)] != 0;
    }

    // A light on c; every unknown cell it sees turns dark. False when nothing changed.
    bool placeLight(State& s, int c) const {
        if (s.cell[c] == kLight) {
            return false;
        }
        if (s.cell[c] == kDark || lit(s, c)) {
            s.contradiction = true;
            return false;
        }
        s.cell[c] = kLight;
        for (const int segment : {g_.rowSegment(c), g_.columnSegment(c)}) {
            s.segmentLit[segment] = 1;
            for (const int other : g_.segmentCells(segment)) {
                if (other != c && s.cell[other] == kUnknown) {
                    s.cell[other] = kDark;
                }
            }
        }
        return true;
    }

    bool setDark(State& s, int c) const {
        if (s.cell[c] == kDark) {
            return false;
        }
        if (s.cell[c] == kLight) {
            s.contradiction = true;
            return false;
        }
        s.cell[c] = kDark;
        return true;
    }

    // The unknown cells that could still light c (c itself included), ascending by
    // segment walk; c is listed once.
    void candidates(const State& s, int c, std::vector<int>& out) const {
        out.clear();
        for (const int other : g_.segmentCells(g_.rowSegment(c))) {
            if (s.cell[other] == kUnknown) {
                out.push_back(other);
            }
        }
        for (const int other : g_.segmentCells(g_.columnSegment(c))) {
            if (other != c && s.cell[other] == kUnknown) {
                out.push_back(other);
            }
        }
    }

    bool solved(const State& s) const {
        return !s.contradiction && std::all_of(g_.openCells().begin(), g_.openCells().end(),
                                               [&](int c) { return lit(s, c); });
    }

    // Level 1 to its fixpoint. True when anything changed; sets the contradiction flag when
    // a numbered block or an unlit cell can no longer be satisfied.
    bool applySingles(State& s) const {
        bool any = false;
        for (bool changed = true; changed && !s.contradiction;) {
            changed = false;
            for (std::size_t i = 0; i < g_.clues().size() && !s.contradiction; ++i) {
                const int number = g_.kind(g_.clues()[i]);
                int lights = 0;
                int unknown = 0;
                for (const int n : g_.clueNeighbours(i)) {
                    lights += s.cell[n] == kLight;
                    unknown += s.cell[n] == kUnknown;
                }
                if (lights > number || lights + unknown < number) {
                    s.contradiction = true;
                    break;
                }
                if (unknown == 0) {
                    continue;
                }
                if (lights == number) {
                    for (const int n : g_.clueNeighbours(i)) {
                        if (s.cell[n] == kUnknown) {
                            changed |= setDark(s, n);
                        }
                    }
                } else if (lights + unknown == number) {
                    for (const int n : g_.clueNeighbours(i)) {
                        if (s.cell[n] == kUnknown) {
                            changed |= placeLight(s, n);
                        }
                    }
                }
            }
            for (const int c : g_.openCells()) {
                if (s.contradiction) {
                    break;
                }
                if (lit(s, c)) {
                    continue;
                }
                int count = 0;
                int only = -1;
                for (const int segment : {g_.rowSegment(c), g_.columnSegment(c)}) {
                    for (const int other : g_.segmentCells(segment)) {
                        if (s.cell[other] == kUnknown &&
                            (other != c || segment == g_.rowSegment(c))) {
                            ++count;
                            only = other;
                        }
                    }
                }
                if (count == 0) {
                    s.contradiction = true;
                } else if (count == 1) {
                    changed |= placeLight(s, only);
                }
            }
            any |= changed;
        }
        return any;
    }

    // Level 2, one pass.
    bool applyPairs(State& s) const {
        bool changed = false;
        std::vector<int> need;
        for (const int c : g_.openCells()) {
            if (lit(s, c)) {
                continue;
            }
            candidates(s, c, need);
            if (need.size() < 2) {
                continue;
            }
            // A cell that sees every candidate of c (and is not one) would leave c unlit.
            const int first = need.front();
            for (const int segment : {g_.rowSegment(first), g_.columnSegment(first)}) {
                for (const int x : g_.segmentCells(segment)) {
                    if (s.cell[x] != kUnknown ||
                        std::find(need.begin(), need.end(), x) != need.end()) {
                        continue;
                    }
                    if (std::all_of(need.begin(), need.end(),
                                    [&](int n) { return g_.sees(x, n); })) {
                        changed |= setDark(s, x);
                    }
                }
            }
        }
        std::vector<int> open;
        for (std::size_t i = 0; i < g_.clues().size(); ++i) {
            int lights = 0;
            open.clear();
            for (const int n : g_.clueNeighbours(i)) {
                lights += s.cell[n] == kLight;
                if (s.cell[n] == kUnknown) {
                    open.push_back(n);
                }
            }
            const int missing = g_.kind(g_.clues()[i]) - lights;
            if (missing <= 0 || static_cast<int>(open.size()) <= missing) {
                continue;
            }
            // A cell whose light darkens too many of the block's open neighbours.
            for (const int n : open) {
                for (const int segment : {g_.rowSegment(n), g_.columnSegment(n)}) {
                    for (const int x : g_.segmentCells(segment)) {
                        if (s.cell[x] != kUnknown ||
                            std::find(open.begin(), open.end(), x) != open.end()) {
                            continue;
                        }
                        const auto seen = std::count_if(open.begin(), open.end(),
                                                        [&](int o) { return g_.sees(x, o); });
                        if (static_cast<int>(open.size()) - seen < missing) {
                            changed |= setDark(s, x);
                        }
                    }
                }
            }
        }
        return changed;
    }

    // Level 3, stopping at the first pair of segments that teaches something.
    bool applyCounting(State& s) const {
        std::vector<int> first;
        std::vector<int> second;
        std::vector<int> mark(g_.size(), -1);
        int stamp = 0;
        for (const int c1 : g_.openCells()) {
            if (lit(s, c1)) {
                continue;
            }
            candidates(s, c1, first);
            if (first.size() < 2) {
                continue;
            }
            const int s0 = first.front();
            for (const int a : {g_.rowSegment(s0), g_.columnSegment(s0)}) {
                int rest = -1;
                for (const int n : first) {
                    if (!g_.inSegment(n, a)) {
                        rest = n;
                        break;
                    }
                }
                if (rest < 0) {
                    continue;
                }
                for (const int b : {g_.rowSegment(rest), g_.columnSegment(rest)}) {
                    if (b == a || !std::all_of(first.begin(), first.end(), [&](int n) {
                            return g_.inSegment(n, a) || g_.inSegment(n, b);
                        })) {
                        continue;
                    }
                    ++stamp;
                    // Every unlit cell that an unknown cell of a or b could light.
                    for (const int segment : {a, b}) {
                        for (const int t : g_.segmentCells(segment)) {
                            if (s.cell[t] != kUnknown ||
                                std::find(first.begin(), first.end(), t) != first.end()) {
                                continue;
                            }
                            for (const int tseg : {g_.rowSegment(t), g_.columnSegment(t)}) {
                                for (const int c2 : g_.segmentCells(tseg)) {
                                    if (mark[c2] == stamp || lit(s, c2)) {
                                        continue;
                                    }
                                    mark[c2] = stamp;
                                    candidates(s, c2, second);
                                    if (second.empty() ||
                                        !std::all_of(second.begin(), second.end(), [&](int n) {
                                            return (g_.inSegment(n, a) || g_.inSegment(n, b)) &&
                                                   std::find(first.begin(), first.end(), n) ==
                                                       first.end();
                                        })) {
                                        continue;
                                    }
                                    if (darkenOutside(s, a, b, first, second)) {
                                        return true;
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        return false;
    }

    // Level 4, stopping at the first assumption that fails.
    bool applyTrials(State& s) const {
        for (const int c : g_.openCells()) {
            if (s.cell[c] != kUnknown) {
                continue;
            }
            for (const bool assumeLight : {true, false}) {
                State trial = s;
                if (assumeLight) {
                    placeLight(trial, c);
                } else {
                    setDark(trial, c);
                }
                propagate(trial, 3);
                if (trial.contradiction) {
                    if (assumeLight) {
                        setDark(s, c);
                    } else {
                        placeLight(s, c);
                    }
                    return true;
                }
            }
        }
        return false;
    }

    // Levels 1 to maxTier (at most 3) until nothing changes or a contradiction shows.
    void propagate(State& s, int maxTier) const {
        while (true) {
            applySingles(s);
            if (s.contradiction) {
                return;
            }
            if (maxTier >= 2 && applyPairs(s)) {
                continue;
            }
            if (maxTier >= 3 && applyCounting(s)) {
                continue;
            }
            return;
        }
    }

    // The least-technique run: always the easiest tier that makes progress.
    LumiskGrade grade(int maxTier) const {
        LumiskGrade result;
        State s = initial();
        while (true) {
            applySingles(s);
            if (s.contradiction) {
                result.contradiction = true;
                return result;
            }
            if (solved(s)) {
                result.solved = true;
                for (const int c : g_.openCells()) {
                    if (s.cell[c] == kLight) {
                        result.lights.push_back(c);
                    }
                }
                return result;
            }
            int used = 0;
            if (maxTier >= 2 && applyPairs(s)) {
                used = 2;
            } else if (maxTier >= 3 && applyCounting(s)) {
                used = 3;
            } else if (maxTier >= 4 && applyTrials(s)) {
                used = 4;
            } else {
                return result;
            }
            result.level = std::max(result.level, used);
        }
    }

    void search(State& s, int limit, LumiskCount& count) const {
        applySingles(s);
        if (s.contradiction) {
            return;
        }
        // Branch on the unlit cell with the fewest candidates.
        int best = -1;
        std::size_t bestSize = 0;
        std::vector<int> need;
        for (const int c : g_.openCells()) {
            if (lit(s, c)) {
                continue;
            }
            candidates(s, c, need);
            if (best < 0 || need.size() < bestSize) {
                best = c;
                bestSize = need.size();
                if (bestSize == 2) {
                    break;
                }
            }
        }
        if (best < 0) {
            if (++count.solutions == 1) {
                for (const int c : g_.openCells()) {
                    if (s.cell[c] == kLight) {
                        count.lights.push_back(c);
                    }
                }
            }
            return;
        }
        candidates(s, best, need);
        for (std::size_t i = 0; i < need.size() && count.solutions < limit; ++i) {
            State child = s;
            for (std::size_t j = 0; j < i; ++j) {
                setDark(child, need[j]);
            }
            placeLight(child, need[i]);
            if (!child.contradiction) {
                search(child, limit, count);
            }
        }
    }

private:
    // The conclusion of level 3 for segments a and b holding the lights of two disjoint
    // candidate sets: every other unknown cell of a and b, and their crossing, is dark.
    bool darkenOutside(State& s, int a, int b, const std::vector<int>& first,
                       const std::vector<int>& second) const {
        bool changed = false;
        for (const int segment : {a, b}) {
            for (const int t : g_.segmentCells(segment)) {
                if (s.cell[t] != kUnknown) {
                    continue;
                }
                const bool crossing = g_.inSegment(t, a) && g_.inSegment(t, b);
                const bool listed = std::find(first.begin(), first.end(), t) != first.end() ||
                                    std::find(second.begin(), second.end(), t) != second.end();
                if (crossing || !listed) {
                    changed |= setDark(s, t);
                }
            }
        }
        return changed;
    }

    const LumiskGrid& g_;
};

}  // namespace

LumiskCount countSolutions(const LumiskGrid& grid, int limit) {
    const Reasoner reasoner(grid);
    LumiskCount count;
    State s = reasoner.initial();
    reasoner.search(s, limit, count);
    return count;
}

LumiskGrade gradeWithin(const LumiskGrid& grid, int maxTier) {
    return Reasoner(grid).grade(maxTier);
}

int gradeLevel(const LumiskGrid& grid) {
    const LumiskGrade result = gradeWithin(grid, 4);
    if (result.contradiction) {
        return 0;
    }
    return result.solved ? result.level : 5;
}

}  // namespace lumisk::solver::lumisk_engine
