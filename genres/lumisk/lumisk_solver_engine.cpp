// The Lumisk solver's reasoning: the deductions by level, the grader built on them, the
// solution count by search and the plain search that measures a problem.
//
// Levels, by the hardest deduction the grader needed (it always uses the easiest one that
// makes progress, so the level is the least reasoning that solves the problem):
//
//   level  rule                  what it says
//   1      lumisk.light-seen     a cell that a light sees holds no light
//   1      lumisk.clue-done      a numbered block with all its lights: its other neighbours
//                                are dark
//   1      lumisk.clue-needs-all a numbered block that needs every open neighbour lights them
//   1      lumisk.only-candidate an unlit cell that one cell alone can still light: that cell
//                                holds a light
//   2      lumisk.would-blind    a cell that sees every cell able to light some unlit cell is
//                                dark (its light would leave that cell unlit)
//   2      lumisk.would-starve   a cell whose light would darken so many of a numbered block's
//                                open neighbours that the rest cannot hold its number is dark
//                                (the diagonal patterns of the 3s, 2s and 1s)
//   3      lumisk.clue-claim     counting at a block: unlit cells that only the block's
//                                neighbours can light, with disjoint choices, use up its
//                                number, so its other neighbours are dark
//   3      lumisk.segment-pair   counting over segments: two unlit cells whose disjoint
//                                choices lie in the same two segments take those segments'
//                                only lights; the rest of both segments is dark
//   4      lumisk.trial          a cell that two cells alone can light: assume one of them
//                                holds the light, follow with level 1, and when that meets a
//                                contradiction it is dark
//   5      lumisk.free-trial     assume a light or a dark cell anywhere, follow with level 1,
//                                and take the opposite on a contradiction
//   5      lumisk.nested-trial   the same with free trials inside the assumption
//   5      lumisk.search         what nested trials do not settle, the search does
//
// The effort measure weighs every deduction by its level (kStepWeight) and adds, for the
// trials, the assumptions tried before one failed, so within a level it grows with the
// number of steps and with how hard the failing assumption was to find.
#include <algorithm>
#include <cassert>
#include <deque>
#include <tuple>

#include "genres/lumisk/lumisk_solver.h"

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
        }
    }
    cluesBeside_.resize(kinds_.size());
    buildClues();
}

void LumiskGrid::setBlockKind(int cell, int kind) {
    assert(!isOpen(cell) && kind >= 0 && kind <= kPlainBlock);
    kinds_[cell] = kind;
    buildClues();
}

