// The Morvane generator. A random solution (walls broken up by islands until no 2 x 2 block
// of walls is left, the walls kept connected) gets one number per island. For every level it
// is first repaired until the grader solves it within min(level, 3): each round changes the
// solution at many cells the grader left open, far enough apart not to undo each other (the
// island's number moves there, or the cell changes between wall and land, splitting or
// joining islands), and one grading judges the whole round; a round that leaves clearly more
// open than the best board so far goes back to that board. Islands of one cell, which the
// repairs leave many of, are then grown while more than half of the numbers are 1. Levels 2
// and 3 are walked through changes that usually make a problem harder (numbers moved,
// islands grown or joined), kept while the grader still solves it within the level, until it
// needs exactly the level. Levels 4 and 5 harden the same way, keeping only changes after
// which the problem still has exactly one solution and is not beyond the requested level.
// Everything is drawn from one random source seeded by the request (through draw() and
// shuffle() alone), so the same request gives the same problem. Every change is made at a
// cell and at the cell opposite it through the board's centre, so the walls, the islands and
// the numbers keep a half turn's symmetry; only when the first attempts find no such board
// do the later ones give it up.
#include <algorithm>
#include <array>
#include <optional>

#include "genres/morvane/morvane_solver.h"
#include "genres/toolkit/grid.h"
#include "genres/toolkit/random.h"

namespace lumisk::solver::morvane_engine {

namespace {

using Random = toolkit::MersenneRandom;

// The generator's draws, all through the one random source.
int draw(Random& random, int n) {
    return random.below(n);
}

template <class Container>
void shuffle(Container& items, Random& random) {
    random.shuffle(items);
}

// How the solutions of a level are shaped (level 1 with islands of several cells too, so
// that its numbers are not mostly 1): islands up to `maxIsland` cells; after the 2 x 2
// blocks are broken, `growth` x cells attempts to grow an island by one cell; with
// `preferGrowth`, blocks are broken and repairs made by growing islands before making new
// islands of one cell (which the easiest levels need many of).
struct Shape {
    int maxIsland;
    double growth;
    bool preferGrowth;
};

Shape shapeFor(int level) {
    static constexpr Shape kShapes[] = {
        {3, 0.0, false}, {4, 0.1, false}, {7, 0.25, true}, {8, 0.3, true}, {8, 0.3, true}};
    return kShapes[std::clamp(level, 1, 5) - 1];
}

// A solution in progress: walls and land, one number cell per island.
class Board {
public:
    // With `symmetric`, every change keeps a half turn's symmetry (see twice()).
    Board(int width, int height, bool symmetric)
        : width_(width),
          height_(height),
          size_(width * height),
          symmetric_(symmetric),
          cells_(size_, kWall) {}

    const Cells& cells() const { return cells_; }

    Grid grid() const {
        Grid g;
        g.width = width_;
        g.height = height_;
        g.clue.assign(size_, 0);
        std::vector<int> seen(size_, 0);
        for (int p = 0; p < size_; ++p) {
            if (cells_[p] == kLand && numbered_[p]) {
                g.clue[p] = static_cast<int>(component(p, kLand, seen).size());
            }
        }
        return g;
    }

    // Breaks every 2 x 2 block of walls; false when a block cannot be broken.
    bool breakBlocks(Random& random, int maxIsland, bool preferGrowth) {
        for (;;) {
            std::vector<int> blocks;
            for (int p = 0; p + width_ < size_; ++p) {
                if (p % width_ < width_ - 1 && isBlock(p)) {
                    blocks.push_back(p);
                }
            }
            if (blocks.empty()) {
                return true;
            }
            const int p = blocks[draw(random, static_cast<int>(blocks.size()))];
            std::array<int, 4> corners{p, p + 1, p + width_, p + width_ + 1};
            shuffle(corners, random);
            if (preferGrowth) {
                std::stable_partition(corners.begin(), corners.end(),
                                      [&](int c) { return touchesLand(c); });
            }
            // A block hemmed in by islands already of the largest size takes a larger one
            // rather than failing the board: on large boards nearly every board has one.
            bool broken = false;
            for (int limit : {maxIsland, maxIsland + 2}) {
                for (int c : corners) {
                    if (!broken && makeLand(c, limit, random)) {
                        broken = true;
                    }
                }
            }
            if (!broken) {
                return false;
            }
        }
    }

