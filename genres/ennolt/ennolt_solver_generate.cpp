// The Ennolt generator: a random shading that cannot take another shaded cell, numbers
// (1-9 on boards up to 10 across) on its unshaded cells with no repeat in a line, and
// numbers on its shaded cells that repeat a number of their lines, changed one at a time
// until the shading is the only solution and the grader gives the requested level. A
// level-5 problem is found by a walk from level 4 towards boards that need more and more
// trials, until one of them needs an assumption inside another. Deterministic for a given
// request.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>

#include "genres/ennolt/ennolt_solver.h"
#include "genres/toolkit/flood_fill.h"
#include "genres/toolkit/random.h"

namespace lumisk::solver::ennolt_engine {

namespace {

using Random = toolkit::MersenneRandom;

// The numbers a board uses: 1 to the longer side, but at most 9 on boards up to 10 cells
// across, so that every number is one digit.
int digitsFor(int width, int height) {
    const int side = std::max(width, height);
    return side <= 10 ? std::min(9, side) : side;
}

class Maker {
public:
    Maker(int width, int height, int level, std::uint64_t seed)
        : w_(width),
          h_(height),
          n_(width * height),
          level_(level),
          digits_(digitsFor(width, height)),
          random_(seed ^ (static_cast<std::uint64_t>(width) << 48) ^
                  (static_cast<std::uint64_t>(height) << 40) ^
                  (static_cast<std::uint64_t>(level) << 32)),
          grid_(width, height),
          fill_(width * height) {}

    std::optional<EnnoltGrid> make() {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            if (!shade() || !numberUnshaded()) {
                continue;
            }
            numberShaded();
            if (auto grid = settle()) {
                return grid;
            }
        }
        return std::nullopt;
    }

private:
    static constexpr int kAttempts = 400;
    static constexpr int kWalkSteps = 24;
    // The distance of one level, in the finer steps of distance().
    static constexpr int kLevelStep = 1000;
    // The least board on which a level-5 walk follows the count of trials, and on which
    // walks of levels 4 and 5 grow with the board.
    static constexpr int kTrialWalkCells = 100;

    std::span<const int> neighbours(int cell) const { return grid_.of(cell); }

    bool unshadedConnected() {
        int start = -1;
        int open = 0;
        for (int c = 0; c < n_; ++c) {
            if (!shaded_[c]) {
                ++open;
                start = start < 0 ? c : start;
            }
        }
        if (start < 0) {
            return true;
        }
        const auto reached = fill_.fill(grid_, start, [&](int n) { return !shaded_[n]; });
        return static_cast<int>(reached.size()) == open;
    }

    // Whether the eight cells round `cell` meet the border or shaded cells in two separate
    // runs or more. Only then can shading it (with no shaded neighbour) split a connected
    // unshaded area: otherwise its unshaded neighbours are joined round it.
    bool closesRing(int cell) const {
        static constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
        static constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
        const int x = cell % w_;
        const int y = cell / w_;
        bool blocked[8];
        for (int k = 0; k < 8; ++k) {
            const int nx = x + kDx[k];
            const int ny = y + kDy[k];
            blocked[k] = nx < 0 || ny < 0 || nx >= w_ || ny >= h_ || shaded_[nx + ny * w_];
        }
        int runs = 0;
        for (int k = 0; k < 8; ++k) {
            runs += blocked[k] && !blocked[(k + 7) % 8] ? 1 : 0;
        }
        return runs >= 2;
    }

    // Whether a cell may join the shading: no shaded neighbour, and the unshaded area stays
    // connected without it. The area is connected before (every cell shaded passed this
    // test), so a flood is needed only where the cell closes a ring.
    bool canShade(int cell) {
        const auto around = neighbours(cell);
        if (shaded_[cell] ||
            std::any_of(around.begin(), around.end(), [&](int n) { return shaded_[n]; })) {
            return false;
        }
        if (!closesRing(cell)) {
            return true;
        }
        shaded_[cell] = 1;
        const bool connected = unshadedConnected();
        shaded_[cell] = 0;
        return connected;
    }

