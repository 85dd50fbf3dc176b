// Board neighbours and flood fills: the neighbour table against the free functions on
// boards of every small shape, and fills and components on drawn boards.
#include "genres/toolkit/grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "genres/toolkit/flood_fill.h"

namespace lumisk::toolkit {
namespace {

// Copies the cells out of the span, which owns nothing and has no == of its own, so that EXPECT_EQ
// can compare and print them as a vector.
std::vector<int> listed(std::span<const int> cells) {
    return {cells.begin(), cells.end()};
}

TEST(Neighbours, CornersEdgesAndMiddleInFixedOrder) {
    struct Case {
        int width;
        int height;
        int cell;
        std::vector<int> neighbours;
    };
    // The order is left, right, up, down, with those off the board left out: the middle of 3 x 3
    // gives 3, 5, 1, 7. Cell 3 of a 4 x 2 board ends its row, so it lists 2 and 7 but not 4, which
    // starts the next row.
    const Case cases[] = {
        {1, 1, 0, {}},     {3, 1, 0, {1}},    {3, 1, 1, {0, 2}},
        {1, 3, 1, {0, 2}}, {3, 3, 0, {1, 3}}, {3, 3, 4, {3, 5, 1, 7}},
        {3, 3, 8, {7, 5}}, {4, 2, 3, {2, 7}}, {4, 2, 5, {4, 6, 1}},
    };
    for (const Case& c : cases) {
        const GridNeighbours grid(c.width, c.height);
        EXPECT_EQ(listed(grid.of(c.cell)), c.neighbours)
            << c.width << "x" << c.height << " " << c.cell;
    }
}

TEST(Neighbours, TableFunctionAndSlotsAgreeOnEveryShape) {
    for (int width = 1; width <= 6; ++width) {
        for (int height = 1; height <= 6; ++height) {
            const GridNeighbours grid(width, height);
            ASSERT_EQ(grid.size(), width * height);
            for (int cell = 0; cell < grid.size(); ++cell) {
                std::vector<int> visited;
                forEachNeighbour(width, height, cell, [&](int n) { visited.push_back(n); });
                EXPECT_EQ(listed(grid.of(cell)), visited);
                std::vector<int> slots;
                // Empty slots are skipped here, so this compares only the real neighbours and
                // their order.
                for (const int n : neighbourSlots(width, height, cell)) {
                    if (n != kNoCell) {
                        slots.push_back(n);
                    }
                }
                EXPECT_EQ(slots, visited);
                // A plain reading: the cells one step away in a row or a column.
                int expected = 0;
                for (int other = 0; other < grid.size(); ++other) {
                    const int dx = other % width - cell % width;
                    const int dy = other / width - cell / width;
                    // The squared distance is 1 only for a side step. A diagonal gives 2, and
                    // cells 2 and 3 of a board 3 wide, adjacent in number but on different rows,
                    // give 4 + 1 = 5.
                    expected += dx * dx + dy * dy == 1 ? 1 : 0;
                }
                EXPECT_EQ(static_cast<int>(visited.size()), expected);
            }
        }
    }
}

// A board drawn as rows: '.' passable, '#' not.
struct Drawn {
    GridNeighbours grid;
    std::string cells;
};

// Joins the rows so that a cell's number is also its index in the string. The width comes from the
// first row, so there must be at least one row and all must be equally long.
Drawn draw(const std::vector<std::string>& rows) {
    std::string cells;
    for (const auto& row : rows) {
        cells += row;
    }
    return {GridNeighbours(static_cast<int>(rows[0].size()), static_cast<int>(rows.size())), cells};
}

TEST(FloodFill, ReachesTheCellsJoinedToTheStartInAFixedOrder) {
    const Drawn d = draw({
        "..#.",
        ".##.",
        "...#",
    });
    auto open = [&](int c) { return d.cells[static_cast<std::size_t>(c)] == '.'; };
    FloodFill fill(d.grid.size());
    EXPECT_EQ(listed(fill.fill(d.grid, 0, open)), (std::vector<int>{0, 1, 4, 8, 9, 10}));
    EXPECT_TRUE(fill.reached(10));
    EXPECT_FALSE(fill.reached(3));
    EXPECT_EQ(listed(fill.fill(d.grid, 3, open)), (std::vector<int>{3, 7}));
    EXPECT_FALSE(fill.reached(0)) << "a new fill forgets the last one";
    // The start is entered whatever the test says of it.
    EXPECT_EQ(listed(fill.fill(d.grid, 2, open)), (std::vector<int>{2, 1, 3, 7, 0, 4, 8, 9, 10}));
}

TEST(FloodFill, SpreadAddsUpAndBlockedCellsStayOut) {
    const Drawn d = draw({
        "....",
        "....",
    });
    auto any = [](int) { return true; };
    FloodFill fill(d.grid.size());
    // Unlike fill, spread keeps earlier marks, so the clearing comes first and the blocks after
    // it. Cells 1 and 5 form a full column that parts 0 and 4 from the rest.
    fill.clear();
    fill.block(1);
    fill.block(5);
    EXPECT_EQ(listed(fill.spread(d.grid, 0, any)), (std::vector<int>{0, 4}));
    EXPECT_EQ(listed(fill.spread(d.grid, 2, any)), (std::vector<int>{2, 3, 6, 7}));
    EXPECT_TRUE(fill.reached(0));
    // A blocked cell counts as reached although no spread listed it.
    EXPECT_TRUE(fill.reached(1));
}

TEST(FloodFill, ManyFillsKeepTheirMarksApart) {
    // More fills than a few bytes of stamp could count: each still starts clean.
    const GridNeighbours grid(3, 1);
    FloodFill fill(grid.size());
    // 70000 fills run past the 65536 values of a 16-bit counter. The cell checked below was the
    // start two fills earlier, so a mark left over from then would show.
    for (int i = 0; i < 70000; ++i) {
        const int start = i % 3;
        const auto cells = fill.fill(grid, start, [&](int c) { return c == start; });
        ASSERT_EQ(cells.size(), 1u);
        ASSERT_FALSE(fill.reached((start + 1) % 3));
    }
}

TEST(FloodFill, GrowsToLargerBoardsAndAsksOncePerCellLetIn) {
    FloodFill fill;
    // One object without a given size serves boards that grow, shrink and grow again.
    for (const int side : {2, 5, 3, 9}) {
        const GridNeighbours grid(side, side);
        int letIn = 0;
        const auto cells = fill.fill(grid, 0, [&](int c) {
            EXPECT_FALSE(fill.reached(c));
            ++letIn;
            return true;
        });
        EXPECT_EQ(static_cast<int>(cells.size()), side * side);
        // The start is never put to the test, hence one less than the cells: 3 calls on the 2 x 2
        // board.
        EXPECT_EQ(letIn, side * side - 1);
        EXPECT_FALSE(fill.reached(side * side + 100)) << "beyond every board";
    }
}

TEST(Neighbours, SlotsPadTheListWithNoCell) {
    const GridNeighbours grid(3, 2);
    for (int cell = 0; cell < grid.size(); ++cell) {
        const auto listedCells = grid.of(cell);
        const auto& slots = grid.slots(cell);
        for (std::size_t k = 0; k < slots.size(); ++k) {
            // Real neighbours fill the front without gaps: cell 0 of this board has 1, 3, then
            // kNoCell to the end.
            EXPECT_EQ(slots[k], k < listedCells.size() ? listedCells[k] : kNoCell) << cell;
        }
    }
}

TEST(Components, ListsEachByItsLowestCell) {
    const Drawn d = draw({
        ".#..",
        ".#.#",
        "##.#",
        "..##",
    });
    auto open = [&](int c) { return d.cells[static_cast<std::size_t>(c)] == '.'; };
    FloodFill scratch(d.grid.size());
    std::vector<std::vector<int>> found;
    forEachComponent(d.grid, scratch, open,
                     [&](std::span<const int> cells) { found.push_back(listed(cells)); });
    // Cells 10 and 13 touch only at a corner, so they belong to different components.
    const std::vector<std::vector<int>> expected{{0, 4}, {2, 3, 6, 10}, {12, 13}};
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(scratch.reached(13));
    EXPECT_FALSE(scratch.reached(1));
}

}  // namespace
}  // namespace lumisk::toolkit
