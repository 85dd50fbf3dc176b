// The room-shading generator: random rectangular rooms of two cells or more covering the
// board once and a random shading that meets the rules on them, thickened until no cell can
// be added; every room is numbered with its count, and rooms are split (into parts of two
// cells or more where possible) where the problem is not yet decided; then numbers are
// taken away, a room together with the room a half turn of the board takes it to, while
// the problem stays unique at no more than the requested level. An attempt whose result
// lands below the level, or whose rooms are mostly single cells, is dropped for the next.
#include <algorithm>
#include <cstdlib>

#include "core/board_data.h"
#include "genres/genre_solver.h"
#include "genres/stovid/stovid_solver.h"
#include "genres/toolkit/flood_fill.h"
#include "genres/toolkit/union_find.h"

namespace lumisk::solver {

namespace {

using namespace stovid_engine;

constexpr int kAttempts = 200;
constexpr long kCountBudget = 200000;

// A board being made: its rooms (a partition of the board), the room of every cell and the
// shading the numbers are taken from.
struct Draft {
    int width;
    int height;
    std::vector<Room> rooms;
    std::vector<std::int64_t> entries;  // room index + 1 per cell
    Grid shading;

    void updateEntries() {
        entries.assign(static_cast<std::size_t>(width) * height, 0);
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            const Room& r = rooms[i];
            for (int y = r.y; y < r.y + r.height; ++y) {
                for (int x = r.x; x < r.x + r.width; ++x) {
                    entries[x + y * width] = static_cast<std::int64_t>(i + 1);
                }
            }
        }
    }
    int shadedIn(const Room& r) const {
        int count = 0;
        for (int y = r.y; y < r.y + r.height; ++y) {
            for (int x = r.x; x < r.x + r.width; ++x) {
                count += shading[x + y * width] == kShaded ? 1 : 0;
            }
        }
        return count;
    }
    Puzzle puzzle() const { return makePuzzle(width, height, rooms, entries); }
    // The constraints of the draft as it is now, built into `scratch` (its storage kept).
    const Puzzle& puzzleIn(Puzzle& scratch) const {
        remakePuzzle(scratch, width, height, rooms, entries);
        return scratch;
    }

    // Whether every unshaded run of the shading stays within two rooms, among the runs of
    // the rows and columns through `area` that reach into it. The others held before the
    // rooms in `area` changed and are left as they were.
    bool linesHold(const Room& area) const {
        auto lanes = [&](int from, int to, int first, int last, int length, auto cellAt) {
            for (int lane = from; lane < to; ++lane) {
                int begin = first;
                while (begin > 0 && shading[cellAt(lane, begin - 1)] != kShaded) {
                    --begin;
                }
                int end = last;
                while (end < length && shading[cellAt(lane, end)] != kShaded) {
                    ++end;
                }
                for (int i = begin; i < end;) {
                    if (shading[cellAt(lane, i)] == kShaded) {
                        ++i;
                        continue;
                    }
                    const std::int64_t firstEntry = entries[cellAt(lane, i)];
                    std::int64_t second = firstEntry;
                    for (; i < end && shading[cellAt(lane, i)] != kShaded; ++i) {
                        const std::int64_t e = entries[cellAt(lane, i)];
                        if (e != firstEntry && e != second) {
                            if (firstEntry != second) {
                                return false;
                            }
                            second = e;
                        }
                    }
                }
            }
            return true;
        };
        const int w = width;
        return lanes(area.y, area.y + area.height, area.x, area.x + area.width, width,
                     [w](int y, int x) { return x + y * w; }) &&
               lanes(area.x, area.x + area.width, area.y, area.y + area.height, height,
                     [w](int x, int y) { return x + y * w; });
    }

    void setEntries(const Room& r, std::int64_t entry) {
        for (int y = r.y; y < r.y + r.height; ++y) {
            for (int x = r.x; x < r.x + r.width; ++x) {
                entries[x + y * width] = entry;
            }
        }
    }