void LumiskGrid::buildClues() {
    clues_.clear();
    for (auto& beside : cluesBeside_) {
        beside.clear();
    }
    std::size_t count = 0;
    for (int cell = 0; cell < size(); ++cell) {
        if (kinds_[cell] < 0 || kinds_[cell] > 4) {
            continue;
        }
        if (clueNeighbours_.size() <= count) {
            clueNeighbours_.emplace_back();
        }
        std::vector<int>& around = clueNeighbours_[count];
        around.clear();
        const int x = cell % width_;
        const int y = cell / width_;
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
        for (const int n : around) {
            cluesBeside_[n].push_back(static_cast<int>(count));
        }
        clues_.push_back(cell);
        ++count;
    }
    clueNeighbours_.resize(count);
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

enum : std::int8_t { kUnknown = kUnknownCell, kLight = kLightCell, kDark = kDarkCell };

// What is known about every open cell; blocks stay kUnknown and are never read.
struct State {
    std::vector<std::int8_t> cell;
    std::vector<std::uint8_t> segmentLit;
    // Unknown cells per segment.
    std::vector<std::uint16_t> segmentUnknown;
    // Cells settled since level 1 last looked, and whether it has never looked at all; the
    // same for level 2.
    std::vector<int> changed;
    bool fresh = true;
    std::vector<int> changedForPairs;
    bool freshForPairs = true;
    bool contradiction = false;
};

// Where a rule reports what it did. In single-step mode the first firing is recorded and
// ends the rule; otherwise firings are only counted by the rules' return values.
struct Journal {
    bool fired = false;
    LumiskRule rule = LumiskRule::kLightSeen;
    std::vector<int> reasons;
};

// The kinds of assumption, by level: 4 lights one of the two cells that alone can light
// some unlit cell; 5 assumes a light or a dark cell anywhere, and then nests assumptions.
enum class TrialKind { kBinary, kFree, kNested };

class Reasoner {
public:
    explicit Reasoner(const LumiskGrid& grid)
        : g_(grid),
          mark_(grid.size(), 0),
          segmentMark_(grid.segmentCount(), 0),
          clueMark_(grid.clues().size(), 0),
          queuedClue_(grid.clues().size(), 0),
          queuedSegment_(grid.segmentCount(), 0),
          skip_(3, std::vector<std::uint32_t>(grid.size() * 2, 0)),
          stamp_(3, 0),
          cursor_(3, 0),
          scratch_(3) {}

    State initial() const {
        State s;
        s.cell.assign(g_.size(), kUnknown);
        s.segmentLit.assign(g_.segmentCount(), 0);
        s.segmentUnknown.resize(g_.segmentCount());
        for (int segment = 0; segment < g_.segmentCount(); ++segment) {
            s.segmentUnknown[segment] = static_cast<std::uint16_t>(g_.segmentCells(segment).size());
        }
        return s;
    }

    // Settles an unknown cell.
    void settle(State& s, int c, std::int8_t value) const {
        s.cell[c] = value;
        --s.segmentUnknown[g_.rowSegment(c)];
        --s.segmentUnknown[g_.columnSegment(c)];
        s.changed.push_back(c);
        s.changedForPairs.push_back(c);
    }

    // How many unknown cells could still light c (c itself included).
    int candidateCount(const State& s, int c) const {
        return s.segmentUnknown[g_.rowSegment(c)] + s.segmentUnknown[g_.columnSegment(c)] -
               (s.cell[c] == kUnknown ? 1 : 0);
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
        settle(s, c, kLight);
        for (const int segment : {g_.rowSegment(c), g_.columnSegment(c)}) {
            s.segmentLit[segment] = 1;
            for (const int other : g_.segmentCells(segment)) {
                if (s.cell[other] == kUnknown) {
                    settle(s, other, kDark);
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
        settle(s, c, kDark);
        return true;
    }

    // The unknown cells that could still light c (c itself included), row segment first;
    // c is listed once.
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

    static bool note(Journal* j, LumiskRule rule, std::initializer_list<int> reasons) {
        if (j == nullptr) {
            return false;
        }
        j->fired = true;
        j->rule = rule;
        j->reasons.assign(reasons);
        return true;
    }

    // Level 1 to its fixpoint (in single-step mode, to its first firing), looking only at
    // the blocks and segments around the cells settled since it last ran. The number of
    // firings; sets the contradiction flag when a numbered block or an unlit cell can no
    // longer be satisfied.
    int applySingles(State& s, Journal* j = nullptr) const {
        int firings = 0;
        clueQueue_.clear();
        segmentQueue_.clear();
        if (s.fresh) {
            s.fresh = false;
            s.changed.clear();
            for (std::size_t i = 0; i < g_.clues().size(); ++i) {
                queueClue(static_cast<int>(i));
            }
            for (int segment = 0; segment < g_.segmentCount(); ++segment) {
                queueSegment(segment);
            }
        }
        std::size_t nextClue = 0;
        std::size_t nextSegment = 0;
        while (!s.contradiction) {
            for (const int x : s.changed) {
                for (const int i : g_.cluesBeside(x)) {
                    queueClue(i);
                }
                queueSegment(g_.rowSegment(x));
                queueSegment(g_.columnSegment(x));
            }
            s.changed.clear();
            if (nextClue < clueQueue_.size()) {
                const int i = clueQueue_[nextClue++];
                queuedClue_[i] = 0;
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
                if (unknown == 0 || (lights != number && lights + unknown != number)) {
                    continue;
                }
                const bool done = lights == number;
                for (const int n : g_.clueNeighbours(i)) {
                    if (s.cell[n] == kUnknown) {
                        done ? setDark(s, n) : placeLight(s, n);
                    }
                }
                ++firings;
                if (note(j, done ? LumiskRule::kClueDone : LumiskRule::kClueNeedsAll,
                         {g_.clues()[i]})) {
                    break;
                }
                continue;
            }
            if (nextSegment == segmentQueue_.size()) {
                break;
            }
            const int segment = segmentQueue_[nextSegment++];
            queuedSegment_[segment] = 0;
            if (s.segmentLit[segment] != 0) {
                continue;
            }
            bool fired = false;
            for (const int c : g_.segmentCells(segment)) {
                if (lit(s, c)) {
                    continue;
                }
                const int count = candidateCount(s, c);
                if (count == 0) {
                    s.contradiction = true;
                    break;
                }
                if (count > 1) {
                    continue;
                }
                int only = c;
                if (s.cell[c] != kUnknown) {
                    for (const int seg : {g_.rowSegment(c), g_.columnSegment(c)}) {
                        for (const int other : g_.segmentCells(seg)) {
                            if (s.cell[other] == kUnknown) {
                                only = other;
                            }
                        }
                    }
                }
                placeLight(s, only);
                ++firings;
                fired = true;
                if (note(j, LumiskRule::kOnlyCandidate, {c})) {
                    break;
                }
                break;  // the segment is lit now
            }
            if (fired && j != nullptr) {
                break;
            }
        }
        // Whatever stays queued after an early stop is looked at again next time.
        for (std::size_t k = nextClue; k < clueQueue_.size(); ++k) {
            queuedClue_[clueQueue_[k]] = 0;
        }
        for (std::size_t k = nextSegment; k < segmentQueue_.size(); ++k) {
            queuedSegment_[segmentQueue_[k]] = 0;
        }
        if (j != nullptr || s.contradiction) {
            s.fresh = true;
        }
        return firings;
    }

    // Level 2, one pass (in single-step mode, to its first firing).
    int applyPairs(State& s, Journal* j = nullptr) const {
        int firings = 0;
        // Only the unlit cells in the segments of the cells settled since the last pass, and
        // the blocks beside them, can teach something new (in single-step mode: all).
        const std::uint32_t stamp = ++markStamp_;
        pairCells_.clear();
        pairClues_.clear();
        if (s.freshForPairs || j != nullptr) {
            pairCells_ = g_.openCells();
            for (std::size_t i = 0; i < g_.clues().size(); ++i) {
                pairClues_.push_back(static_cast<int>(i));
            }
        } else {
            for (const int x : s.changedForPairs) {
                for (const int segment : {g_.rowSegment(x), g_.columnSegment(x)}) {
                    if (segmentMark_[segment] == stamp) {
                        continue;
                    }
                    segmentMark_[segment] = stamp;
                    for (const int c : g_.segmentCells(segment)) {
                        if (mark_[c] != stamp) {
                            mark_[c] = stamp;
                            pairCells_.push_back(c);
                        }
                    }
                }
                for (const int i : g_.cluesBeside(x)) {
                    if (clueMark_[i] != stamp) {
                        clueMark_[i] = stamp;
                        pairClues_.push_back(i);
                    }
                }
            }
        }
        s.changedForPairs.clear();
        if (j == nullptr) {
            s.freshForPairs = false;
        }
        std::vector<int>& need = need_;
        for (const int c : pairCells_) {
            // A cell that sees every candidate of c lies outside c's row and column (there
            // every unknown cell is a candidate), so it sees at most one candidate in each:
            // only a cell with two candidates can be left unlit by one light.
            if (lit(s, c) || candidateCount(s, c) != 2) {
                continue;
            }
            candidates(s, c, need);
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
                        setDark(s, x);
                        ++firings;
                        if (note(j, LumiskRule::kWouldBlindCell, {x, c})) {
                            return firings;
                        }
                    }
                }
            }
        }
        std::vector<int>& open = open_;
        for (const int i : pairClues_) {
            const int missing = missingLights(s, static_cast<int>(i), open);
            // A cell sees at most two of a block's neighbours (one along its row, one along
            // its column), so only a block with one neighbour to spare can be starved.
            if (missing <= 0 || static_cast<int>(open.size()) != missing + 1) {
                continue;
            }
            // A cell whose light darkens too many of the block's open neighbours.
            for (std::size_t k = 0; k < open.size(); ++k) {
                const int n = open[k];
                for (const int segment : {g_.rowSegment(n), g_.columnSegment(n)}) {
                    for (const int x : g_.segmentCells(segment)) {
                        if (s.cell[x] != kUnknown ||
                            std::find(open.begin(), open.end(), x) != open.end()) {
                            continue;
                        }
                        const auto seen = std::count_if(open.begin(), open.end(),
                                                        [&](int o) { return g_.sees(x, o); });
                        if (static_cast<int>(open.size()) - seen < missing) {
                            setDark(s, x);
                            ++firings;
                            if (note(j, LumiskRule::kWouldStarveClue, {x, g_.clues()[i]})) {
                                return firings;
                            }
                        }
                    }
                }
            }
        }
        return firings;
    }

    // Level 3, stopping at the first counting that teaches something.
    int applyCounting(State& s, Journal* j = nullptr) const {
        if (claimClues(s, j)) {
            return 1;
        }
        // Every unlit cell under each pair of segments that holds all its candidates; two
        // cells under one pair with disjoint candidates take the pair's two lights.
        pairEntries_.clear();
        candidateStore_.clear();
        for (const int c : g_.openCells()) {
            if (lit(s, c) || candidateCount(s, c) < 2) {
                continue;
            }
            const int row = g_.rowSegment(c);
            const int column = g_.columnSegment(c);
            int onlyInRow = -1;
            int onlyInColumn = -1;
            int inRow = 0;
            int inColumn = 0;
            const auto begin = static_cast<int>(candidateStore_.size());
            for (const int other : g_.segmentCells(row)) {
                if (other != c && s.cell[other] == kUnknown) {
                    ++inRow;
                    onlyInRow = other;
                    candidateStore_.push_back(other);
                }
            }
            for (const int other : g_.segmentCells(column)) {
                if (other != c && s.cell[other] == kUnknown) {
                    ++inColumn;
                    onlyInColumn = other;
                    candidateStore_.push_back(other);
                }
            }
            const bool self = s.cell[c] == kUnknown;
            if (self) {
                candidateStore_.push_back(c);
            }
            std::sort(candidateStore_.begin() + begin, candidateStore_.end());
            const auto end = static_cast<int>(candidateStore_.size());
            auto add = [&](int a, int b) {
                pairEntries_.push_back({std::min(a, b), std::max(a, b), begin, end, c});
            };
            if (inRow == 0 || inColumn == 0) {
                // All in one segment: two cells there also lie in the two segments across.
                if (end - begin == 2) {
                    const int x = candidateStore_[begin];
                    const int y = candidateStore_[begin + 1];
                    inRow == 0 ? add(g_.rowSegment(x), g_.rowSegment(y))
                               : add(g_.columnSegment(x), g_.columnSegment(y));
                }
                continue;
            }
            add(row, column);
            if (self) {
                if (inColumn == 1) {
                    add(row, g_.rowSegment(onlyInColumn));
                }
                if (inRow == 1) {
                    add(column, g_.columnSegment(onlyInRow));
                }
            } else {
                if (inRow == 1) {
                    add(g_.columnSegment(onlyInRow), column);
                }
                if (inColumn == 1) {
                    add(row, g_.rowSegment(onlyInColumn));
                }
                if (inRow == 1 && inColumn == 1) {
                    add(g_.columnSegment(onlyInRow), g_.rowSegment(onlyInColumn));
                }
            }
        }
        std::sort(pairEntries_.begin(), pairEntries_.end(),
                  [](const PairEntry& x, const PairEntry& y) {
                      return std::tie(x.a, x.b, x.cell) < std::tie(y.a, y.b, y.cell);
                  });
        std::vector<int>& first = need_;
        std::vector<int>& second = open_;
        for (std::size_t i = 0; i < pairEntries_.size();) {
            std::size_t end = i;
            while (end < pairEntries_.size() && pairEntries_[end].a == pairEntries_[i].a &&
                   pairEntries_[end].b == pairEntries_[i].b) {
                ++end;
            }
            for (std::size_t x = i; x < end; ++x) {
                for (std::size_t y = x + 1; y < end; ++y) {
                    const PairEntry& p = pairEntries_[x];
                    const PairEntry& q = pairEntries_[y];
                    const auto* pb = candidateStore_.data() + p.begin;
                    const auto* pe = candidateStore_.data() + p.end;
                    const auto* qb = candidateStore_.data() + q.begin;
                    const auto* qe = candidateStore_.data() + q.end;
                    if (!disjoint(pb, pe, qb, qe)) {
                        continue;
                    }
                    first.assign(pb, pe);
                    second.assign(qb, qe);
                    if (darkenOutside(s, p.a, p.b, first, second)) {
                        note(j, LumiskRule::kSegmentPair, {p.cell, q.cell});
                        return 1;
                    }
                }
            }
            i = end;
        }
        return 0;
    }

    static bool disjoint(const int* a, const int* aEnd, const int* b, const int* bEnd) {
        while (a != aEnd && b != bEnd) {
            if (*a == *b) {
                return false;
            }
            *a < *b ? ++a : ++b;
        }
        return true;
    }

    // The trials of one kind, stopping at the first assumption that fails. `tried` grows
    // by the assumptions followed.
    int applyTrials(State& s, TrialKind kind, Journal* j = nullptr, long* tried = nullptr) const {
        const std::vector<int>& open = g_.openCells();
        const int n = static_cast<int>(open.size());
        const int depth = kind == TrialKind::kNested ? 2 : 1;
        std::vector<std::uint32_t>& skip = skip_[depth];
        const std::uint32_t stamp = ++stamp_[depth];
        if (kind == TrialKind::kBinary) {
            // Only the choices of a cell that two cells alone can light: each of the two
            // may be assumed lit; no cell is assumed dark.
            for (const int c : open) {
                skip[c * 2] = stamp;
                skip[c * 2 + 1] = stamp;
            }
            for (const int u : open) {
                // The count comes from the segments' tallies; the list only where it is two.
                if (lit(s, u) || candidateCount(s, u) != 2) {
                    continue;
                }
                candidates(s, u, need_);
                skip[need_[0] * 2 + 1] = 0;
                skip[need_[1] * 2 + 1] = 0;
            }
        }
        for (int k = 0; k < n; ++k) {
            const int index = (cursor_[depth] + k) % n;
            const int c = open[index];
            for (const bool assumeLight : {true, false}) {
                if (s.cell[c] != kUnknown || skip[c * 2 + (assumeLight ? 1 : 0)] == stamp) {
                    continue;
                }
                State& trial = scratch_[depth];
                trial = s;
                assumeLight ? placeLight(trial, c) : setDark(trial, c);
                followAssumption(trial, kind == TrialKind::kNested);
                if (tried != nullptr) {
                    ++*tried;
                }
                if (trial.contradiction) {
                    assumeLight ? setDark(s, c) : placeLight(s, c);
                    cursor_[depth] = index;
                    note(j,
                         kind == TrialKind::kBinary ? LumiskRule::kTrial
                         : kind == TrialKind::kFree ? LumiskRule::kFreeTrial
                                                    : LumiskRule::kNestedTrial,
                         {c});
                    return 1;
                }
                // Whatever this assumption implied cannot fail on its own: its consequences
                // are among this one's. The cells it settled follow those s had listed for
                // level 2 (nothing clears that list inside an assumption).
                for (std::size_t at = s.changedForPairs.size(); at < trial.changedForPairs.size();
                     ++at) {
                    const int x = trial.changedForPairs[at];
                    skip[x * 2 + (trial.cell[x] == kLight ? 1 : 0)] = stamp;
                }
            }
        }
        return 0;
    }

    // Inside an assumption: level 1, and with `nested` the free trials between its
    // rounds, until nothing changes or a contradiction shows.
    void followAssumption(State& s, bool nested) const {
        while (!s.contradiction) {
            applySingles(s);
            if (s.contradiction || !nested || applyTrials(s, TrialKind::kFree) == 0) {
                return;
            }
        }
    }

    // The least-technique run: always the easiest tier that makes progress.
    LumiskGrade grade(int maxTier) const {
        LumiskGrade result;
        State s = initial();
        while (true) {
            const int singles = applySingles(s);
            result.steps[1] += singles;
            result.effort += singles * kStepWeight[1];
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
            int firings = 0;
            long tried = 0;
            if (maxTier >= 2 && (firings = applyPairs(s)) > 0) {
                used = 2;
            } else if (maxTier >= 3 && (firings = applyCounting(s)) > 0) {
                used = 3;
            } else if (maxTier >= 4 &&
                       (firings = applyTrials(s, TrialKind::kBinary, nullptr, &tried)) > 0) {
                used = 4;
            } else if (maxTier >= 5 &&
                       ((firings = applyTrials(s, TrialKind::kFree, nullptr, &tried)) > 0 ||
                        (firings = applyTrials(s, TrialKind::kNested, nullptr, &tried)) > 0)) {
                used = 5;
            } else if (maxTier >= 5) {
                finishBySearch(s, result);
                return result;
            } else {
                for (const int c : g_.openCells()) {
                    if (s.cell[c] == kUnknown) {
                        result.unknown.push_back(c);
                    }
                }
                return result;
            }
            result.level = std::max(result.level, used);
            result.steps[used] += firings;
            result.effort += static_cast<double>(firings) * kStepWeight[used] +
                             static_cast<double>(tried) * kStepWeight[used] / 16;
        }
    }

    // Level 5's last resort: the search from the state reached; one search node weighs as
    // much as a nested trial's assumption.
    void finishBySearch(const State& s, LumiskGrade& result) const {
        LumiskCount count;
        State copy = s;
        search(copy, 2, count);
        result.level = 5;
        result.steps[5] += 1;
        result.effort += kStepWeight[5] + static_cast<double>(count.nodes) * kStepWeight[5] / 16;
        result.contradiction = count.solutions == 0;
        result.solved = count.solutions == 1;
        if (result.solved) {
            result.lights = count.lights;
        }
    }

    // The first deduction from s by the easiest rule that has one, applied to s.
    bool step(State& s, Journal& j) const {
        if (applySingles(s, &j) > 0 || s.contradiction) {
            return j.fired;
        }
        if (applyPairs(s, &j) > 0 || applyCounting(s, &j) > 0 ||
            applyTrials(s, TrialKind::kBinary, &j) > 0 ||
            applyTrials(s, TrialKind::kFree, &j) > 0 ||
            applyTrials(s, TrialKind::kNested, &j) > 0) {
            return true;
        }
        return false;
    }

    void search(State& s, int limit, LumiskCount& count, std::size_t depth = 0) const {
        ++count.nodes;
        applySingles(s);
        if (s.contradiction) {
            return;
        }
        // Branch on the unlit cell with the fewest candidates.
        int best = -1;
        int bestSize = 0;
        for (const int c : g_.openCells()) {
            if (lit(s, c)) {
                continue;
            }
            const int size = candidateCount(s, c);
            if (best < 0 || size < bestSize) {
                best = c;
                bestSize = size;
                if (bestSize == 2) {
                    break;
                }
            }
        }
        if (searchStack_.size() < depth + 2) {
            searchStack_.resize(depth + 2);
        }
        std::vector<int>& need = searchStack_[depth].choices;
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
            State& child = searchStack_[depth + 1].state;
            child = s;
            for (std::size_t j = 0; j < i; ++j) {
                setDark(child, need[j]);
            }
            placeLight(child, need[i]);
            if (!child.contradiction) {
                search(child, limit, count, depth + 1);
            }
        }
    }

private:
    // The lights numbered block i still needs, with its unknown neighbours in `open`.
    int missingLights(const State& s, int i, std::vector<int>& open) const {
        int lights = 0;
        open.clear();
        for (const int n : g_.clueNeighbours(i)) {
            lights += s.cell[n] == kLight;
            if (s.cell[n] == kUnknown) {
                open.push_back(n);
            }
        }
        return g_.kind(g_.clues()[i]) - lights;
    }

    void queueClue(int i) const {
        if (queuedClue_[i] == 0) {
            queuedClue_[i] = 1;
            clueQueue_.push_back(i);
        }
    }

    void queueSegment(int segment) const {
        if (queuedSegment_[segment] == 0) {
            queuedSegment_[segment] = 1;
            segmentQueue_.push_back(segment);
        }
    }

    // Level 3 at a numbered block: unlit cells whose candidates all lie among the block's
    // unknown neighbours, pairwise disjoint and as many as the lights it still needs, take
    // all its lights; its other unknown neighbours are dark.
    bool claimClues(State& s, Journal* j) const {
        std::vector<int>& open = open_;
        std::vector<int>& need = need_;
        for (std::size_t i = 0; i < g_.clues().size(); ++i) {
            const int missing = missingLights(s, static_cast<int>(i), open);
            if (missing <= 0 || static_cast<int>(open.size()) <= missing) {
                continue;
            }
            // The candidate sets, as masks over `open`, of the unlit cells that only the
            // block's neighbours can light; each with one cell that has it.
            int masks[16] = {};
            int owner[16] = {};
            int found = 0;
            const std::uint32_t stamp = ++markStamp_;
            for (const int o : open) {
                for (const int segment : {g_.rowSegment(o), g_.columnSegment(o)}) {
                    for (const int u : g_.segmentCells(segment)) {
                        if (mark_[u] == stamp || lit(s, u)) {
                            continue;
                        }
                        mark_[u] = stamp;
                        if (candidateCount(s, u) >= static_cast<int>(open.size())) {
                            continue;  // not a proper part of the block's neighbours
                        }
                        candidates(s, u, need);
                        int mask = 0;
                        bool inside = !need.empty();
                        for (const int c : need) {
                            const auto at = std::find(open.begin(), open.end(), c);
                            if (at == open.end()) {
                                inside = false;
                                break;
                            }
                            mask |= 1 << (at - open.begin());
                        }
                        const int full = (1 << open.size()) - 1;
                        if (inside && mask != full &&
                            std::find(masks, masks + found, mask) == masks + found) {
                            masks[found] = mask;
                            owner[found] = u;
                            ++found;
                        }
                    }
                }
            }
            // Every choice of `missing` pairwise disjoint sets (missing is at most 3).
            int chosen[3] = {};
            auto choose = [&](auto&& self, int from, int left, int used) -> bool {
                if (left == 0) {
                    bool changed = false;
                    for (std::size_t k = 0; k < open.size(); ++k) {
                        if ((used & (1 << k)) == 0) {
                            changed |= setDark(s, open[k]);
                        }
                    }
                    if (changed && j != nullptr) {
                        note(j, LumiskRule::kClueClaim, {g_.clues()[i]});
                        for (int k = 0; k < missing; ++k) {
                            j->reasons.push_back(owner[chosen[k]]);
                        }
                    }
                    return changed;
                }
                for (int k = from; k < found; ++k) {
                    if ((masks[k] & used) == 0) {
                        chosen[missing - left] = k;
                        if (self(self, k + 1, left - 1, used | masks[k])) {
                            return true;
                        }
                    }
                }
                return false;
            };
            if (choose(choose, 0, missing, 0)) {
                return true;
            }
        }
        return false;
    }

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
    // Work space: the reasoner is used from one thread, one call at a time.
    mutable std::vector<std::uint32_t> mark_;
    mutable std::uint32_t markStamp_ = 0;
    mutable std::vector<int> need_;
    mutable std::vector<int> open_;
    // Level 3's pairs of segments (a < b) with the unlit cell whose candidates they hold,
    // those candidates being candidateStore_[begin, end).
    struct PairEntry {
        int a, b, begin, end, cell;
    };
    mutable std::vector<PairEntry> pairEntries_;
    // Level 2's cells and blocks to look at, and the marks that keep them single.
    mutable std::vector<int> pairCells_;
    mutable std::vector<int> pairClues_;
    mutable std::vector<std::uint32_t> segmentMark_;
    mutable std::vector<std::uint32_t> clueMark_;
    mutable std::vector<int> candidateStore_;
    mutable std::vector<int> clueQueue_;
    mutable std::vector<int> segmentQueue_;
    mutable std::vector<std::uint8_t> queuedClue_;
    mutable std::vector<std::uint8_t> queuedSegment_;
    // Per trial depth: assumptions known not to fail, the round they belong to, where the
    // last round found its failure, and the assumed state.
    mutable std::vector<std::vector<std::uint32_t>> skip_;
    mutable std::vector<std::uint32_t> stamp_;
    mutable std::vector<int> cursor_;
    mutable std::vector<State> scratch_;
    // The search's states and choices by depth; a deque, so that growing it leaves the
    // states of the frames above in place.
    struct SearchFrame {
        State state;
        std::vector<int> choices;
    };
    mutable std::deque<SearchFrame> searchStack_;
};

