// The keyboard's cell cursor and the keys of cell boards: where arrows take the cursor,
// what a tap asks for, and the three-status tap cycle; the painting drag shared by the
// genres: which places a touch going down, moving and lifting paints, as a table.
#include "core/touch_model.h"

#include <gtest/gtest.h>

#include <sstream>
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
        CursorCase{"StopsAtRightAndBottom",
                   3,
                   2,
                   {K::kUp, K::kRight, K::kRight, K::kRight, K::kDown, K::kDown, K::kDown},
                   true,
                   2,
                   1},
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

struct PaintDragCase {
    const char* name;
    // Steps, separated by spaces: "D<place>:<mode>" a touch going down on a place whose tap
    // applies <mode>, "M<place>" a move, "U<place>" a lift, "R" a reset (the editor status
    // changed); "-" for the place is no place (off the board).
    const char* steps;
    // The places the drag applies its mode at, in order.
    const char* painted;
    int modeAfter;
    int positionAfter;
};

// The filter of these cases: place 7 is never painted by a drag (a clue), and a drag of
// mode 2 paints only places an even distance from the last one it painted.
bool testFilter(int mode, int from, int to) {
    return to != 7 && (mode != 2 || (to - from) % 2 == 0);
}

class PaintDragTest : public ::testing::TestWithParam<PaintDragCase> {};

TEST_P(PaintDragTest, PaintsTheTouchDownAndEachNewPlaceTheFilterTakes) {
    const PaintDragCase& c = GetParam();
    PaintDrag drag;
    std::istringstream steps(c.steps);
    std::string painted;
    std::string step;
    while (steps >> step) {
        const auto place = [&](std::size_t from) {
            return step[from] == '-' ? -1 : std::stoi(step.substr(from));
        };
        std::optional<int> at;
        switch (step[0]) {
            case 'D': {
                const std::size_t colon = step.find(':');
                ASSERT_NE(colon, std::string::npos) << step;
                at = drag.press(place(1), std::stoi(step.substr(colon + 1)));
                break;
            }
            case 'M':
            case 'U': {
                const PaintDrag::Filter filter = [](int mode, int from, int to) {
                    EXPECT_NE(mode, -1);
                    EXPECT_NE(from, to);
                    EXPECT_GE(to, 0);
                    return testFilter(mode, from, to);
                };
                // takes() answers what dragTo() then does, and changes nothing itself.
                const bool takes = drag.takes(place(1), filter);
                at = drag.dragTo(place(1), filter);
                EXPECT_EQ(takes, at.has_value()) << step;
                break;
            }
            case 'R':
                drag.reset();
                break;
            default:
                FAIL() << "unknown step " << step;
        }
        if (at) {
            painted += (painted.empty() ? "" : " ") + std::to_string(*at);
        }
    }
    EXPECT_EQ(painted, c.painted);
    EXPECT_EQ(drag.mode(), c.modeAfter);
    EXPECT_EQ(drag.position(), c.positionAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaintDragTest,
    ::testing::Values(
        PaintDragCase{"ATapPaintsItsPlace", "D3:1 U3", "3", 1, 3},
        PaintDragCase{"ADragPaintsEachNewPlace", "D3:1 M4 M5 U6", "3 4 5 6", 1, 6},
        // A touch held still (moves inside its place, as a long press gives) paints once,
        // then drags on as any other.
        PaintDragCase{"AHeldTouchThenDrags", "D3:1 M3 M3 M3 M4 M4 U4", "3 4", 1, 4},
        // Off the board nothing is painted and the last place is kept: coming back onto it
        // paints nothing, coming back elsewhere paints there.
        PaintDragCase{"LeavesTheBoardAndComesBack", "D3:1 M- M- M3 M4", "3 4", 1, 4},
        PaintDragCase{"LeavesAndComesBackElsewhere", "D3:1 M4 M- M6 U-", "3 4 6", 1, 6},
        PaintDragCase{"LiftsOffTheBoard", "D3:1 M4 U-", "3 4", 1, 4},
        // Going back onto a place painted before (not the last one) paints it again.
        PaintDragCase{"GoesBack", "D3:1 M4 M3", "3 4 3", 1, 3},
        // A refused place is passed over; the filter measures from the last painted place.
        PaintDragCase{"PassesOverARefusedPlace", "D6:1 M7 M8", "6 8", 1, 8},
        PaintDragCase{"MeasuresFromTheLastPaintedPlace", "D2:2 M3 M4 M5 M6 M9 M8", "2 4 6 8", 2, 8},
        // The touch-down on a place whose tap means nothing is passed on (the rules refuse
        // or clear), and then drags nothing.
        PaintDragCase{"ATouchDownWithoutAMode", "D7:-1 M8 U9", "7", -1, 7},
        // A touch going down off the board has no mode, also when dragged onto the board, and
        // forgets the last touch's mode.
        PaintDragCase{"StartsOffTheBoard", "D-:1 M3 M4 U4", "", -1, 0},
        PaintDragCase{"ForgetsTheLastTouchsMode", "D3:1 U3 D-:1 M4 U5", "3", -1, 3},
        // The editor status changed mid-drag: the rest of the drag paints nothing.
        PaintDragCase{"AResetEndsTheDrag", "D3:1 M4 R M5 U6", "3 4", -1, 4},
        PaintDragCase{"ANewTouchAfterAReset", "D3:1 R D5:0 M6", "3 5 6", 0, 6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumisk
