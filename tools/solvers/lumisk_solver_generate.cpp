// The Lumisk generator: a random block layout with half-turn symmetry, a random full set
// of lights for it, every block numbered from those lights, and then numbers taken away
// one by one for as long as the problem keeps one solution and needs no more than the
// requested level. An attempt that ends below the level is thrown away and the next one,
// from a seed derived from the request's, starts over. Level 5 is rare on boards of up to
// 10 x 10: one level of case analysis settles almost every such problem, so requests for it
// usually run out of budget.
#include <algorithm>

#include "tools/solvers/lumisk_solver.h"
#include "tools/solvers/solver_random.h"

namespace lumisk::solver::lumisk_engine {

namespace {

// Attempts per request by level: attempts are cheap, but the higher levels run case
// analysis at every step and few random boards reach them.
constexpr int kAttempts[] = {2000, 4000, 20000, 4000, 4000};

// The share of blocks, in percent, by level: the higher levels get longer segments and so
// more ways for a light to go, which is what makes them long to search as well as to
// reason about.
constexpr int kBlockPercent[] = {21, 20, 17, 15, 13};

// Blocks placed in pairs of cells that mirror each other through the centre.
std::vector<int> randomLayout(int width, int height, int level, SolverRandom& random) {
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

// Lights put on unlit cells in random order until every open cell is lit, then every block
// numbered with the lights beside it. False when the layout has no open cell.
bool numberFromRandomLights(int width, int height, std::vector<int>& kinds, SolverRandom& random) {
    const LumiskGrid layout(width, height, kinds);
    if (layout.openCells().empty()) {
        return false;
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
    for (int cell = 0; cell < layout.size(); ++cell) {
        if (layout.isOpen(cell)) {
            continue;
        }
        const int x = cell % width;
        const int y = cell / width;
        kinds[cell] = (y > 0 && light[cell - width]) + (y + 1 < height && light[cell + width]) +
                      (x > 0 && light[cell - 1]) + (x + 1 < width && light[cell + 1]);
    }
    return true;
}

// Whether the grid has one solution within the level: for levels 1 to 4 the grader must
// finish with those techniques; level 5 needs only the one solution. The search is the
// cheaper test, so it runs first and spares the grader every board with several.
bool withinLevel(const LumiskGrid& grid, int level) {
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
        SolverRandom random(mixSeed(seed, static_cast<std::uint64_t>(attempt)));
        std::vector<int> kinds = randomLayout(width, height, level, random);
        if (!numberFromRandomLights(width, height, kinds, random)) {
            continue;
        }
        if (!withinLevel(LumiskGrid(width, height, kinds), level)) {
            continue;
        }
        std::vector<int> numbered;
        for (int cell = 0; cell < static_cast<int>(kinds.size()); ++cell) {
            if (kinds[cell] != kOpenCell) {
                numbered.push_back(cell);
            }
        }
        random.shuffle(numbered);
        for (const int cell : numbered) {
            const int number = kinds[cell];
            kinds[cell] = kPlainBlock;
            if (!withinLevel(LumiskGrid(width, height, kinds), level)) {
                kinds[cell] = number;
            }
        }
        LumiskGrid grid(width, height, std::move(kinds));
        if (exactlyLevel(grid, level)) {
            return grid;
        }
    }
    return std::nullopt;
}

}  // namespace lumisk::solver::lumisk_engine