    bool touchesShaded(int cell) const {
        const auto around = neighbours(cell);
        return std::any_of(around.begin(), around.end(), [&](int n) { return shaded_[n]; });
    }

    // Decides the cells from `cell` on in position order, shading about one in three, so
    // that every unshaded cell touches a shaded one: a search that backs up when the cell
    // above, now with all its neighbours decided, is left untouched. Cells not yet decided
    // count as unshaded, so the connectivity test of canShade() holds for the final shading.
    bool shadeTouchingFrom(int cell) {
        if (++steps_ > kFillSteps) {
            return false;
        }
        if (cell == n_) {
            for (int c = n_ - w_; c < n_; ++c) {
                if (!shaded_[c] && !touchesShaded(c)) {
                    return false;
                }
            }
            return true;
        }
        const bool shadeFirst = random_.below(3) == 0;
        for (int option = 0; option < 2; ++option) {
            const bool shadeIt = (option == 0) == shadeFirst;
            if (shadeIt && !canShade(cell)) {
                continue;
            }
            shaded_[cell] = shadeIt ? 1 : 0;
            const int above = cell - w_;
            const bool aboveFine = above < 0 || shaded_[above] || touchesShaded(above);
            if (aboveFine && shadeTouchingFrom(cell + 1)) {
                return true;
            }
            shaded_[cell] = 0;
        }
        return false;
    }

    // A random shading to which no cell can be added: every unshaded cell touches a shaded
    // one or holds the unshaded area together. For levels 1 and 2 every unshaded cell must
    // touch a shaded one, since a cell that only holds the area together needs connectivity
    // reasoning. Each line keeps at most `digits_` unshaded cells, so that its numbers can
    // all differ.
    bool shade() {
        shaded_.assign(n_, 0);
        if (level_ <= 2) {
            steps_ = 0;
            if (!shadeTouchingFrom(0)) {
                return false;
            }
        } else {
            std::vector<int> order(n_);
            for (int c = 0; c < n_; ++c) {
                order[c] = c;
            }
            random_.shuffle(order);
            for (bool changed = true; changed;) {
                changed = false;
                for (int c : order) {
                    if (canShade(c)) {
                        shaded_[c] = 1;
                        changed = true;
                    }
                }
            }
        }
        for (int y = 0; y < h_; ++y) {
            int open = 0;
            for (int x = 0; x < w_; ++x) {
                open += shaded_[x + y * w_] ? 0 : 1;
            }
            if (open > digits_) {
                return false;
            }
        }
        for (int x = 0; x < w_; ++x) {
            int open = 0;
            for (int y = 0; y < h_; ++y) {
                open += shaded_[x + y * w_] ? 0 : 1;
            }
            if (open > digits_) {
                return false;
            }
        }
        return true;
    }

    // Numbers 1 to digits_ on the unshaded cells, none repeated in a line: a search that
    // always fills the cell with the fewest numbers left, within a step budget.
    bool numberUnshaded() {
        numbers_.assign(n_, 0);
        rowUsed_.assign(h_, 0);
        columnUsed_.assign(w_, 0);
        steps_ = 0;
        return fillNext();
    }

    unsigned freeNumbers(int cell) const {
        const unsigned all = (1u << (digits_ + 1)) - 2;  // bits 1..digits_
        return all & ~(rowUsed_[cell / w_] | columnUsed_[cell % w_]);
    }

