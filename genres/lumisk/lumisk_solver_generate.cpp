// The Lumisk generator: a random block layout with half-turn symmetry, a random full set
// of lights for it, every block numbered from those lights; where the grader cannot finish
// that board within the requested level, numbered blocks are added (in mirrored pairs, on
// cells the lights leave dark) among the cells it left open; then numbers are taken away
// one by one for as long as the problem keeps one solution and needs no more than the
// requested level. An attempt that ends below the level is thrown away and the next one,
// from a seed derived from the request's, starts over.
#include <algorithm>

#include "genres/lumisk/lumisk_solver.h"
#include "genres/toolkit/random.h"

namespace lumisk::solver::lumisk_engine {

namespace {

// Attempts per request by level: attempts are cheap, but the higher levels run case
// analysis at every step and few random boards reach them.
constexpr int kAttempts[] = {2000, 4000, 20000, 4000, 4000};

// The share of blocks, in percent, by level: the higher levels get longer segments and so
// more ways for a light to go, which is what makes them long to search as well as to
// reason about.
constexpr int kBlockPercent[] = {23, 22, 19, 15, 13};

// Blocks placed in pairs of cells that mirror each other through the centre.
std::vector<int> randomLayout(int width, int height, int level, toolkit::SplitMixRandom& random) {
    const int cells = width * height;
    std::vector<int> kinds(cells, kOpenCell);
    const int percent = kBlockPercent[level - 1] + random.below(5);
    for (int i = 0; i <= cells - 1 - i; ++i) {
        if (random.chance(percent)) {
            kinds[i] = kPlainBlock;
            kinds[cells - 1 - i] = kPlainBlock;
        }
    }
    return kinds;
}

// Every block numbered with the lights beside it.
void numberBlocks(int width, int height, std::vector<int>& kinds,
                  const std::vector<std::uint8_t>& light) {
    for (int cell = 0; cell < width * height; ++cell) {
        if (kinds[cell] == kOpenCell) {
            continue;
        }
        const int x = cell % width;
        const int y = cell / width;
        kinds[cell] = (y > 0 && light[cell - width]) + (y + 1 < height && light[cell + width]) +
                      (x > 0 && light[cell - 1]) + (x + 1 < width && light[cell + 1]);
    }
}

// Lights put on unlit cells in random order until every open cell is lit, then every block
// numbered with the lights beside it. The lights, one entry per cell; nothing when the
// layout has no open cell.
std::optional<std::vector<std::uint8_t>> numberFromRandomLights(int width, int height,
                                                                std::vector<int>& kinds,
                                                                toolkit::SplitMixRandom& random) {
    const LumiskGrid layout(width, height, kinds);
    if (layout.openCells().empty()) {
        return std::nullopt;
    }
    std::vector<int> order = layout.openCells();
    random.shuffle(order);
    std::vector<std::uint8_t> segmentLit(layout.segmentCount(), 0);
    std::vector<std::uint8_t> light(kinds.size(), 0);
    for (const int c : order) {
        if (segmentLit[layout.rowSegment(c)] != 0 || segmentLit[layout.columnSegment(c)] != 0) {
            continue;
        }
        light[c] = 1;
        segmentLit[layout.rowSegment(c)] = 1;
        segmentLit[layout.columnSegment(c)] = 1;
    }
    numberBlocks(width, height, kinds, light);
    return light;
}

// Whether the lights still light every open cell of `kinds`.
bool lightsEverything(int width, int height, const std::vector<int>& kinds,
                      const std::vector<std::uint8_t>& light) {
    std::vector<std::uint8_t> lit(kinds.size(), 0);
    for (int cell = 0; cell < width * height; ++cell) {
        if (!light[cell]) {
            continue;
        }
        lit[cell] = 1;
        const int x0 = cell % width;
        const int y0 = cell / width;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            for (int x = x0 + dx, y = y0 + dy;
                 x >= 0 && y >= 0 && x < width && y < height && kinds[x + y * width] == kOpenCell;
                 x += dx, y += dy) {
                lit[x + y * width] = 1;
            }
        }
    }
    for (int cell = 0; cell < width * height; ++cell) {
        if (kinds[cell] == kOpenCell && !lit[cell]) {
            return false;
        }
    }
    return true;
}

// Rounds of adding blocks to a fully numbered board that the grader cannot finish.
constexpr int kRepairRounds = 60;
// Cells the grader left open per pair of blocks added in one round.
constexpr int kOpenCellsPerPair = 24;

// Adds numbered blocks in mirrored pairs where the grader (levels 1 to `level`, at most 4)
// stalls, on dark cells whose blocking leaves every cell lit, until it finishes. False
// when it still stalls after the rounds allowed, or no such pair is left.
bool repairToLevel(int width, int height, int level, std::vector<int>& kinds,
                   const std::vector<std::uint8_t>& light, toolkit::SplitMixRandom& random) {
    const int cells = width * height;
    for (int round = 0; round < kRepairRounds; ++round) {
        const LumiskGrade grade = gradeWithin(LumiskGrid(width, height, kinds), level);
        if (grade.solved) {
            return true;
        }
        if (grade.contradiction) {
            return false;
        }
        std::vector<int> choices = grade.unknown;
        random.shuffle(choices);
        // One pair for every few cells left open, so that a large board needs few rounds.
        const int wanted = std::max(1, static_cast<int>(choices.size()) / kOpenCellsPerPair);
        int added = 0;
        for (const int c : choices) {
            const int mirror = cells - 1 - c;
            if (added == wanted || light[c] || light[mirror] || kinds[c] != kOpenCell ||
                kinds[mirror] != kOpenCell) {
                continue;
            }
            std::vector<int> tried = kinds;
            tried[c] = kPlainBlock;
            tried[mirror] = kPlainBlock;
            if (lightsEverything(width, height, tried, light)) {
                numberBlocks(width, height, tried, light);
                kinds = std::move(tried);
                ++added;
            }
        }
        if (added == 0) {
            return false;
        }
    }
    return false;
}

// Whether the grid has one solution within the level: for levels 1 to 4 the grader must
// finish with those techniques; level 5 needs only the one solution. From level 4 on the
// search is the cheaper test, so it runs first and spares the grader's trials every board
// with several solutions.
bool withinLevel(const LumiskGrid& grid, int level) {
    if (level <= 3) {
        return gradeWithin(grid, level).solved;
    }
    if (countSolutions(grid, 2).solutions != 1) {
        return false;
    }
    return level >= 5 || gradeWithin(grid, level).solved;
}

bool exactlyLevel(const LumiskGrid& grid, int level) {
    if (level <= 4) {
        const LumiskGrade g = gradeWithin(grid, level);
        return g.solved && g.level == level;
    }
    return !gradeWithin(grid, 4).solved;
}

}  // namespace