// The plain search of plainSearchNodes: open cells in reading order, light or not.
class PlainSearch {
public:
    explicit PlainSearch(const LumiskGrid& grid)
        : g_(grid),
          segmentLit_(grid.segmentCount(), 0),
          segmentOpen_(grid.segmentCount(), 0),
          clueLights_(grid.clues().size(), 0),
          clueOpen_(grid.clues().size(), 0),
          cluesOf_(grid.size()) {
        for (int segment = 0; segment < grid.segmentCount(); ++segment) {
            segmentOpen_[segment] = static_cast<int>(grid.segmentCells(segment).size());
        }
        for (std::size_t i = 0; i < grid.clues().size(); ++i) {
            const std::vector<int>& neighbours = grid.clueNeighbours(static_cast<int>(i));
            clueOpen_[i] = static_cast<int>(neighbours.size());
            for (const int n : neighbours) {
                cluesOf_[n].push_back(static_cast<int>(i));
            }
        }
    }

    LumiskPlainCount run() {
        for (std::size_t i = 0; i < g_.clues().size(); ++i) {
            if (clueOpen_[i] < g_.kind(g_.clues()[i])) {
                return {0, 1};  // a number with too few open neighbours
            }
        }
        visit(0);
        return {nodes_ > kPlainNodeCap ? -1 : solutions_, nodes_};
    }

private:
    void visit(std::size_t index) {
        ++nodes_;
        if (solutions_ >= 2 || nodes_ > kPlainNodeCap) {
            return;
        }
        if (index == g_.openCells().size()) {
            ++solutions_;
            return;
        }
        const int c = g_.openCells()[index];
        for (const bool light : {false, true}) {
            if (light && (segmentLit_[g_.rowSegment(c)] || segmentLit_[g_.columnSegment(c)])) {
                continue;
            }
            set(c, light, +1);
            if (consistent(c)) {
                visit(index + 1);
            }
            set(c, light, -1);
            if (solutions_ >= 2) {
                return;
            }
        }
    }