    void grow(Random& random, int attempts, int maxIsland) {
        for (int i = 0; i < attempts; ++i) {
            const int c = draw(random, size_);
            if (cells_[c] == kWall && touchesLand(c)) {
                makeLand(c, maxIsland, random);
            }
        }
    }

    // One number per island, on a random cell of it, the numbers of mirrored islands on
    // mirrored cells; false when the islands allow no symmetric numbers.
    bool placeNumbers(Random& random) {
        numbered_.assign(size_, 0);
        if (symmetric_) {
            return symmetric(random);
        }
        std::vector<int> seen(size_, 0);
        for (int p = 0; p < size_; ++p) {
            if (cells_[p] == kLand && !seen[p]) {
                const auto island = component(p, kLand, seen);
                numbered_[island[draw(random, static_cast<int>(island.size()))]] = 1;
            }
        }
        return true;
    }

    int size() const { return size_; }
    int width() const { return width_; }

    // A change that usually makes the problem harder: the number of c's island moves to c,
    // or the wall c joins the islands it touches. False when c allows neither.
    bool hardenAt(int c, int maxIsland, Random& random) {
        if (cells_[c] == kLand) {
            return !numbered_[c] && moveNumberTo(c, random);
        }
        return touchesLand(c) && makeLand(c, maxIsland, random);
    }

    // A change of any kind: usually hardenAt(), but with chance `splitChance` in 8 a land
    // cell becomes a wall (an island shrinks or splits), so that a walk of changes is not
    // driven to ever larger islands, which leave more than one solution.
    bool changeAt(int c, int maxIsland, int splitChance, Random& random) {
        if (cells_[c] == kLand && !numbered_[c] && draw(random, 8) < splitChance) {
            return makeWall(c, random);
        }
        return hardenAt(c, maxIsland, random);
    }

    // The islands of one cell.
    std::vector<int> singleIslands() const {
        std::vector<int> out;
        for (int p = 0; p < size_; ++p) {
            if (cells_[p] == kLand && !touchesLand(p)) {
                out.push_back(p);
            }
        }
        return out;
    }

    // Grows the island of one cell c by a wall beside it, drawn at random.
    bool growSingle(int c, int maxIsland, Random& random) {
        std::vector<int> walls;
        for (int q : neighbours(c)) {
            if (q >= 0 && cells_[q] == kWall) {
                walls.push_back(q);
            }
        }
        shuffle(walls, random);
        for (int q : walls) {
            if (makeLand(q, maxIsland, random)) {
                return true;
            }
        }
        return false;
    }

    // Whether the cell is a wall that touches no island.
    bool isLoneWall(int c) const { return cells_[c] == kWall && !touchesLand(c); }

    // Changes the solution at cell c so that the grader learns about it; false when no
    // change is possible there. On land the island's number moves to c with chance
    // `moveChance` in four, otherwise the island is split at c where it can be.
    bool repairAt(int c, Random& random, int maxIsland, int moveChance) {
        if (cells_[c] == kLand) {
            if (!numbered_[c] && draw(random, 4) < moveChance && moveNumberTo(c, random)) {
                return true;
            }
            if (makeWall(c, random)) {
                return true;
            }
            return !numbered_[c] && moveNumberTo(c, random);
        }
        return makeLand(c, maxIsland, random);
    }

private:
    int mirror(int p) const { return size_ - 1 - p; }