    bool fillNext() {
        if (++steps_ > kFillSteps) {
            return false;
        }
        int best = -1;
        int bestCount = 100;
        for (int c = 0; c < n_; ++c) {
            if (shaded_[c] || numbers_[c] != 0) {
                continue;
            }
            const int count = std::popcount(freeNumbers(c));
            if (count < bestCount) {
                best = c;
                bestCount = count;
            }
        }
        if (best < 0) {
            return true;
        }
        std::vector<int> choices;
        for (int v = 1; v <= digits_; ++v) {
            if (freeNumbers(best) & (1u << v)) {
                choices.push_back(v);
            }
        }
        random_.shuffle(choices);
        for (int v : choices) {
            numbers_[best] = v;
            rowUsed_[best / w_] |= 1u << v;
            columnUsed_[best % w_] |= 1u << v;
            if (fillNext()) {
                return true;
            }
            numbers_[best] = 0;
            rowUsed_[best / w_] &= ~(1u << v);
            columnUsed_[best % w_] &= ~(1u << v);
        }
        return false;
    }

    // The numbers of the unshaded cells in a cell's row and column, other than `except`.
    std::vector<int> lineNumbers(int cell, const std::vector<char>& open, int except) const {
        std::vector<int> out;
        for (int c = 0; c < n_; ++c) {
            const bool sameLine = c % w_ == cell % w_ || c / w_ == cell / w_;
            if (c != cell && sameLine && open[c] && numbers_[c] != except) {
                out.push_back(numbers_[c]);
            }
        }
        return out;
    }

    // Whether number v on a cell would sit beside the same number, or two cells from it,
    // in a row or column: the patterns that level 1 starts from.
    bool formsPattern(int cell, int v) const {
        const int x = cell % w_;
        const int y = cell / w_;
        for (int d : {-2, -1, 1, 2}) {
            if (x + d >= 0 && x + d < w_ && numbers_[cell + d] == v) {
                return true;
            }
            if (y + d >= 0 && y + d < h_ && numbers_[cell + d * w_] == v) {
                return true;
            }
        }
        return false;
    }

    // A number for a shaded cell out of `choices`: from level 3 on, often one that forms no
    // level 1 pattern, where there is one. Numbers that form no pattern leave more open to
    // the reader and to a plain search alike, so the share of them rises with the level.
    int pick(int cell, const std::vector<int>& choices) {
        static const int kPlainPercent[] = {0, 0, 0, 40, 65, 100};
        if (random_.below(100) < kPlainPercent[level_]) {
            std::vector<int> plain;
            for (int v : choices) {
                if (!formsPattern(cell, v)) {
                    plain.push_back(v);
                }
            }
            if (!plain.empty()) {
                return random_.pick(plain);
            }
        }
        return random_.pick(choices);
    }

    std::vector<char> unshadedMap() const {
        std::vector<char> open(n_);
        for (int c = 0; c < n_; ++c) {
            open[c] = !shaded_[c];
        }
        return open;
    }

    // Each shaded cell repeats the number of a random unshaded cell of its lines.
    void numberShaded() {
        const auto open = unshadedMap();
        for (int c = 0; c < n_; ++c) {
            if (shaded_[c]) {
                numbers_[c] = pick(c, lineNumbers(c, open, 0));
            }
        }
    }

    // Changes shaded cells' numbers until the shading is the only solution: each change
    // makes a shaded cell that another solution leaves unshaded repeat a number that this
    // other solution keeps unshaded in its lines (and the intended one too, where it can).
    // False when the changes run out.
    bool makeUnique() {
        const auto open = unshadedMap();
        for (int round = 0; round < 4 * n_; ++round) {
            const EnnoltGrid grid(w_, h_, numbers_);
            const EnnoltCount count = countSolutions(grid, 2);
            if (count.solutions == 1) {
                return true;
            }
            assert(count.solutions == 2);  // the shading itself passes
            std::vector<char> other(n_, 1);
            for (const auto& solution : count.shaded) {
                std::vector<char> candidate(n_, 1);
                for (int c : solution) {
                    candidate[c] = 0;
                }
                if (candidate != open) {
                    other = std::move(candidate);
                    break;
                }
            }
            std::vector<int> differing;
            for (int c = 0; c < n_; ++c) {
                if (shaded_[c] && other[c]) {
                    differing.push_back(c);
                }
            }
            // The other solution shades something this one does not, since no cell can
            // join this shading.
            assert(!differing.empty());
            const int cell = random_.pick(differing);
            std::vector<char> both(n_);
            for (int c = 0; c < n_; ++c) {
                both[c] = open[c] && other[c];
            }
            auto choices = lineNumbers(cell, both, numbers_[cell]);
            if (choices.empty()) {
                choices = lineNumbers(cell, other, numbers_[cell]);
            }
            if (choices.empty()) {
                return false;
            }
            numbers_[cell] = pick(cell, choices);
        }
        return false;
    }