    void set(int c, bool light, int sign) {
        for (const int segment : {g_.rowSegment(c), g_.columnSegment(c)}) {
            segmentOpen_[segment] -= sign;
            if (light) {
                segmentLit_[segment] += sign;
            }
        }
        for (const int i : cluesOf_[c]) {
            clueOpen_[i] -= sign;
            if (light) {
                clueLights_[i] += sign;
            }
        }
    }

    bool reachable(int c) const {
        return segmentLit_[g_.rowSegment(c)] || segmentLit_[g_.columnSegment(c)] ||
               segmentOpen_[g_.rowSegment(c)] > 0 || segmentOpen_[g_.columnSegment(c)] > 0;
    }

    // The rules near the cell just decided: its blocks, and every cell of its segments.
    bool consistent(int c) const {
        for (const int i : cluesOf_[c]) {
            const int number = g_.kind(g_.clues()[i]);
            if (clueLights_[i] > number || clueLights_[i] + clueOpen_[i] < number) {
                return false;
            }
        }
        for (const int segment : {g_.rowSegment(c), g_.columnSegment(c)}) {
            for (const int other : g_.segmentCells(segment)) {
                if (!reachable(other)) {
                    return false;
                }
            }
        }
        return true;
    }

    const LumiskGrid& g_;
    std::vector<int> segmentLit_;
    std::vector<int> segmentOpen_;
    std::vector<int> clueLights_;
    std::vector<int> clueOpen_;
    std::vector<std::vector<int>> cluesOf_;
    std::int64_t nodes_ = 0;
    int solutions_ = 0;
};

}  // namespace

