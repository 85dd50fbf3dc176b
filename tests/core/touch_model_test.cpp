// The keyboard's cell cursor and the keys of cell boards: where arrows take the cursor,
// what a tap asks for, and the three-status tap cycle.
#include "core/touch_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumisk {
namespace {

using K = BoardKey;

struct CursorCase {
    const char* name;
    int width;
    int height;
    std::vector<BoardKey> keys;
    bool shown;
    int x;
    int y;
};

class CellCursorTest : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CellCursorTest, ArrowsShowThenMoveTheCursorInsideTheBoard) {
    const CursorCase& c = GetParam();
    CellCursor cursor;
    for (BoardKey key : c.keys) {
        cursor.move(key, c.width, c.height);
    }
    EXPECT_EQ(cursor.shown(), c.shown);
    EXPECT_EQ(cursor.x(), c.x);
    EXPECT_EQ(cursor.y(), c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CellCursorTest,
    ::testing::Values(
        CursorCase{"NoKeyNoCursor", 3, 3, {}, false, 0, 0},
        // The first arrow, whichever, only shows the cursor on the top-left cell.
        CursorCase{"FirstArrowShowsTopLeft", 3, 3, {K::kDown}, true, 0, 0},
        CursorCase{"FirstArrowLeft", 3, 3, {K::kLeft}, true, 0, 0},
        CursorCase{"ThenMoves", 3, 3, {K::kRight, K::kRight, K::kDown}, true, 1, 1},
        CursorCase{"StopsAtRightAndBottom", 3, 2,
                   {K::kUp, K::kRight, K::kRight, K::kRight, K::kDown, K::kDown, K::kDown},
                   true, 2, 1},
        CursorCase{"StopsAtLeftAndTop", 3, 3, {K::kUp, K::kLeft, K::kUp}, true, 0, 0},
        CursorCase{"BoardWithoutCells", 0, 4, {K::kDown, K::kDown}, false, 0, 0},
        CursorCase{"TapIsNoMove", 3, 3, {K::kTap, K::kReverseTap, K::kCancel}, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CellCursorTest, ACursorOutsideASmallerBoardComesBackInside) {
    CellCursor cursor;
    cursor.move(K::kDown, 5, 5);
    for (int i = 0; i < 4; ++i) {
        cursor.move(K::kRight, 5, 5);
        cursor.move(K::kDown, 5, 5);
    }
    ASSERT_EQ(cursor.position(5), 24);
    cursor.move(K::kLeft, 2, 3);
    EXPECT_EQ(cursor.x(), 0);
    EXPECT_EQ(cursor.y(), 2);
}

TEST(TapCycleTest, RunsForwardOrBackAndRefusesOthers) {
    const std::array<int, 3> cycle{0, 2, 1};
    EXPECT_EQ(tapCycle(0, cycle, false), 2);
    EXPECT_EQ(tapCycle(2, cycle, false), 1);
    EXPECT_EQ(tapCycle(1, cycle, false), 0);
    EXPECT_EQ(tapCycle(0, cycle, true), 1);
    EXPECT_EQ(tapCycle(1, cycle, true), 2);
    EXPECT_EQ(tapCycle(2, cycle, true), 0);
    EXPECT_EQ(tapCycle(3, cycle, false), -1);
    EXPECT_EQ(tapCycle(-1, cycle, true), -1);
}

// What the keys of a cell board ask for, with a tap cycle that records its calls.
TEST(CellKeyPressTest, TapsAskForTheCycleAtTheCursor) {
    CellCursor cursor;
    std::vector<std::string> asked;
    auto tap = [&](int x, int y, bool reversed) {
        asked.push_back(std::to_string(x) + "," + std::to_string(y) + (reversed ? "r" : ""));
        return x == 1 ? -1 : 7;
    };
    // A tap before any arrow shows the cursor and makes no move.
    KeyResult r = cellKeyPress(cursor, K::kTap, 3, 2, tap);
    EXPECT_TRUE(r.handled);
    EXPECT_FALSE(r.move);
    EXPECT_TRUE(cursor.shown());
    r = cellKeyPress(cursor, K::kTap, 3, 2, tap);
    ASSERT_TRUE(r.move);
    EXPECT_EQ(r.move->status, 7);
    EXPECT_EQ(r.move->x, 0);
    EXPECT_EQ(r.move->y, 0);
    EXPECT_TRUE(cellKeyPress(cursor, K::kRight, 3, 2, tap).handled);
    r = cellKeyPress(cursor, K::kReverseTap, 3, 2, tap);
    ASSERT_TRUE(r.move);
    EXPECT_EQ(r.move->status, 0);  // a tap that means nothing asks for 0
    EXPECT_EQ(r.move->x, 1);
    EXPECT_EQ(asked, (std::vector<std::string>{"0,0", "1,0r"}));
    // Escape is left to the screen.
    EXPECT_FALSE(cellKeyPress(cursor, K::kCancel, 3, 2, tap).handled);
    // On a board without cells nothing is handled.
    CellCursor none;
    EXPECT_FALSE(cellKeyPress(none, K::kDown, 0, 0, tap).handled);
    EXPECT_FALSE(cellKeyPress(none, K::kTap, 0, 0, tap).handled);
}

}  // namespace
}  // namespace lumisk