std::optional<LumiskGrid> generateGrid(int width, int height, int level, std::uint64_t seed) {
    if (width < 1 || height < 1 || width > 30 || height > 30 || level < 1 || level > 5) {
        return std::nullopt;
    }
    for (int attempt = 0; attempt < kAttempts[level - 1]; ++attempt) {
        toolkit::SplitMixRandom random(toolkit::mixSeed(seed, static_cast<std::uint64_t>(attempt)));
        std::vector<int> kinds = randomLayout(width, height, level, random);
        const auto light = numberFromRandomLights(width, height, kinds, random);
        if (!light || !repairToLevel(width, height, std::min(level, 4), kinds, *light, random)) {
            continue;
        }
        std::vector<int> numbered;
        for (int cell = 0; cell < static_cast<int>(kinds.size()); ++cell) {
            if (kinds[cell] != kOpenCell) {
                numbered.push_back(cell);
            }
        }
        random.shuffle(numbered);
        LumiskGrid grid(width, height, std::move(kinds));
        for (const int cell : numbered) {
            const int number = grid.kind(cell);
            grid.setBlockKind(cell, kPlainBlock);
            if (!withinLevel(grid, level)) {
                grid.setBlockKind(cell, number);
            }
        }
        if (exactlyLevel(grid, level)) {
            return grid;
        }
    }
    return std::nullopt;
}

}  // namespace lumisk::solver::lumisk_engine