int ruleLevel(LumiskRule rule) {
    switch (rule) {
        case LumiskRule::kLightSeen:
        case LumiskRule::kClueDone:
        case LumiskRule::kClueNeedsAll:
        case LumiskRule::kOnlyCandidate:
            return 1;
        case LumiskRule::kWouldBlindCell:
        case LumiskRule::kWouldStarveClue:
            return 2;
        case LumiskRule::kSegmentPair:
        case LumiskRule::kClueClaim:
            return 3;
        case LumiskRule::kTrial:
            return 4;
        case LumiskRule::kFreeTrial:
        case LumiskRule::kNestedTrial:
        case LumiskRule::kSearch:
            return 5;
    }
    return 5;
}

const char* ruleName(LumiskRule rule) {
    switch (rule) {
        case LumiskRule::kLightSeen:
            return "lumisk.light-seen";
        case LumiskRule::kClueDone:
            return "lumisk.clue-done";
        case LumiskRule::kClueNeedsAll:
            return "lumisk.clue-needs-all";
        case LumiskRule::kOnlyCandidate:
            return "lumisk.only-candidate";
        case LumiskRule::kWouldBlindCell:
            return "lumisk.would-blind";
        case LumiskRule::kWouldStarveClue:
            return "lumisk.would-starve";
        case LumiskRule::kSegmentPair:
            return "lumisk.segment-pair";
        case LumiskRule::kClueClaim:
            return "lumisk.clue-claim";
        case LumiskRule::kTrial:
            return "lumisk.trial";
        case LumiskRule::kFreeTrial:
            return "lumisk.free-trial";
        case LumiskRule::kNestedTrial:
            return "lumisk.nested-trial";
        case LumiskRule::kSearch:
            return "lumisk.search";
    }
    return "lumisk.search";
}