    // Splits the room of `cell` in two along a random line that keeps the shading valid,
    // with parts of two cells or more unless `anySize`; false when no line does.
    bool splitRoomOf(int cell, toolkit::MersenneRandom& rng, bool anySize) {
        const std::size_t index = static_cast<std::size_t>(entries[cell] - 1);
        const Room room = rooms[index];
        std::vector<int> cuts;  // positive: a column offset; negative: a row offset
        for (int k = 1; k < room.width; ++k) {
            cuts.push_back(k);
        }
        for (int k = 1; k < room.height; ++k) {
            cuts.push_back(-k);
        }
        // Lines near the middle first (ties in random order), so that splits leave few
        // single-cell rooms.
        rng.shuffle(cuts);
        auto offCentre = [&room](int cut) {
            return cut > 0 ? std::abs(2 * cut - room.width) : std::abs(-2 * cut - room.height);
        };
        std::stable_sort(cuts.begin(), cuts.end(),
                         [&](int a, int b) { return offCentre(a) < offCentre(b); });
        for (const int cut : cuts) {
            Room first = room;
            Room second = room;
            const int firstArea = cut > 0 ? cut * room.height : -cut * room.width;
            if (!anySize && (firstArea < 2 || room.width * room.height - firstArea < 2)) {
                continue;
            }
            if (cut > 0) {
                first.width = cut;
                second.x += cut;
                second.width -= cut;
            } else {
                first.height = -cut;
                second.y -= cut;
                second.height += cut;
            }
            first.number = shadedIn(first);
            second.number = shadedIn(second);
            rooms[index] = first;
            rooms.push_back(second);
            setEntries(second, static_cast<std::int64_t>(rooms.size()));
            if (linesHold(room)) {
                return true;
            }
            rooms.pop_back();
            rooms[index] = room;
            setEntries(second, static_cast<std::int64_t>(index + 1));
        }
        return false;
    }
};

// Whether the unshaded cells of a grid form one area.
bool openConnected(const Puzzle& puzzle, const Grid& grid, toolkit::FloodFill& fill) {
    const auto start = std::find(grid.begin(), grid.end(), kOpen);
    if (start == grid.end()) {
        return true;
    }
    const auto reached = fill.fill(puzzle.grid, static_cast<int>(start - grid.begin()),
                                   [&](int nb) { return grid[nb] == kOpen; });
    return static_cast<long>(reached.size()) == std::count(grid.begin(), grid.end(), kOpen);
}

// Whether the unshaded neighbours of `c` (all of them, as none is shaded) join one another
// through the unshaded corner cells around it. The unshaded cells formed one area before
// `c` was shaded, so they still do when this holds; when it does not, only a flood fill
// can tell.
bool openAroundJoined(const Puzzle& puzzle, const Grid& grid, int c) {
    const int w = puzzle.width;
    const int x = c % w;
    const int y = c / w;
    auto open = [&](int cx, int cy) {
        return cx >= 0 && cy >= 0 && cx < w && cy < puzzle.height && grid[cx + cy * w] == kOpen;
    };
    // The sides clockwise from the top, and the corner that follows each.
    const int sides[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const int corners[4][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    int present = 0;
    int breaks = 0;  // a side followed by no unshaded corner and side
    for (int i = 0; i < 4; ++i) {
        if (!open(x + sides[i][0], y + sides[i][1])) {
            continue;
        }
        ++present;
        const int next = (i + 1) % 4;
        if (!open(x + corners[i][0], y + corners[i][1]) ||
            !open(x + sides[next][0], y + sides[next][1])) {
            ++breaks;
        }
    }
    // Around the ring the sides form one chain when at most one link is missing.
    return present > 0 && breaks <= 1;
}

// Shades `c` when it touches no shaded cell and its shading keeps the unshaded area whole;
// false when it stays unshaded.
bool shadeIfFree(const Puzzle& puzzle, Grid& grid, toolkit::FloodFill& fill, int c) {
    bool free = grid[c] == kOpen;
    for (const int nb : puzzle.grid.of(c)) {
        free = free && grid[nb] != kShaded;
    }
    if (!free) {
        return false;
    }
    grid[c] = kShaded;
    if (!openAroundJoined(puzzle, grid, c) && !openConnected(puzzle, grid, fill)) {
        grid[c] = kOpen;
        return false;
    }
    return true;
}

// A random shading that meets the rules on the rooms without numbers: first a cell of
// every run across three rooms (the run with the fewest cells left that could be shaded
// first, and there the cell that serves the most such runs), then further cells in random
// order wherever a cell touches no shaded cell and its shading keeps the unshaded area
// whole. A run whose cells all touch shaded cells takes one of them anyway and gives up
// the shaded cells beside it, which sends their runs back to the queue; a bounded number of
// such repairs. A shading with no room to spare leaves the numbers fewer ways to be met.
// Nothing when the runs cannot all be served.
std::optional<Grid> randomShading(const Puzzle& puzzle, toolkit::MersenneRandom& rng) {
    Grid grid(puzzle.size(), kOpen);
    toolkit::FloodFill fill(puzzle.size());
    auto touchesShaded = [&](int c) {
        const auto around = puzzle.grid.of(c);
        return std::any_of(around.begin(), around.end(),
                           [&](int nb) { return grid[nb] == kShaded; });
    };
    auto satisfied = [&](std::size_t k) {
        return std::any_of(puzzle.segments[k].begin(), puzzle.segments[k].end(),
                           [&](int c) { return grid[c] == kShaded; });
    };
    // Cells that cannot be shaded without cutting the unshaded area (so far).
    std::vector<std::uint8_t> refused(puzzle.size(), 0);
    auto freeCell = [&](int c) { return grid[c] == kOpen && !refused[c] && !touchesShaded(c); };
    int repairs = 4 * static_cast<int>(puzzle.segments.size()) + 16;
    for (;;) {
        std::size_t best = puzzle.segments.size();
        int bestFree = 0;
        for (std::size_t k = 0; k < puzzle.segments.size(); ++k) {
            if (satisfied(k)) {
                continue;
            }
            const auto free = static_cast<int>(
                std::count_if(puzzle.segments[k].begin(), puzzle.segments[k].end(), freeCell));
            if (best == puzzle.segments.size() || free < bestFree ||
                (free == bestFree && rng.below(2) == 0)) {
                best = k;
                bestFree = free;
            }
        }
        if (best == puzzle.segments.size()) {
            break;
        }
        std::vector<int> cells;
        for (const int c : puzzle.segments[best]) {
            if (freeCell(c)) {
                cells.push_back(c);
            }
        }
        if (cells.empty()) {
            // Repair: shade one of the run's cells in place of its shaded neighbours.
            if (--repairs < 0) {
                return std::nullopt;
            }
            std::vector<int> choices;
            for (const int c : puzzle.segments[best]) {
                if (grid[c] == kOpen) {
                    choices.push_back(c);
                }
            }
            if (choices.empty()) {
                return std::nullopt;
            }
            const int c = rng.pick(choices);
            std::vector<int> dropped;
            for (const int nb : puzzle.grid.of(c)) {
                if (grid[nb] == kShaded) {
                    grid[nb] = kOpen;
                    dropped.push_back(nb);
                }
            }
            std::fill(refused.begin(), refused.end(), 0);
            if (!shadeIfFree(puzzle, grid, fill, c)) {
                for (const int nb : dropped) {
                    grid[nb] = kShaded;
                }
                refused[c] = 1;
            }
            continue;
        }
        rng.shuffle(cells);
        auto serves = [&](int c) {
            int count = 0;
            for (const int k : puzzle.cellSegments[c]) {
                count += satisfied(static_cast<std::size_t>(k)) ? 0 : 1;
            }
            return count;
        };
        std::stable_sort(cells.begin(), cells.end(),
                         [&](int a, int b) { return serves(a) > serves(b); });
        for (const int c : cells) {
            if (shadeIfFree(puzzle, grid, fill, c)) {
                break;
            }
            refused[c] = 1;  // the run is taken up again, by a repair if need be
        }
    }
    std::vector<int> cells(grid.size());
    for (std::size_t c = 0; c < cells.size(); ++c) {
        cells[c] = static_cast<int>(c);
    }
    rng.shuffle(cells);
    for (const int c : cells) {
        shadeIfFree(puzzle, grid, fill, c);
    }
    return grid;
}

// Rooms filling the board row by row: each starts at the first uncovered cell, with sides
// drawn from 1 to `maxSide` and cut to the uncovered run and the board. A single cell is
// left only where nothing larger fits (one free cell in the last row).
std::vector<Room> randomRooms(int width, int height, int maxSide, toolkit::MersenneRandom& rng) {
    std::vector<bool> covered(static_cast<std::size_t>(width) * height, false);
    std::vector<Room> rooms;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (covered[x + y * width]) {
                continue;
            }
            int run = 0;
            while (x + run < width && !covered[x + run + y * width]) {
                ++run;
            }
            int w = std::min(run, 1 + rng.below(maxSide));
            int h = std::min(height - y, 1 + rng.below(maxSide));
            if (w * h == 1) {
                // Grow the cell along whichever way has room, at random when both do.
                const bool across = run > 1 && (height - y == 1 || rng.below(2) == 0);
                w = across ? 2 : 1;
                h = across ? 1 : std::min(2, height - y);
            }
            for (int cy = y; cy < y + h; ++cy) {
                for (int cx = x; cx < x + w; ++cx) {
                    covered[cx + cy * width] = true;
                }
            }
            rooms.push_back({x, y, w, h, -1});
        }
    }
    return rooms;
}

// Whether the numbered rooms make a problem that is unique and needs no more than
// `level` (levels 1-4 are decided by deduction alone, which proves uniqueness as well).
bool fitsLevel(const Puzzle& puzzle, int level) {
    if (level <= 3) {
        return deduce(puzzle, level).solved;
    }
    if (deduce(puzzle, 3).solved) {
        return true;
    }
    const Count count = countSolutions(puzzle, 2, kCountBudget);
    if (!count.complete || count.solutions != 1) {
        return false;
    }
    return level == 5 || deduce(puzzle, 4).solved;
}

// Cells that levels 1 to `level` (at most 3) leave undecided on the draft; empty when it
// is solved (and so unique).
std::vector<int> openCells(const Draft& draft, int level, Puzzle& scratch) {
    const Deduction d = deduce(draft.puzzleIn(scratch), std::min(level, 3));
    std::vector<int> cells;
    for (int c = 0; c < draft.width * draft.height && !d.solved; ++c) {
        if (d.grid[c] == kUnknown) {
            cells.push_back(c);
        }
    }
    return cells;
}

// The level the problem needs: 1-4 by deduction, 5 when deduction stops short.
int levelOf(const Puzzle& puzzle) {
    const auto d = deduce(puzzle, 4);
    return d.solved ? std::max(1, d.level) : 5;
}

// Groups of rooms whose numbers go together: a room and the room that holds the cell a
// half turn of the board takes its middle to, joined until every group is closed.
std::vector<std::vector<std::size_t>> symmetricGroups(const Draft& draft) {
    const std::size_t rooms = draft.rooms.size();
    toolkit::DisjointSets sets(static_cast<int>(rooms));
    for (std::size_t i = 0; i < rooms; ++i) {
        const Room& r = draft.rooms[i];
        const int mx = draft.width - 1 - (r.x + (r.width - 1) / 2);
        const int my = draft.height - 1 - (r.y + (r.height - 1) / 2);
        sets.join(static_cast<int>(i), static_cast<int>(draft.entries[mx + my * draft.width] - 1));
    }
    std::vector<std::vector<std::size_t>> groups(rooms);
    for (std::size_t i = 0; i < rooms; ++i) {
        groups[static_cast<std::size_t>(sets.find(static_cast<int>(i)))].push_back(i);
    }
    groups.erase(
        std::remove_if(groups.begin(), groups.end(), [](const auto& g) { return g.empty(); }),
        groups.end());
    return groups;
}

// One attempt: a board whose numbered rooms fit `level` exactly, or nothing.
std::optional<std::vector<Room>> attempt(int width, int height, int level,
                                         toolkit::MersenneRandom& rng) {
    // Easy problems read best with small rooms; hard ones need room to hide shading in.
    static constexpr int kMaxSide[6] = {0, 3, 3, 3, 4, 4};
    Draft draft{width, height, randomRooms(width, height, kMaxSide[level], rng), {}, {}};
    draft.updateEntries();
    auto shading = randomShading(draft.puzzle(), rng);
    if (!shading) {
        return std::nullopt;
    }
    draft.shading = std::move(*shading);
    for (Room& r : draft.rooms) {
        r.number = draft.shadedIn(r);
    }
    // Split rooms until the fully numbered problem is decided within the level (within
    // level 3 for levels 4 and 5, whose trials mostly come from taking numbers away).
    Puzzle scratch;
    for (;;) {
        auto open = openCells(draft, level, scratch);
        if (open.empty()) {
            break;
        }
        // The rooms of the open cells first; when none of them can be split, any room
        // (every split adds a number, so the loop ends). Parts of two cells or more are
        // tried before single cells.
        rng.shuffle(open);
        std::vector<int> others(static_cast<std::size_t>(width) * height);
        for (std::size_t c = 0; c < others.size(); ++c) {
            others[c] = static_cast<int>(c);
        }
        rng.shuffle(others);
        open.insert(open.end(), others.begin(), others.end());
        bool split = false;
        for (const bool anySize : {false, true}) {
            for (std::size_t i = 0; i < open.size() && !split; ++i) {
                split = draft.splitRoomOf(open[i], rng, anySize);
            }
            if (split) {
                break;
            }
        }
        if (!split) {
            // No room can be split any more: levels 4 and 5 go on from a board that fits
            // them as it is.
            if (level >= 4 && fitsLevel(draft.puzzleIn(scratch), level)) {
                break;
            }
            return std::nullopt;
        }
    }
    // Rooms mostly of two cells or more.
    const auto singles = std::count_if(draft.rooms.begin(), draft.rooms.end(),
                                       [](const Room& r) { return r.width * r.height == 1; });
    if (singles * 8 > static_cast<long>(draft.rooms.size())) {
        return std::nullopt;
    }
    // Numbers go a group at a time, whole runs of groups while that holds; a refused run
    // is halved until single groups are judged one by one, so every number kept was needed
    // when it was judged.
    auto groups = symmetricGroups(draft);
    rng.shuffle(groups);
    const int count = static_cast<int>(groups.size());
    const int longest = std::max(1, count / 8);
    int run = longest;
    Puzzle work = draft.puzzle();  // the runs stay; only the numbers change
    for (int i = 0; i < count;) {
        const int end = std::min(count, i + run);
        std::vector<Room> kept = draft.rooms;
        for (int g = i; g < end; ++g) {
            for (const std::size_t r : groups[g]) {
                draft.rooms[r].number = -1;
            }
        }
        numberRooms(work, draft.rooms);
        if (fitsLevel(work, level)) {
            i = end;
            run = std::min(run * 2, longest);
        } else {
            draft.rooms = std::move(kept);
            if (run > 1) {
                run /= 2;
            } else {
                ++i;
            }
        }
    }
    numberRooms(work, draft.rooms);
    if (levelOf(work) != level) {
        return std::nullopt;
    }
    std::sort(draft.rooms.begin(), draft.rooms.end(),
              [](const Room& a, const Room& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return draft.rooms;
}

}  // namespace

std::optional<std::string> generateStovid(const GenerateRequest& request) {
    const int width = request.width;
    const int height = request.height;
    const int level = request.level;
    if (width < 1 || height < 1 || width > kMaxBoardSide || height > kMaxBoardSide || level < 1 ||
        level > 5) {
        return std::nullopt;
    }
    toolkit::MersenneRandom rng(toolkit::splitMix(
        request.seed ^ toolkit::splitMix(static_cast<std::uint64_t>(width) |
                                         static_cast<std::uint64_t>(height) << 16 |
                                         static_cast<std::uint64_t>(level) << 32)));
    for (int i = 0; i < kAttempts; ++i) {
        if (auto rooms = attempt(width, height, level, rng)) {
            return questionText(*rooms);
        }
    }
    return std::nullopt;
}

}  // namespace lumisk::solver
