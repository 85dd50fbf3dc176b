// The Quibra generator: a random division of the board into rectangles that is the same
// turned half round, one number per rectangle with the numbers' cells also the same turned
// half round; numbers are moved until the division is the only solution, then numbers
// moved and rectangles merged or cut, one mirrored change at a time, until the grader
// answers the requested level.
#include <algorithm>
#include <string>
#include <unordered_map>

#include "genres/quibra/quibra_solver_engine.h"
#include "genres/toolkit/random.h"

namespace lumisk::solver::quibra_engine {

namespace {

using Rng = toolkit::MersenneRandom;

// The generator's budget: fresh layouts, rounds of moving numbers to make one unique,
// changes tried while steering one layout to its level, and changes tried in all.
constexpr int kLayouts = 400;
constexpr int kUniqueRounds = 40;
constexpr int kStepsPerLayout = 300;
constexpr int kStepBudget = 12000;
// Changes tried after a case-analysis level is reached.
constexpr int kPolishSteps = 24;

// How the division is drawn for a level: the largest rectangle and how often a one-cell
// rectangle is allowed where a larger one fits.
struct TilingStyle {
    int maxArea;
    int singlePercent;
};

TilingStyle styleFor(int level, int width, int height) {
    const int side = std::min(width, height);
    static constexpr int kMaxArea[6] = {0, 8, 9, 10, 12, 14};
    return {std::max(2, std::min(kMaxArea[level], side * side / 3)), level <= 2 ? 10 : 4};
}

// Rectangles thinner than this are not made by merging: they read poorly.
bool isStrip(int w, int h) {
    return std::max(w, h) > 5 * std::min(w, h);
}

// One rectangle of a half-turn symmetric layout, with its number's cell; unless it is its
// own mirror image, its mirror image (with the mirrored number cell) is in the layout too.
struct Piece {
    Rect rect;
    int clueCell;
};

// A division with one number per rectangle, kept as one piece of every mirrored pair (and
// the pieces that are their own mirror image, whose number is the board's centre cell).
struct Layout {
    int width;
    int height;
    std::vector<Piece> pieces;

    Rect mirror(const Rect& r) const {
        return {width - 1 - r.x1, height - 1 - r.y1, width - 1 - r.x0, height - 1 - r.y0};
    }
    int mirror(int cell) const { return width * height - 1 - cell; }
    bool selfMirrored(const Piece& p) const { return mirror(p.rect) == p.rect; }

    std::vector<int> numbers() const {
        std::vector<int> n(static_cast<std::size_t>(width) * height, 0);
        for (const Piece& p : pieces) {
            n[p.clueCell] = p.rect.area();
            n[mirror(p.clueCell)] = p.rect.area();
        }
        return n;
    }

