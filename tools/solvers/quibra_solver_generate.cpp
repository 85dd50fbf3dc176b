// The Quibra generator: a random division of the board into rectangles with one number
// per rectangle; numbers are moved until the division is the only solution, then numbers
// moved and rectangles merged or cut, one change at a time, until the grader answers the
// requested level.
#include <algorithm>
#include <random>

#include "tools/solvers/quibra_solver_engine.h"

namespace lumisk::solver::quibra_engine {

namespace {

using Rng = std::mt19937_64;

// The generator's budget: fresh layouts, rounds of moving numbers to make one unique,
// changes tried while steering one layout to its level, and changes tried in all.
constexpr int kLayouts = 400;
constexpr int kUniqueRounds = 30;
constexpr int kStepsPerLayout = 300;
constexpr int kStepBudget = 12000;

// A number from 0 to n - 1 (n positive), the same for a seed on every platform.
int below(Rng& rng, int n) {
    return static_cast<int>(rng() % static_cast<std::uint64_t>(n));
}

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

// Covers the board with rectangles: the first free cell in reading order is the top-left
// corner of the next rectangle, of a shape drawn among those that fit.
std::vector<Rect> randomTiling(int width, int height, const TilingStyle& style, Rng& rng) {
    std::vector<char> taken(static_cast<std::size_t>(width) * height, 0);
    std::vector<Rect> rects;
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
                    bool free = true;
                    for (int i = 0; i < w && free; ++i) {
                        free = !taken[x + i + (y + h - 1) * width];
                    }
                    if (!free) {
                        break;
                    }
                    int weight = w * h == 1 ? style.singlePercent : 100;
                    if (std::max(w, h) > 3 * std::min(w, h)) {
                        weight /= 3;  // long thin rectangles read poorly
                    }
                    shapes.push_back({w, h, weight});
                    total += weight;
                }
            }
            int pick = below(rng, std::max(total, 1));
            Shape chosen = shapes.front();
            for (const Shape& s : shapes) {
                if (pick < s.weight) {
                    chosen = s;
                    break;
                }
                pick -= s.weight;
            }
            const Rect r{x, y, x + chosen.w - 1, y + chosen.h - 1};
            for (int yy = r.y0; yy <= r.y1; ++yy) {
                for (int xx = r.x0; xx <= r.x1; ++xx) {
                    taken[xx + yy * width] = 1;
                }
            }
            rects.push_back(r);
        }
    }
    return rects;
}

int randomCellOf(const Rect& r, int width, Rng& rng) {
    const int w = r.x1 - r.x0 + 1;
    const int i = below(rng, r.area());
    return (r.x0 + i % w) + (r.y0 + i / w) * width;
}

// A division with one number per rectangle, at a chosen cell.
struct Layout {
    int width;
    int height;
    std::vector<Rect> rects;
    std::vector<int> clueCells;  // one per rectangle

    std::vector<int> numbers() const {
        std::vector<int> n(static_cast<std::size_t>(width) * height, 0);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            n[clueCells[i]] = rects[i].area();
        }
        return n;
    }
};

// The rectangles of the layout that a solution of its numbers does not use.
std::vector<int> rectsNotIn(const Layout& layout, const QuibraGrid& grid,
                            const std::vector<int>& solution) {
    std::vector<int> missing;
    for (std::size_t i = 0; i < layout.rects.size(); ++i) {
        const int clue = grid.clueAt(layout.clueCells[i]);
        if (grid.rect(solution[clue]) != layout.rects[i]) {
            missing.push_back(static_cast<int>(i));
        }
    }
    return missing;
}

// Moves numbers inside rectangles that another solution rearranges, until the layout's
// division is the only solution. False when the budget runs out.
bool makeUnique(Layout& layout, Rng& rng, int budget) {
    for (int round = 0; round < budget; ++round) {
        const QuibraGrid grid(layout.width, layout.height, layout.numbers());
        const SearchResult found = countSolutions(grid, 2);
        if (found.solutions == 1) {
            return true;
        }
        std::vector<int> movable;
        for (const auto& solution : found.found) {
            for (int i : rectsNotIn(layout, grid, solution)) {
                if (layout.rects[i].area() > 1) {
                    movable.push_back(i);
                }
            }
        }
        if (movable.empty()) {
            return false;
        }
        const int i = movable[below(rng, static_cast<int>(movable.size()))];
        layout.clueCells[i] = randomCellOf(layout.rects[i], layout.width, rng);
    }
    return false;
}