    // Each change below is made at c and at the cell opposite it through the board's centre
    // (the same cell at an odd board's centre), so that the walls, the islands and the
    // numbers keep a half turn's symmetry; false, with the board as it was, when either half
    // cannot be made or the result breaks the symmetry's rules.
    template <class Change>
    bool twice(int c, Random& random, bool numbersOnly, Change change) {
        if (!symmetric_) {
            return change(c);
        }
        const Cells cells = cells_;
        const std::vector<unsigned char> numbered = numbered_;
        bool made = change(c);
        if (made && mirror(c) != c && (numbersOnly || cells_[mirror(c)] != cells_[c])) {
            made = change(mirror(c));
        }
        // A number moved to c must stay there.
        if (made && numbersOnly && numbered_[c] != numbered_[mirror(c)]) {
            made = false;
        }
        if (made) {
            made = symmetric(random);
        }
        if (!made) {
            cells_ = cells;
            numbered_ = numbered;
        }
        return made;
    }

    bool makeLand(int c, int maxIsland, Random& random) {
        return twice(c, random, false, [&](int p) { return makeLandAt(p, maxIsland); });
    }
    bool makeWall(int c, Random& random) {
        return twice(c, random, false, [&](int p) { return makeWallAt(p, random); });
    }
    bool moveNumberTo(int c, Random& random) {
        return twice(c, random, true, [&](int p) {
            moveNumberAt(p);
            return true;
        });
    }

    // Whether the land is symmetric and every island can hold its number symmetrically: an
    // island that is its own mirror image only through the centre cell, holding the number
    // there; the numbers of two mirrored islands are moved to mirrored cells (the island
    // earlier in position order keeps its own, a numberless pair gets a random one).
    bool symmetric(Random& random) {
        for (int p = 0; p < size_; ++p) {
            if (cells_[p] != cells_[mirror(p)]) {
                return false;
            }
        }
        std::vector<int> seen(size_, 0);
        for (int p = 0; p < size_; ++p) {
            if (cells_[p] != kLand || seen[p]) {
                continue;
            }
            const auto island = component(p, kLand, seen);
            const bool own = std::find(island.begin(), island.end(), mirror(p)) != island.end();
            if (own) {
                const int centre = size_ % 2 == 1 ? size_ / 2 : -1;
                if (centre < 0 || cells_[centre] != kLand || !seen[centre]) {
                    return false;
                }
                if (!numbered_.empty()) {
                    for (int q : island) {
                        numbered_[q] = q == centre ? 1 : 0;
                    }
                }
                continue;
            }
            if (numbered_.empty()) {
                continue;
            }
            int kept = -1;
            for (int q : island) {
                if (numbered_[q] && kept < 0) {
                    kept = q;
                }
                numbered_[q] = 0;
                numbered_[mirror(q)] = 0;
            }
            if (kept < 0) {
                kept = island[draw(random, static_cast<int>(island.size()))];
            }
            numbered_[kept] = 1;
            numbered_[mirror(kept)] = 1;
        }
        return true;
    }

    bool isBlock(int p) const {
        return cells_[p] == kWall && cells_[p + 1] == kWall && cells_[p + width_] == kWall &&
               cells_[p + width_ + 1] == kWall;
    }

    // Left, right, up, down; toolkit::kNoCell (below 0) off the board.
    std::array<int, 4> neighbours(int p) const {
        return toolkit::neighbourSlots(width_, height_, p);
    }

    bool touchesLand(int c) const {
        for (int q : neighbours(c)) {
            if (q >= 0 && cells_[q] == kLand) {
                return true;
            }
        }
        return false;
    }

    // The cells of kind `kind` connected to p, flagged in `seen`.
    std::vector<int> component(int p, signed char kind, std::vector<int>& seen) const {
        std::vector<int> cells{p};
        seen[p] = 1;
        for (std::size_t head = 0; head < cells.size(); ++head) {
            for (int q : neighbours(cells[head])) {
                if (q >= 0 && cells_[q] == kind && !seen[q]) {
                    seen[q] = 1;
                    cells.push_back(q);
                }
            }
        }
        return cells;
    }

    bool wallsConnected() const {
        int walls = 0;
        int first = -1;
        for (int p = 0; p < size_; ++p) {
            if (cells_[p] == kWall) {
                ++walls;
                first = first < 0 ? p : first;
            }
        }
        if (walls == 0) {
            return true;
        }
        std::vector<int> seen(size_, 0);
        return static_cast<int>(component(first, kWall, seen).size()) == walls;
    }