    // Every rectangle of the division, with its number's cell.
    std::vector<Piece> all() const {
        std::vector<Piece> out = pieces;
        for (const Piece& p : pieces) {
            if (!selfMirrored(p)) {
                out.push_back({mirror(p.rect), mirror(p.clueCell)});
            }
        }
        return out;
    }
};

int randomCellOf(const Rect& r, int width, Rng& rng) {
    const int w = r.x1 - r.x0 + 1;
    const int i = rng.below(r.area());
    return (r.x0 + i % w) + (r.y0 + i / w) * width;
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// The number's cell for a rectangle: the centre for one that is its own mirror image
// (which holds the centre only on boards of odd sides), a random cell otherwise; -1 when
// a self-mirrored rectangle has no centre cell.
int clueCellFor(const Layout& layout, const Rect& r, Rng& rng) {
    if (layout.mirror(r) != r) {
        return randomCellOf(r, layout.width, rng);
    }
    if (layout.width % 2 == 0 || layout.height % 2 == 0) {
        return -1;
    }
    return layout.width / 2 + layout.height / 2 * layout.width;
}

// Covers the board with mirrored pairs of rectangles: the first free cell in reading order
// is the top-left corner of the next rectangle, of a shape drawn among those that fit
// together with their mirror image. The free cells stay half-turn symmetric, so that cell
// lies in the upper half and a single cell always fits.
Layout randomLayout(int width, int height, const TilingStyle& style, Rng& rng) {
    Layout layout{width, height, {}};
    std::vector<char> taken(static_cast<std::size_t>(width) * height, 0);
    auto free = [&](const Rect& r) {
        for (int y = r.y0; y <= r.y1; ++y) {
            for (int x = r.x0; x <= r.x1; ++x) {
                if (taken[x + y * width]) {
                    return false;
                }
            }
        }
        return true;
    };
    auto take = [&](const Rect& r) {
        for (int y = r.y0; y <= r.y1; ++y) {
            for (int x = r.x0; x <= r.x1; ++x) {
                taken[x + y * width] = 1;
            }
        }
    };
    struct Shape {
        int w, h, weight;
    };
    std::vector<Shape> shapes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (taken[x + y * width]) {
                continue;
            }
            shapes.clear();
            int total = 0;
            for (int w = 1; x + w <= width && !taken[x + w - 1 + y * width]; ++w) {
                for (int h = 1; y + h <= height && w * h <= style.maxArea; ++h) {
                    const Rect r{x, y, x + w - 1, y + h - 1};
                    if (!free(r)) {
                        break;
                    }
                    const Rect m = layout.mirror(r);
                    if (m == r ? clueCellFor(layout, r, rng) < 0 : (overlaps(m, r) || !free(m))) {
                        continue;
                    }
                    int weight = w * h == 1 ? style.singlePercent : 100;
                    if (std::max(w, h) > 3 * std::min(w, h)) {
                        weight /= 3;  // long thin rectangles read poorly
                    }
                    shapes.push_back({w, h, weight});
                    total += weight;
                }
            }
            Shape chosen{1, 1, 1};
            if (!shapes.empty()) {
                int pick = rng.below(std::max(total, 1));
                chosen = shapes.front();
                for (const Shape& s : shapes) {
                    if (pick < s.weight) {
                        chosen = s;
                        break;
                    }
                    pick -= s.weight;
                }
            }
            const Rect r{x, y, x + chosen.w - 1, y + chosen.h - 1};
            take(r);
            take(layout.mirror(r));
            layout.pieces.push_back({r, clueCellFor(layout, r, rng)});
        }
    }
    return layout;
}

// The pieces whose rectangle (or its mirror image) a solution of the layout's numbers does
// not use.
std::vector<int> piecesNotIn(const Layout& layout, const QuibraGrid& grid,
                             const std::vector<int>& solution) {
    std::vector<int> missing;
    for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
        const Piece& p = layout.pieces[i];
        const int clue = grid.clueAt(p.clueCell);
        const int mirrorClue = grid.clueAt(layout.mirror(p.clueCell));
        if (grid.rect(solution[clue]) != p.rect ||
            grid.rect(solution[mirrorClue]) != layout.mirror(p.rect)) {
            missing.push_back(static_cast<int>(i));
        }
    }
    return missing;
}

// Moves numbers (in mirrored pairs) inside rectangles that another solution rearranges,
// until the layout's division is the only solution. False when the budget runs out.
bool makeUnique(Layout& layout, Rng& rng, int budget) {
    for (int round = 0; round < budget; ++round) {
        const QuibraGrid grid(layout.width, layout.height, layout.numbers());
        const SearchResult found = countSolutions(grid, 2);
        if (found.solutions == 1) {
            return true;
        }
        std::vector<int> movable;
        for (const auto& solution : found.found) {
            for (int i : piecesNotIn(layout, grid, solution)) {
                const Piece& p = layout.pieces[i];
                if (p.rect.area() > 1 && !layout.selfMirrored(p)) {
                    movable.push_back(i);
                }
            }
        }
        if (movable.empty()) {
            return false;
        }
        Piece& p = layout.pieces[rng.pick(movable)];
        p.clueCell = randomCellOf(p.rect, layout.width, rng);
    }
    return false;
}