// Few one-cell rectangles: they give nothing to think about.
bool readable(const Layout& layout) {
    int singles = 0;
    for (const Rect& r : layout.rects) {
        singles += r.area() == 1 ? 1 : 0;
    }
    return singles <= std::max(1, layout.width * layout.height / 30);
}

// One random change of the layout: a number moved inside its rectangle, two neighbours
// whose union is a rectangle merged, or a rectangle cut in two.
void mutate(Layout& layout, const TilingStyle& style, Rng& rng) {
    const int width = layout.width;
    const int count = static_cast<int>(layout.rects.size());
    const int i = below(rng, count);
    const Rect r = layout.rects[i];
    const int kind = below(rng, 4);
    if (kind == 1) {
        for (int j = 0; j < count; ++j) {
            const Rect o = layout.rects[j];
            const bool besideX =
                o.y0 == r.y0 && o.y1 == r.y1 && (o.x0 == r.x1 + 1 || o.x1 + 1 == r.x0);
            const bool besideY =
                o.x0 == r.x0 && o.x1 == r.x1 && (o.y0 == r.y1 + 1 || o.y1 + 1 == r.y0);
            if (j == i || !(besideX || besideY) || r.area() + o.area() > style.maxArea) {
                continue;
            }
            const Rect u{std::min(r.x0, o.x0), std::min(r.y0, o.y0), std::max(r.x1, o.x1),
                         std::max(r.y1, o.y1)};
            if (isStrip(u.x1 - u.x0 + 1, u.y1 - u.y0 + 1)) {
                continue;
            }
            layout.rects[i] = u;
            layout.clueCells[i] = randomCellOf(u, width, rng);
            layout.rects.erase(layout.rects.begin() + j);
            layout.clueCells.erase(layout.clueCells.begin() + j);
            return;
        }
    }
    if (kind == 2 && r.area() >= 2) {
        const int w = r.x1 - r.x0 + 1;
        const int h = r.y1 - r.y0 + 1;
        Rect a = r;
        Rect b = r;
        if (w >= 2 && (h < 2 || below(rng, 2) == 0)) {
            a.x1 = r.x0 + below(rng, w - 1);
            b.x0 = a.x1 + 1;
        } else {
            a.y1 = r.y0 + below(rng, h - 1);
            b.y0 = a.y1 + 1;
        }
        layout.rects[i] = a;
        layout.clueCells[i] = randomCellOf(a, width, rng);
        layout.rects.push_back(b);
        layout.clueCells.push_back(randomCellOf(b, width, rng));
        return;
    }
    layout.clueCells[i] = randomCellOf(r, width, rng);
}

// Whether `a` is at least as hard as `b`: a higher level, or within one level more steps
// of it (more narrowly refuted cases, for case analysis).
bool atLeastAsHard(const Grade& a, const Grade& b) {
    if (a.level != b.level) {
        return a.level > b.level;
    }
    return a.level == 4 ? a.narrowest <= b.narrowest : a.topSteps >= b.topSteps;
}

// Changes a layout with exactly one solution step by step, keeping every change that
// leaves one solution, stays readable, is at least as hard and not harder than `level`,
// until the grader answers `level`. Each change tried costs one unit of `budget`. False
// when the budget runs out first.
bool steerToLevel(Layout& layout, int level, const TilingStyle& style, Rng& rng, int& budget) {
    Grade current = grade(QuibraGrid(layout.width, layout.height, layout.numbers()), level);
    for (int step = 0; step < kStepsPerLayout && budget > 0 && current.level != level; ++step) {
        --budget;
        Layout candidate = layout;
        mutate(candidate, style, rng);
        if (!readable(candidate)) {
            continue;
        }
        const QuibraGrid grid(candidate.width, candidate.height, candidate.numbers());
        if (countSolutions(grid, 2).solutions != 1) {
            continue;
        }
        const Grade graded = grade(grid, level);
        if (graded.level <= level && (current.level > level || atLeastAsHard(graded, current))) {
            layout = std::move(candidate);
            current = graded;
        }
    }
    return current.level == level;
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
    for (int attempt = 0; attempt < kLayouts && budget > 0; ++attempt) {
        Layout layout{width, height, randomTiling(width, height, style, rng), {}};
        for (const Rect& r : layout.rects) {
            layout.clueCells.push_back(randomCellOf(r, width, rng));
        }
        if (!readable(layout) || !makeUnique(layout, rng, kUniqueRounds)) {
            continue;
        }
        if (steerToLevel(layout, level, style, rng, budget)) {
            return layout.numbers();
        }
    }
    return std::nullopt;
}

}  // namespace lumisk::solver::quibra_engine