    // Turns a wall into land, joining the islands it touches (keeping one number of them),
    // when the joined island stays within maxIsland cells and the walls stay connected.
    bool makeLandAt(int c, int maxIsland) {
        if (cells_[c] != kWall) {
            return false;
        }
        cells_[c] = kLand;
        std::vector<int> seen(size_, 0);
        const auto island = component(c, kLand, seen);
        if (static_cast<int>(island.size()) > maxIsland || !wallsConnected()) {
            cells_[c] = kWall;
            return false;
        }
        if (!numbered_.empty()) {
            bool kept = false;
            for (int p : island) {
                if (numbered_[p]) {
                    numbered_[p] = kept ? 0 : 1;
                    kept = true;
                }
            }
            if (!kept) {
                numbered_[c] = 1;
            }
        }
        return true;
    }

    // Turns land into a wall when no 2 x 2 block of walls forms and the walls stay
    // connected; every part its island falls into keeps or gets one number.
    bool makeWallAt(int c, Random& random) {
        cells_[c] = kWall;
        const int x = c % width_;
        const int y = c / width_;
        const int height = height_;
        bool block = false;
        for (int by = std::max(0, y - 1); by <= std::min(y, height - 2); ++by) {
            for (int bx = std::max(0, x - 1); bx <= std::min(x, width_ - 2); ++bx) {
                block = block || isBlock(bx + by * width_);
            }
        }
        if (block || !wallsConnected()) {
            cells_[c] = kLand;
            return false;
        }
        numbered_[c] = 0;
        std::vector<int> seen(size_, 0);
        for (int q : neighbours(c)) {
            if (q < 0 || cells_[q] != kLand || seen[q]) {
                continue;
            }
            const auto part = component(q, kLand, seen);
            const bool hasNumber =
                std::any_of(part.begin(), part.end(), [&](int p) { return numbered_[p] != 0; });
            if (!hasNumber) {
                numbered_[part[draw(random, static_cast<int>(part.size()))]] = 1;
            }
        }
        return true;
    }

    void moveNumberAt(int c) {
        std::vector<int> seen(size_, 0);
        for (int p : component(c, kLand, seen)) {
            numbered_[p] = 0;
        }
        numbered_[c] = 1;
    }

    int width_;
    int height_;
    int size_;
    bool symmetric_;
    Cells cells_;
    std::vector<unsigned char> numbered_;
};

// Whether a board of 36 cells or more reads as a drill rather than a puzzle: more than
// half of its numbers are 1, or it uses fewer than three different numbers.
bool degenerate(const Grid& grid) {
    if (grid.size() < 36) {
        return false;
    }
    int clues = 0;
    int ones = 0;
    std::vector<int> values;
    for (int c : grid.clue) {
        if (c > 0) {
            ++clues;
            ones += c == 1 ? 1 : 0;
            if (std::find(values.begin(), values.end(), c) == values.end()) {
                values.push_back(c);
            }
        }
    }
    return 2 * ones > clues || values.size() < 3;
}

// The open cells of a stuck deduction to repair in one round: shuffled (with preferGrowth,
// those that would not make an island of one cell first), then taken greedily so that no two
// lie within two cells of each other or of each other's mirror image. Repairs so far apart
// rarely undo each other's gain, and one grading judges them all: a large board needs many
// repairs, and one grading per repair would cost far more than the repairs.
std::vector<int> spreadCells(const Board& board, const Cells& undecided, int width,
                             bool preferGrowth, Random& random) {
    std::vector<int> open;
    for (int p = 0; p < static_cast<int>(undecided.size()); ++p) {
        if (undecided[p] == kUnknown) {
            open.push_back(p);
        }
    }
    shuffle(open, random);
    if (preferGrowth) {
        std::stable_partition(open.begin(), open.end(),
                              [&](int p) { return !board.isLoneWall(p); });
    }
    const int n = static_cast<int>(undecided.size());
    const int height = n / width;
    std::vector<unsigned char> near(undecided.size(), 0);
    auto mark = [&](int c) {
        const int x = c % width;
        const int y = c / width;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                if (x + dx >= 0 && x + dx < width && y + dy >= 0 && y + dy < height) {
                    near[c + dx + dy * width] = 1;
                }
            }
        }
    };
    std::vector<int> spread;
    std::vector<int> rest;
    for (int p : open) {
        if (near[p]) {
            rest.push_back(p);
            continue;
        }
        spread.push_back(p);
        mark(p);
        mark(n - 1 - p);
    }
    // The close ones stay behind as spares for repairs that cannot be made.
    spread.insert(spread.end(), rest.begin(), rest.end());
    return spread;
}