// Few one-cell rectangles: they give nothing to think about.
bool readable(const Layout& layout) {
    int singles = 0;
    for (const Piece& p : layout.pieces) {
        singles += p.rect.area() == 1 ? (layout.selfMirrored(p) ? 1 : 2) : 0;
    }
    return singles <= std::max(2, layout.width * layout.height / 30);
}

// One random change of the layout, made together with its mirror image: a number moved
// inside its rectangle, two neighbours whose union is a rectangle merged, or a rectangle
// cut in two.
void mutate(Layout& layout, const TilingStyle& style, Rng& rng) {
    const int width = layout.width;
    const int count = static_cast<int>(layout.pieces.size());
    const int i = rng.below(count);
    const Piece piece = layout.pieces[i];
    const Rect r = piece.rect;
    const int kind = rng.below(4);
    if (kind == 1) {
        // A neighbour among all rectangles: a piece, or the mirror image of one.
        for (int j = 0; j < count; ++j) {
            for (const bool mirrored : {false, true}) {
                const Piece& other = layout.pieces[j];
                if (mirrored && layout.selfMirrored(other)) {
                    continue;
                }
                const Rect o = mirrored ? layout.mirror(other.rect) : other.rect;
                if (o == r || layout.selfMirrored(piece)) {
                    continue;
                }
                const bool besideX =
                    o.y0 == r.y0 && o.y1 == r.y1 && (o.x0 == r.x1 + 1 || o.x1 + 1 == r.x0);
                const bool besideY =
                    o.x0 == r.x0 && o.x1 == r.x1 && (o.y0 == r.y1 + 1 || o.y1 + 1 == r.y0);
                if (!(besideX || besideY) || r.area() + o.area() > style.maxArea) {
                    continue;
                }
                const Rect u{std::min(r.x0, o.x0), std::min(r.y0, o.y0), std::max(r.x1, o.x1),
                             std::max(r.y1, o.y1)};
                if (isStrip(u.x1 - u.x0 + 1, u.y1 - u.y0 + 1)) {
                    continue;
                }
                const int clue = clueCellFor(layout, u, rng);
                if (clue < 0) {
                    continue;
                }
                layout.pieces[i] = {u, clue};
                if (j != i) {
                    layout.pieces.erase(layout.pieces.begin() + j);
                }
                return;
            }
        }
    }
    if (kind == 2 && r.area() >= 2 && !layout.selfMirrored(piece)) {
        const int w = r.x1 - r.x0 + 1;
        const int h = r.y1 - r.y0 + 1;
        Rect a = r;
        Rect b = r;
        if (w >= 2 && (h < 2 || rng.below(2) == 0)) {
            a.x1 = r.x0 + rng.below(w - 1);
            b.x0 = a.x1 + 1;
        } else {
            a.y1 = r.y0 + rng.below(h - 1);
            b.y0 = a.y1 + 1;
        }
        layout.pieces[i] = {a, randomCellOf(a, width, rng)};
        layout.pieces.push_back({b, randomCellOf(b, width, rng)});
        return;
    }
    if (!layout.selfMirrored(piece)) {
        layout.pieces[i].clueCell = randomCellOf(r, width, rng);
    }
}

// Whether `a` is at least as hard as `b`: a higher level, or within one level more steps
// of it (more narrowly refuted cases, for case analysis).
bool atLeastAsHard(const Grade& a, const Grade& b) {
    if (a.level != b.level) {
        return a.level > b.level;
    }
    return a.level >= 4 ? a.narrowest <= b.narrowest : a.topSteps >= b.topSteps;
}

// The grade of a layout, as far as the requested level needs: for levels 1-4 the grader
// capped there (a level above means it stalls, and a finished grade proves the one
// solution); for level 5, 0 for a layout without exactly one solution.
Grade gradeFor(const std::vector<int>& numbers, int width, int height, int level) {
    const QuibraGrid grid(width, height, numbers);
    if (level <= 4) {
        return grade(grid, level);
    }
    // A finished grade proves the one solution; only a stalled one needs the search.
    const Grade graded = grade(grid, 4);
    if (graded.level == 5 && countSolutions(grid, 2).solutions != 1) {
        return {};
    }
    return graded;
}

