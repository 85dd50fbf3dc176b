// The room-shading generator: random rectangular rooms covering the board once and a
// random shading that meets the rules on them, thickened until no cell can be added; every
// room is numbered with its count, and rooms are split where the problem is not yet
// decided at the requested level; then numbers are taken away in random order while the
// problem stays unique at no more than that level. An attempt whose result lands below the
// level is dropped for the next one.
#include <algorithm>
#include <cstdlib>

#include "core/board_data.h"
#include "tools/solvers/genre_solver.h"
#include "tools/solvers/stovid_solver.h"

namespace lumisk::solver {

namespace {

using namespace stovid_engine;

constexpr int kAttempts = 200;
constexpr long kShadingBudget = 20000;
constexpr long kCountBudget = 200000;

std::uint64_t splitMix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

template <class T>
void shuffle(std::vector<T>& items, std::mt19937_64& rng) {
    for (std::size_t i = items.size(); i > 1; --i) {
        std::swap(items[i - 1], items[below(rng, i)]);
    }
}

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

    // Whether every unshaded run of the shading stays within two rooms.
    bool linesHold() const {
        auto lanes = [&](int count, int length, auto cellAt) {
            for (int lane = 0; lane < count; ++lane) {
                for (int i = 0; i < length;) {
                    if (shading[cellAt(lane, i)] == kShaded) {
                        ++i;
                        continue;
                    }
                    const std::int64_t first = entries[cellAt(lane, i)];
                    std::int64_t second = first;
                    for (; i < length && shading[cellAt(lane, i)] != kShaded; ++i) {
                        const std::int64_t e = entries[cellAt(lane, i)];
                        if (e != first && e != second) {
                            if (first != second) {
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
        return lanes(height, width, [w](int y, int x) { return x + y * w; }) &&
               lanes(width, height, [w](int x, int y) { return x + y * w; });
    }

    // Splits the room of `cell` in two along a random line that keeps the shading valid;
    // false when no line does.
    bool splitRoomOf(int cell, std::mt19937_64& rng) {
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
        shuffle(cuts, rng);
        auto offCentre = [&room](int cut) {
            return cut > 0 ? std::abs(2 * cut - room.width) : std::abs(-2 * cut - room.height);
        };
        std::stable_sort(cuts.begin(), cuts.end(),
                         [&](int a, int b) { return offCentre(a) < offCentre(b); });
        for (const int cut : cuts) {
            Room first = room;
            Room second = room;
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
            updateEntries();
            if (linesHold()) {
                return true;
            }
            rooms.pop_back();
            rooms[index] = room;
            updateEntries();
        }
        return false;
    }
};

// Whether the unshaded cells of a grid form one area.
bool openConnected(const Grid& grid, int width, int height) {
    const int n = width * height;
    const auto start = std::find(grid.begin(), grid.end(), kOpen);
    if (start == grid.end()) {
        return true;
    }
    std::vector<bool> seen(n, false);
    std::vector<int> queue{static_cast<int>(start - grid.begin())};
    seen[queue[0]] = true;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int c = queue[head];
        const int x = c % width;
        const int y = c / width;
        for (const int nb : {x > 0 ? c - 1 : -1, x + 1 < width ? c + 1 : -1, y > 0 ? c - width : -1,
                             y + 1 < height ? c + width : -1}) {
            if (nb >= 0 && !seen[nb] && grid[nb] == kOpen) {
                seen[nb] = true;
                queue.push_back(nb);
            }
        }
    }
    return static_cast<long>(queue.size()) == std::count(grid.begin(), grid.end(), kOpen);
}

// Shades further cells, in random order, wherever a cell touches no shaded cell and its
// shading keeps the unshaded area whole. Shorter unshaded runs keep the line rule, and
// a shading with no room to spare leaves the numbers fewer ways to be met.
void thicken(Grid& grid, int width, int height, std::mt19937_64& rng) {
    std::vector<int> cells(grid.size());
    for (std::size_t c = 0; c < cells.size(); ++c) {
        cells[c] = static_cast<int>(c);
    }
    shuffle(cells, rng);
    for (const int c : cells) {
        const int x = c % width;
        const int y = c / width;
        bool free = grid[c] == kOpen;
        for (const int nb : {x > 0 ? c - 1 : -1, x + 1 < width ? c + 1 : -1, y > 0 ? c - width : -1,
                             y + 1 < height ? c + width : -1}) {
            free = free && (nb < 0 || grid[nb] != kShaded);
        }
        if (!free) {
            continue;
        }
        grid[c] = kShaded;
        if (!openConnected(grid, width, height)) {
            grid[c] = kOpen;
        }
    }
}

// Rooms filling the board row by row: each starts at the first uncovered cell, with sides
// drawn from 1 to `maxSide` and cut to the uncovered run and the board. Single cells are
// drawn again once, so that they stay few.
std::vector<Room> randomRooms(int width, int height, int maxSide, std::mt19937_64& rng) {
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
            int w = 0;
            int h = 0;
            for (int draw = 0; draw < 2 && w * h <= 1; ++draw) {
                w = std::min(run, 1 + static_cast<int>(below(rng, maxSide)));
                h = std::min(height - y, 1 + static_cast<int>(below(rng, maxSide)));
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
    if (level >= 5) {
        const Count count = countSolutions(puzzle, 2, kCountBudget);
        return count.complete && count.solutions == 1;
    }
    if (level == 4 && deduce(puzzle, 3).solved) {
        return true;
    }
    return deduce(puzzle, level).solved;
}

// Cells the problem leaves open at `level`: undecided by deduction (levels 1-4), or
// shaded differently in another solution (level 5). Empty when the problem fits; nothing
// when the search gave up.
std::optional<std::vector<int>> openCells(const Draft& draft, int level) {
    const Puzzle puzzle = draft.puzzle();
    std::vector<int> cells;
    if (level <= 4) {
        const Deduction d = deduce(puzzle, level);
        for (int c = 0; c < puzzle.size() && !d.solved; ++c) {
            if (d.grid[c] == kUnknown) {
                cells.push_back(c);
            }
        }
        return cells;
    }
    const Count count = countSolutions(puzzle, 2, kCountBudget);
    if (!count.complete) {
        return std::nullopt;
    }
    for (const Grid& other : count.grids) {
        if (other == draft.shading) {
            continue;
        }
        for (int c = 0; c < puzzle.size(); ++c) {
            if (other[c] != draft.shading[c]) {
                cells.push_back(c);
            }
        }
        break;
    }
    return cells;
}

// The level the problem needs: 1-4 by deduction, 5 when deduction stops short.
int levelOf(const Puzzle& puzzle) {
    const auto d = deduce(puzzle, 4);
    return d.solved ? d.level : 5;
}

// One attempt: a board whose numbered rooms fit `level` exactly, or nothing.
std::optional<std::vector<Room>> attempt(int width, int height, int level, std::mt19937_64& rng) {
    // Easy problems read best with small rooms; hard ones need room to hide shading in.
    static constexpr int kMaxSide[6] = {0, 3, 3, 4, 4, 5};
    Draft draft{width, height, randomRooms(width, height, kMaxSide[level], rng), {}, {}};
    draft.updateEntries();
    auto shading = randomSolution(draft.puzzle(), rng, kShadingBudget);
    if (!shading) {
        return std::nullopt;
    }
    draft.shading = std::move(*shading);
    thicken(draft.shading, width, height, rng);
    for (Room& r : draft.rooms) {
        r.number = draft.shadedIn(r);
    }
    // Split rooms until the fully numbered problem fits.
    for (;;) {
        auto open = openCells(draft, level);
        if (!open) {
            return std::nullopt;
        }
        if (open->empty()) {
            break;
        }
        // The rooms of the open cells first; when none of them can be split, any room
        // (every split adds a number, so the loop ends).
        shuffle(*open, rng);
        std::vector<int> others(static_cast<std::size_t>(width) * height);
        for (std::size_t c = 0; c < others.size(); ++c) {
            others[c] = static_cast<int>(c);
        }
        shuffle(others, rng);
        open->insert(open->end(), others.begin(), others.end());
        bool split = false;
        for (const int cell : *open) {
            if (draft.splitRoomOf(cell, rng)) {
                split = true;
                break;
            }
        }
        if (!split) {
            return std::nullopt;
        }
    }
    std::vector<std::size_t> order(draft.rooms.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    shuffle(order, rng);
    for (const std::size_t i : order) {
        const int number = draft.rooms[i].number;
        draft.rooms[i].number = -1;
        if (!fitsLevel(draft.puzzle(), level)) {
            draft.rooms[i].number = number;
        }
    }
    if (levelOf(draft.puzzle()) != level) {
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
    std::mt19937_64 rng(splitMix(request.seed ^ splitMix(static_cast<std::uint64_t>(width) |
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