// Repairs the board until the grader solves it at `level` (1-3) or below; false when the
// rounds ran out. Each round repairs the solution at open cells spread over the board (one
// per five open cells or so, see spreadCells()); a round that leaves more cells open than
// the best board so far, by more than a few, is taken back to that board.
bool repairTo(Board& board, int level, const Shape& shape, Random& random) {
    const int n = board.size();
    const int rounds = 40 + n / 8;
    std::optional<Board> best;
    Cells bestUndecided;
    int bestOpen = n + 1;
    for (int round = 0; round < rounds; ++round) {
        const Deduction d = deduce(board.grid(), level);
        if (d.finished) {
            return true;
        }
        const int open = static_cast<int>(std::count(d.cells.begin(), d.cells.end(), kUnknown));
        const Cells* undecided = &d.cells;
        if (open < bestOpen) {
            best = board;
            bestUndecided = d.cells;
            bestOpen = open;
        } else if (open > bestOpen + 4) {
            board = *best;
            undecided = &bestUndecided;
        }
        const auto cells =
            spreadCells(board, *undecided, board.width(), shape.preferGrowth, random);
        const int wanted = std::max(1, std::min(bestOpen, open) / 5);
        // Moving numbers keeps the islands; when that does not settle the problem soon,
        // splitting them does.
        const int moveChance = round < rounds / 4 ? 3 : 1;
        int made = 0;
        for (std::size_t i = 0; i < cells.size() && made < wanted; ++i) {
            made += board.repairAt(cells[i], random, shape.maxIsland, moveChance) ? 1 : 0;
        }
        if (made == 0) {
            return false;
        }
    }
    return false;
}

// Grows islands of one cell while more than half of the numbers are 1 (degenerate()),
// keeping the changes after which the grader still solves the problem within `level` (1-3);
// false when the board stays degenerate. Repairs split islands, and on a large board they
// leave too many of one cell.
bool fewerOnes(Board& board, int level, const Shape& shape, Random& random) {
    const int steps = 20 + board.size() / 8;
    for (int step = 0; step < steps && degenerate(board.grid()); ++step) {
        const auto singles = board.singleIslands();
        if (singles.empty()) {
            return false;
        }
        Board next = board;
        if (next.growSingle(singles[draw(random, static_cast<int>(singles.size()))],
                            std::max(shape.maxIsland, 3), random) &&
            deduce(next.grid(), level).finished) {
            board = std::move(next);
        }
    }
    return !degenerate(board.grid());
}

// Walks a problem that the grader solves at `level` (1-3) or below through changes that
// usually make it harder (a number moved, an island grown or two joined), keeping those
// after which the grader still solves it within `level`, until it needs exactly `level`;
// false when the changes ran out.
bool tightenTo(Board& board, int level, const Shape& shape, Random& random) {
    if (deduce(board.grid(), level).level == level) {
        return true;
    }
    const int steps = 60 + board.size() / 4;
    for (int step = 0, draws = 0; step < steps && draws < 20 * steps; ++draws) {
        Board next = board;
        if (!next.hardenAt(draw(random, next.size()), shape.maxIsland, random)) {
            continue;
        }
        ++step;
        const Deduction d = deduce(next.grid(), level);
        if (!d.finished) {
            continue;
        }
        board = std::move(next);
        if (d.level == level) {
            return true;
        }
    }
    return false;
}