// The grades of the layouts tried while making one problem, by their numbers: random
// changes often come back to numbers graded before (a number moved to where it was, a
// change undone by a later one), and a grade depends on the numbers alone.
class GradeCache {
public:
    explicit GradeCache(int level) : level_(level) {}

    Grade operator()(const Layout& layout) {
        const std::vector<int> numbers = layout.numbers();
        // The numbered cells and their numbers, two bytes each, as the key.
        std::string key;
        for (std::size_t cell = 0; cell < numbers.size(); ++cell) {
            if (numbers[cell] > 0) {
                for (const std::size_t v : {cell, static_cast<std::size_t>(numbers[cell])}) {
                    key.push_back(static_cast<char>(v & 0xff));
                    key.push_back(static_cast<char>(v >> 8));
                }
            }
        }
        const auto [it, fresh] = grades_.try_emplace(std::move(key));
        if (fresh) {
            it->second = gradeFor(numbers, layout.width, layout.height, level_);
        }
        return it->second;
    }

private:
    int level_;
    std::unordered_map<std::string, Grade> grades_;
};

// Up to `steps` random changes of the layout, each costing one unit of `budget`, keeping
// every readable one whose grade `accept(graded, current)` takes, until `done(current)`.
template <typename Accept, typename Done>
void walk(Layout& layout, Grade& current, GradeCache& gradeOf, int steps, const TilingStyle& style,
          Rng& rng, int& budget, Accept accept, Done done) {
    for (int step = 0; step < steps && budget > 0 && !done(current); ++step) {
        --budget;
        Layout candidate = layout;
        mutate(candidate, style, rng);
        if (!readable(candidate)) {
            continue;
        }
        const Grade graded = gradeOf(candidate);
        if (graded.level != 0 && accept(graded, current)) {
            layout = std::move(candidate);
            current = graded;
        }
    }
}

// Changes a layout with exactly one solution step by step, keeping every change that
// leaves one solution, stays readable, is at least as hard and not harder than `level`,
// until the grader answers `level`. Each change tried costs one unit of `budget`. False
// when the budget runs out first.
bool steerToLevel(Layout& layout, int level, const TilingStyle& style, Rng& rng, int& budget,
                  GradeCache& gradeOf) {
    Grade current = gradeOf(layout);
    walk(
        layout, current, gradeOf, kStepsPerLayout, style, rng, budget,
        [level](const Grade& graded, const Grade& now) {
            return graded.level <= level && (now.level > level || atLeastAsHard(graded, now));
        },
        [level](const Grade& now) { return now.level == level; });
    if (current.level != level) {
        return false;
    }
    // The case-analysis levels take a few more changes that keep the level and add to the
    // effort, so that they are not the easiest problems of their level.
    if (level >= 4) {
        walk(
            layout, current, gradeOf, kPolishSteps, style, rng, budget,
            [level](const Grade& graded, const Grade& now) {
                return graded.level == level && graded.effort >= now.effort;
            },
            [](const Grade&) { return false; });
    }
    return true;
}

}  // namespace

std::optional<std::vector<int>> generateNumbers(int width, int height, int level,
                                                std::uint64_t seed) {
    if (width <= 0 || height <= 0 || width > kMaxGeneratedSide || height > kMaxGeneratedSide ||
        level < 1 || level > 5) {
        return std::nullopt;
    }
    Rng rng(seed ^ (static_cast<std::uint64_t>(width) << 48) ^
            (static_cast<std::uint64_t>(height) << 40) ^ (static_cast<std::uint64_t>(level) << 32));
    const TilingStyle style = styleFor(level, width, height);
    int budget = kStepBudget;
    GradeCache gradeOf(level);
    for (int attempt = 0; attempt < kLayouts && budget > 0; ++attempt) {
        Layout layout = randomLayout(width, height, style, rng);
        if (!readable(layout) || !makeUnique(layout, rng, kUniqueRounds)) {
            continue;
        }
        if (steerToLevel(layout, level, style, rng, budget, gradeOf)) {
            return layout.numbers();
        }
    }
    return std::nullopt;
}

}  // namespace lumisk::solver::quibra_engine
