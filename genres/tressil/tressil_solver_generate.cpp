// The Tressil generator: a random loop drawn as the outline of a grown region of cells,
// every cell numbered from it, then numbers taken away one by one, in random order, as
// long as the grader still finishes the problem within the requested level.
#include <algorithm>

#include "genres/toolkit/flood_fill.h"
#include "genres/toolkit/random.h"
#include "genres/tressil/tressil_solver.h"

namespace lumisk::solver::tressil_engine {

namespace {

using Random = toolkit::MersenneRandom;

// The largest board side the generator takes on; larger boards would take too long.
constexpr int kMaxGeneratedSide = 30;
// Loops tried per request before giving up. Few minimal problems need more than one level
// of case analysis, so level 5 tries more of them.
constexpr int kAttempts = 60;
constexpr int kAttemptsAtLevel5 = 200;

// Whether a region reaches to within one cell of every border, so that the loop uses the
// whole board and leaves no empty band along one side.
bool spansBoard(const std::vector<bool>& region, int width, int height) {
    if (width < 3 || height < 3) {
        return true;  // a strip's loop is a run of cells, however long
    }
    int left = width, right = -1, top = height, bottom = -1;
    for (int c = 0; c < width * height; ++c) {
        if (region[c]) {
            left = std::min(left, c % width);
            right = std::max(right, c % width);
            top = std::min(top, c / width);
            bottom = std::max(bottom, c / width);
        }
    }
    return right - left + 2 >= width && bottom - top + 2 >= height;
}

}  // namespace

std::vector<bool> randomRegion(int width, int height, std::uint64_t seed) {
    Random random(seed);
    const int cells = width * height;
    std::vector<bool> inside(cells > 0 ? cells : 0, false);
    if (cells <= 0) {
        return inside;
    }
    auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && inside[x + y * width];
    };
    // No grid point where two inside cells meet only at their corners.
    auto pinchFree = [&](int cell) {
        const int cx = cell % width;
        const int cy = cell / width;
        for (int px = cx; px <= cx + 1; ++px) {
            for (int py = cy; py <= cy + 1; ++py) {
                const bool a = at(px - 1, py - 1), b = at(px, py - 1);
                const bool c = at(px - 1, py), d = at(px, py);
                if ((a && d && !b && !c) || (b && c && !a && !d)) {
                    return false;
                }
            }
        }
        return true;
    };
    // Every outside cell still reaches the border: the region has no hole.
    const toolkit::GridNeighbours grid(width, height);
    toolkit::FloodFill fill(cells);
    auto holeFree = [&]() {
        fill.clear();
        int outsideCells = 0;
        int count = 0;
        for (int c = 0; c < cells; ++c) {
            if (inside[c]) {
                continue;
            }
            ++outsideCells;
            const int x = c % width;
            const int y = c / width;
            const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            if (border && !fill.reached(c)) {
                count += static_cast<int>(
                    fill.spread(grid, c, [&](int m) { return !inside[m]; }).size());
            }
        }
        return count == outsideCells;
    };
    const int target = std::max(1, cells * (35 + random.below(30)) / 100);
    inside[random.below(cells)] = true;
    int size = 1;
    std::vector<int> candidates;
    std::vector<int> weights;
    while (size < target) {
        candidates.clear();
        weights.clear();
        for (int c = 0; c < cells; ++c) {
            if (inside[c]) {
                continue;
            }
            const int x = c % width;
            const int y = c / width;
            const int touching = at(x, y - 1) + at(x - 1, y) + at(x, y + 1) + at(x + 1, y);
            if (touching > 0) {
                candidates.push_back(c);
                // Cells touching the region on one side only make thin, winding loops.
                weights.push_back(touching == 1 ? 4 : 1);
            }
        }
        bool grown = false;
        while (!candidates.empty() && !grown) {
            int total = 0;
            for (int w : weights) {
                total += w;
            }
            int pick = random.below(total);
            int i = 0;
            while (pick >= weights[i]) {
                pick -= weights[i++];
            }
            const int c = candidates[i];
            candidates.erase(candidates.begin() + i);
            weights.erase(weights.begin() + i);
            inside[c] = true;
            grown = pinchFree(c) && holeFree();
            if (!grown) {
                inside[c] = false;
            }
        }
        if (!grown) {
            break;
        }
        ++size;
    }
    return inside;
}

std::optional<TressilGrid> generateGrid(int width, int height, int level, std::uint64_t seed) {
    if (width < 1 || height < 1 || width > kMaxGeneratedSide || height > kMaxGeneratedSide ||
        level < 1 || level > 5) {
        return std::nullopt;
    }
    Random random(seed ^ (static_cast<std::uint64_t>(width) << 48) ^
                  (static_cast<std::uint64_t>(height) << 40) ^
                  (static_cast<std::uint64_t>(level) << 32));
    const int cells = width * height;
    const int attempts = level == 5 ? kAttemptsAtLevel5 : kAttempts;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const std::vector<bool> region = randomRegion(width, height, random.next());
        if (!spansBoard(region, width, height)) {
            continue;
        }
        auto inside = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < width && y < height && region[x + y * width];
        };
        std::vector<int> clues(cells);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool in = inside(x, y);
                clues[x + y * width] = (inside(x, y - 1) != in) + (inside(x - 1, y) != in) +
                                       (inside(x, y + 1) != in) + (inside(x + 1, y) != in);
            }
        }
        const TressilGrid full(width, height, clues);
        const TressilGrader grader(full);
        // Numbers are taken away in pairs that a half turn of the board swaps (the middle
        // cell of an odd board alone), so the layout keeps that symmetry.
        std::vector<int> pairs;
        for (int c = 0; c < cells; ++c) {
            if (c <= cells - 1 - c) {
                pairs.push_back(c);
            }
        }
        random.shuffle(pairs);
        // Whether a set of numbers still makes a problem of at most the requested level:
        // one the grader finishes within that level (which proves it unique), or at
        // level 5 any problem with exactly one solution. At levels 4 and 5 levels 1-3 accept
        // most candidates at once, and the proof turns most refusals away before the slower
        // trials run.
        auto acceptable = [&](const std::vector<int>& candidate) {
            return grader.withinLevel(TressilGrid(width, height, candidate), level);
        };
        if (!acceptable(clues)) {
            continue;
        }
        // Whole runs of pairs go at once while that holds; a refused run is halved until
        // single pairs are judged one by one, so every number kept was needed when it
        // was judged.
        const int count = static_cast<int>(pairs.size());
        int run = std::max(1, count / 8);
        std::vector<int> trial;
        for (int i = 0; i < count;) {
            const int end = std::min(count, i + run);
            trial = clues;
            for (int k = i; k < end; ++k) {
                trial[pairs[k]] = kNoClue;
                trial[cells - 1 - pairs[k]] = kNoClue;
            }
            if (acceptable(trial)) {
                clues.swap(trial);
                i = end;
                run = std::min(run * 2, std::max(1, count / 8));
            } else if (run > 1) {
                run /= 2;
            } else {
                ++i;
            }
        }
        TressilGrid grid(width, height, clues);
        if (gradeLevel(grid) == level) {
            return grid;
        }
    }
    return std::nullopt;
}

}  // namespace lumisk::solver::tressil_engine