// The cells within `distance` (in both directions) of an unknown one.
std::vector<int> near(const Cells& cells, int width, int distance) {
    const int n = static_cast<int>(cells.size());
    const int height = n / width;
    std::vector<unsigned char> marked(cells.size(), 0);
    for (int p = 0; p < n; ++p) {
        if (cells[p] != kUnknown) {
            continue;
        }
        const int x = p % width;
        const int y = p / width;
        for (int qy = std::max(0, y - distance); qy <= std::min(height - 1, y + distance); ++qy) {
            for (int qx = std::max(0, x - distance); qx <= std::min(width - 1, x + distance);
                 ++qx) {
                marked[qx + qy * width] = 1;
            }
        }
    }
    std::vector<int> out;
    for (int p = 0; p < n; ++p) {
        if (marked[p]) {
            out.push_back(p);
        }
    }
    return out;
}

// Makes a problem of level 3 or below harder, one change at a time (a number moved, an
// island grown, two joined, now and then one shrunk or split), keeping only changes after
// which the problem still has exactly one solution and is not harder than `level` (4 or 5);
// true when it reached it. The deductions of level 3 judge each change first; only when they
// get stuck do a search from where they stopped (for the solutions) and the trials (for the
// level) follow.
bool hardenTo(Board& board, int level, const Shape& shape, Random& random) {
    // Changes judged; a draw at a cell where no change can be made costs no more than the
    // draw. A walk that finds nothing soon seldom finds it later: a fresh board does better.
    const int steps = 40 + board.size() / 8;
    // Cells near those the deductions of level 3 leave open: changes there bear on the part
    // that needs trials, and most changes are drawn there once there is one.
    std::vector<int> focus;
    for (int step = 0, draws = 0; step < steps && draws < 10 * steps; ++draws) {
        Board next = board;
        const int c = !focus.empty() && draw(random, 4) < 3
                          ? focus[draw(random, static_cast<int>(focus.size()))]
                          : draw(random, next.size());
        if (!next.changeAt(c, shape.maxIsland + 2, 2, random)) {
            continue;
        }
        ++step;
        const Grid grid = next.grid();
        const Deduction easy = deduce(grid, 3);
        int reached = 3;
        if (!easy.finished) {
            // Most changes that the deductions of level 3 cannot finish leave more than one
            // solution, which a search from where they stopped finds far sooner than the
            // trials would get stuck. A search that runs long is given up: it is nearly
            // always on a board with many solutions.
            const Count count = countSolutionsFrom(grid, easy.cells, 2, 200 + board.size());
            if (count.gaveUp || count.solutions != 1) {
                continue;
            }
            reached = deduce(grid, 4).finished ? 4 : 5;
        }
        if (reached > level) {
            continue;
        }
        board = std::move(next);
        focus = near(easy.cells, board.width(), 2);
        if (reached == level) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<Grid> generateGrid(int width, int height, int level, std::uint64_t seed) {
    if (width < 2 || height < 2 || width > 30 || height > 30 || level < 1 || level > 5) {
        return std::nullopt;
    }
    Random random(seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(width) * 1000003u +
                  static_cast<std::uint64_t>(height) * 1009u + static_cast<std::uint64_t>(level));
    const Shape shape = shapeFor(level);
    constexpr int kAttempts = 400;
    // Symmetric boards first; small boards and rare levels may allow none, and then the
    // later attempts make boards without symmetry.
    constexpr int kSymmetricAttempts = 60;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Board board(width, height, attempt < kSymmetricAttempts);
        if (!board.breakBlocks(random, shape.maxIsland, shape.preferGrowth)) {
            continue;
        }
        board.grow(random, static_cast<int>(shape.growth * width * height), shape.maxIsland);
        if (!board.placeNumbers(random) || !repairTo(board, std::min(level, 3), shape, random) ||
            !fewerOnes(board, std::min(level, 3), shape, random) ||
            (level <= 3 && !tightenTo(board, level, shape, random)) ||
            (level > 3 && !hardenTo(board, level, shape, random))) {
            continue;
        }
        const Grid grid = board.grid();
        if (!degenerate(grid)) {
            return grid;
        }
    }
    return std::nullopt;
}

}  // namespace lumisk::solver::morvane_engine