LumiskCount countSolutions(const LumiskGrid& grid, int limit) {
    const Reasoner reasoner(grid);
    LumiskCount count;
    State s = reasoner.initial();
    reasoner.search(s, limit, count);
    return count;
}

LumiskPlainCount plainSearch(const LumiskGrid& grid) {
    return PlainSearch(grid).run();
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

std::optional<LumiskDeduction> nextDeduction(const LumiskGrid& grid,
                                             const std::vector<std::int8_t>& known) {
    if (static_cast<int>(known.size()) != grid.size()) {
        return std::nullopt;
    }
    const Reasoner reasoner(grid);
    State s = reasoner.initial();
    for (const int c : grid.openCells()) {
        if (known[c] == kLight) {
            if (reasoner.lit(s, c)) {
                return std::nullopt;  // two lights see each other
            }
            reasoner.settle(s, c, kLight);
            s.segmentLit[grid.rowSegment(c)] = 1;
            s.segmentLit[grid.columnSegment(c)] = 1;
        } else if (known[c] == kDark) {
            reasoner.settle(s, c, kDark);
        }
    }
    LumiskDeduction d;
    // A light's row and column first: the board may not show their dots yet.
    for (const int c : grid.openCells()) {
        if (s.cell[c] != kLight) {
            continue;
        }
        for (const int segment : {grid.rowSegment(c), grid.columnSegment(c)}) {
            for (const int other : grid.segmentCells(segment)) {
                if (s.cell[other] == kUnknown) {
                    d.darks.push_back(other);
                }
            }
        }
        if (!d.darks.empty()) {
            d.rule = LumiskRule::kLightSeen;
            d.reasons = {c};
            std::sort(d.darks.begin(), d.darks.end());
            return d;
        }
    }
    if (reasoner.solved(s)) {
        return std::nullopt;
    }
    State after = s;
    Journal journal;
    if (!reasoner.step(after, journal) || after.contradiction) {
        if (after.contradiction) {
            return std::nullopt;
        }
        // Nothing up to nested trials: the search names one cell of the only solution.
        LumiskCount count;
        State copy = s;
        reasoner.search(copy, 2, count);
        if (count.solutions != 1) {
            return std::nullopt;
        }
        for (const int c : grid.openCells()) {
            if (s.cell[c] != kUnknown) {
                continue;
            }
            const bool light = std::binary_search(count.lights.begin(), count.lights.end(), c);
            d.rule = LumiskRule::kSearch;
            d.reasons = {c};
            (light ? d.lights : d.darks).push_back(c);
            return d;
        }
        return std::nullopt;
    }
    d.rule = journal.rule;
    d.reasons = journal.reasons;
    for (const int c : grid.openCells()) {
        if (s.cell[c] == kUnknown && after.cell[c] == kLight) {
            d.lights.push_back(c);
        } else if (s.cell[c] == kUnknown && after.cell[c] == kDark) {
            d.darks.push_back(c);
        }
    }
    return d;
}

}  // namespace lumisk::solver::lumisk_engine