    // How far the current numbers lie from the requested level; the grader stops one level
    // above it. A problem of the level that uses its own rules too little (fewer than
    // kLeastAtLevel decisions) counts as one step away, so that each level's problems need
    // its rules more than once.
    // Level 5 is found by its trials: among level-4 numberings, one that needs more trials
    // counts as nearer, since it leaves fewer cells that a single assumption settles. Not on
    // boards of fewer than kTrialWalkCells cells, which need only a trial or two at level 4:
    // there the count would pin the walk to its first board.
    int distance() const {
        static constexpr int kLeastAtLevel[] = {0, 0, 3, 3, 2, 0};
        const EnnoltGrade grade = gradeWithin(EnnoltGrid(w_, h_, numbers_), std::min(4, level_));
        if (grade.level == level_ && level_ <= 4 && grade.decided[level_] < kLeastAtLevel[level_]) {
            return kLevelStep;
        }
        if (level_ == 5 && grade.level == 4 && n_ >= kTrialWalkCells) {
            return kLevelStep - std::min(kLevelStep - 1, grade.decided[4]);
        }
        return kLevelStep * std::abs(grade.level - level_);
    }

    // From the first unique numbering, a walk: change one shaded number, make the shading
    // unique again, and keep the change unless it moves away from the requested level.
    std::optional<EnnoltGrid> settle() {
        if (!makeUnique()) {
            return std::nullopt;
        }
        int current = distance();
        const auto open = unshadedMap();
        std::vector<int> shadedCells;
        for (int c = 0; c < n_; ++c) {
            if (shaded_[c]) {
                shadedCells.push_back(c);
            }
        }
        // Levels 4 and 5 walk longer on boards of kTrialWalkCells cells and more, and longer
        // still the larger the board: a level-4 board needs trials in more than one place
        // (kLeastAtLevel), and among level-4 numberings the count of trials (see distance())
        // gives a level-5 walk its direction.
        const int steps =
            level_ >= 4 && n_ >= kTrialWalkCells ? kWalkSteps * std::max(2, n_ / 50) : kWalkSteps;
        for (int step = 0; step < steps && current != 0; ++step) {
            const std::vector<int> saved = numbers_;
            const int cell = random_.pick(shadedCells);
            const auto choices = lineNumbers(cell, open, numbers_[cell]);
            if (choices.empty()) {
                continue;
            }
            numbers_[cell] = pick(cell, choices);
            if (!makeUnique()) {
                numbers_ = saved;
                continue;
            }
            const int next = distance();
            if (next <= current) {
                current = next;
            } else {
                numbers_ = saved;
            }
        }
        if (current != 0) {
            return std::nullopt;
        }
        return EnnoltGrid(w_, h_, numbers_);
    }

    static constexpr int kFillSteps = 20000;

    int w_;
    int h_;
    int n_;
    int level_;
    int digits_;
    Random random_;
    toolkit::GridNeighbours grid_;
    toolkit::FloodFill fill_;
    std::vector<char> shaded_;
    std::vector<int> numbers_;
    std::vector<unsigned> rowUsed_;
    std::vector<unsigned> columnUsed_;
    int steps_ = 0;
};

}  // namespace

std::optional<EnnoltGrid> generateGrid(int width, int height, int level, std::uint64_t seed) {
    if (width < 2 || height < 2 || width > 30 || height > 30 || level < 1 || level > 5) {
        return std::nullopt;
    }
    return Maker(width, height, level, seed).make();
}

}  // namespace lumisk::solver::ennolt_engine
