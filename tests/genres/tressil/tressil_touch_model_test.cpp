// The single-loop touch model: the edge cycle, the edge-walking cursor (every edge can be
// reached, with its head at either end), the keys' moves and the nearest edge a mouse
// pointer takes; the drags of touches and of the mouse as a table of steps and the moves
// they give.
#include "genres/tressil/tressil_touch_model.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "genres/tressil/tressil_genre.h"
#include "tests/genres/touch_steps.h"

namespace lumisk {
namespace {

using K = BoardKey;
constexpr int kH = TressilBoardData::kHorizontal;
constexpr int kV = TressilBoardData::kVertical;

std::shared_ptr<Problem> board(int width, int height) {
    return std::make_shared<Problem>(11, "c", 0, width, height, 1, "n", std::nullopt, std::nullopt,
                                     std::nullopt, std::nullopt);
}

std::unique_ptr<TressilBoardData> rulesOf(int width, int height) {
    auto rules = std::make_unique<TressilBoardData>();
    rules->loadProblem(board(width, height));
    return rules;
}

// Where the cursor is: "x,y,H|V>hx,hy" (its edge and its head).
std::string where(const TressilTouchModel& model) {
    return std::to_string(model.cursorX()) + "," + std::to_string(model.cursorY()) +
           (model.cursorDirection() == kH ? "H" : "V") + ">" + std::to_string(model.head().x) +
           "," + std::to_string(model.head().y);
}

struct WalkCase {
    const char* name;
    std::vector<BoardKey> keys;
    const char* expected;
};

class TressilWalkTest : public ::testing::TestWithParam<WalkCase> {};

// On a 3 x 2 board (grid points 0..3 x 0..2).
TEST_P(TressilWalkTest, ArrowsMoveAlongOrTurnAtTheHead) {
    const auto owned = rulesOf(3, 2);
    const TressilBoardData& rules = *owned;
    TressilTouchModel model;
    for (BoardKey key : GetParam().keys) {
        EXPECT_TRUE(model.keyPress(rules, key).handled);
    }
    EXPECT_EQ(where(model), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TressilWalkTest,
    ::testing::Values(
        // The first arrow shows the cursor on the top edge of the top-left cell.
        WalkCase{"Home", {K::kDown}, "0,0H>1,0"},
        WalkCase{"AlongRight", {K::kDown, K::kRight, K::kRight}, "2,0H>3,0"},
        WalkCase{"AlongStopsAtTheBorder", {K::kDown, K::kRight, K::kRight, K::kRight}, "2,0H>3,0"},
        // Left from the home edge cannot move: the head goes to the left end.
        WalkCase{"LeftAtTheBorderTurnsTheHead", {K::kDown, K::kLeft}, "0,0H>0,0"},
        WalkCase{"TurnDownAtTheHead", {K::kDown, K::kDown}, "1,0V>1,1"},
        WalkCase{"TurnDownAfterTurningTheHead", {K::kDown, K::kLeft, K::kDown}, "0,0V>0,1"},
        WalkCase{"DownAlongAVertical", {K::kDown, K::kDown, K::kDown}, "1,1V>1,2"},
        WalkCase{"UpAlongAVertical", {K::kDown, K::kDown, K::kDown, K::kUp}, "1,0V>1,0"},
        WalkCase{"TurnRightAtTheBottom", {K::kDown, K::kDown, K::kDown, K::kRight}, "1,2H>2,2"},
        WalkCase{"TurnUpOffTheBoardStays", {K::kDown, K::kUp}, "0,0H>1,0"},
        // Around a cell and back home.
        WalkCase{
            "AroundTheFirstCell", {K::kDown, K::kDown, K::kLeft, K::kUp, K::kRight}, "0,0H>1,0"}),
    [](const auto& info) { return std::string(info.param.name); });

// From the home edge, the arrows reach every edge of the board with its head at either end.
TEST(TressilWalkTest, EveryEdgeIsReachableWithEitherHead) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {3, 2}, {1, 4}, {6, 6}}) {
        const auto owned = rulesOf(w, h);
        const TressilBoardData& rules = *owned;
        TressilTouchModel start;
        start.keyPress(rules, K::kDown);
        std::set<std::string> seen{where(start)};
        std::deque<TressilTouchModel> queue{start};
        while (!queue.empty()) {
            const TressilTouchModel model = queue.front();
            queue.pop_front();
            for (BoardKey key : {K::kLeft, K::kRight, K::kUp, K::kDown}) {
                TressilTouchModel next = model;
                next.keyPress(rules, key);
                if (seen.insert(where(next)).second) {
                    queue.push_back(next);
                }
            }
        }
        const int edges = w * (h + 1) + (w + 1) * h;
        EXPECT_EQ(static_cast<int>(seen.size()), 2 * edges) << w << " x " << h;
    }
}

TEST(TressilTouchModelTest, TapsCycleTheCursorsEdge) {
    const auto owned = rulesOf(2, 2);
    TressilBoardData& rules = *owned;
    TressilTouchModel model;
    // A tap before any arrow only shows the cursor.
    KeyResult r = model.keyPress(rules, K::kTap);
    EXPECT_TRUE(r.handled);
    EXPECT_FALSE(r.move);
    model.keyPress(rules, K::kDown);  // onto the vertical edge (1, 0)
    const int pos = rules.getPosX(1, 0, kV);
    const std::vector<int> normal{TressilBoardData::kLine, TressilBoardData::kCross,
                                  TressilBoardData::kEmpty};
    for (int expected : normal) {
        r = model.keyPress(rules, K::kTap);
        ASSERT_TRUE(r.move);
        EXPECT_EQ(r.move->pos, pos);
        EXPECT_EQ(r.move->status, expected);
        ASSERT_TRUE(kTressilRules.applyMove(rules, *r.move));
    }
    r = model.keyPress(rules, K::kReverseTap);
    ASSERT_TRUE(r.move);
    EXPECT_EQ(r.move->status, TressilBoardData::kCross);
    EXPECT_FALSE(model.keyPress(rules, K::kCancel).handled);
    EXPECT_EQ(TressilTouchModel::tapStatus(rules, pos, true), TressilBoardData::kCross);
}

struct NearCase {
    const char* name;
    float x;
    float y;
    int gx;
    int gy;
    int direction;  // -1: no edge
    int preferred = kH;
};

class TressilNearestEdgeTest : public ::testing::TestWithParam<NearCase> {};

// On a 3 x 2 board, in cells from grid point (0, 0).
TEST_P(TressilNearestEdgeTest, TakesTheClosestSegmentWithinHalfACell) {
    const NearCase& c = GetParam();
    const auto owned = rulesOf(3, 2);
    const TressilBoardData& rules = *owned;
    const int expected = c.direction < 0 ? -1 : rules.getPosX(c.gx, c.gy, c.direction);
    EXPECT_EQ(TressilTouchModel::nearestEdge(rules, c.x, c.y, c.preferred), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TressilNearestEdgeTest,
    ::testing::Values(NearCase{"OnAGridPointHorizontalFirst", 1, 1, 1, 1, kH},
                      NearCase{"OnAGridPointTheWayPreferred", 1, 1, 1, 1, kV, kV},
                      NearCase{"PreferenceOnlyBreaksTies", 1.1f, 0.95f, 1, 1, kH, kV},
                      NearCase{"NearAGridPointAlongTheRow", 1.1f, 0.95f, 1, 1, kH},
                      NearCase{"NearAGridPointAlongTheColumn", 0.97f, 1.1f, 1, 1, kV},
                      NearCase{"CellCentreGoesToTheCloserSide", 0.5f, 0.45f, 0, 0, kH},
                      NearCase{"LeftOfTheGrid", -0.3f, 1.5f, 0, 1, kV},
                      NearCase{"BelowTheGridCorner", 3.2f, 2.2f, 2, 2, kH},
                      NearCase{"TooFarOut", -0.6f, 1.5f, 0, 0, -1},
                      NearCase{"FarAway", 50, 50, 0, 0, -1},
                      NearCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 1, 0, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// An edge position as "h<x>,<y>" or "v<x>,<y>"; "-" for none.
std::string edgeName(const TressilBoardData& rules, int position) {
    if (position < 0) {
        return "-";
    }
    const int point = position / 2;
    const int w = rules.width() + 1;
    return std::string(position % 2 == kH ? "h" : "v") + std::to_string(point % w) + "," +
           std::to_string(point / w);
}

int edgeNamed(const TressilBoardData& rules, const std::string& name) {
    const std::size_t comma = name.find(',');
    return rules.getPosX(std::stoi(name.substr(1, comma - 1)), std::stoi(name.substr(comma + 1)),
                         name[0] == 'h' ? kH : kV);
}

struct EdgeDragCase {
    const char* name;
    // Edge statuses before the touches: "h1,0=2 v0,0=1" (1 a cross, 2 a line).
    const char* edges;
    // Steps (tests/genres/touch_steps.h) at points given in cells from grid point (0, 0):
    // "Dx,y", "Rx,y", "Mx,y", "Ux,y".
    const char* steps;
    // A mouse pointer (the nearest edge where the quarter-cell rule finds none), or a finger.
    bool pointer;
    // False: the board shows the errors of a check (the view writes no move then).
    bool editing;
    // The moves the steps gave, "status@edge", in order.
    const char* moves;
};

class TressilDragTest : public ::testing::TestWithParam<EdgeDragCase> {};

// On a 3 x 2 board drawn with 40-point cells; each move is made through the rules while
// editing, as the view makes it.
TEST_P(TressilDragTest, TouchesGiveTheEdgeMoves) {
    const EdgeDragCase& c = GetParam();
    constexpr unsigned kCell = 40;
    const auto owned = rulesOf(3, 2);
    TressilBoardData& rules = *owned;
    std::istringstream edges(c.edges);
    std::string edge;
    while (edges >> edge) {
        const std::size_t equals = edge.find('=');
        rules.statusUpdate(CellStatus::integer(std::stoi(edge.substr(equals + 1))),
                           edgeNamed(rules, edge.substr(0, equals)));
    }
    TressilTouchModel model;
    std::string moves;
    for (const test::TouchStep& step : test::touchSteps(c.steps)) {
        const TressilTouchModel::TouchPoint point{step.x * kCell, step.y * kCell, kCell, c.pointer};
        TouchResult result;
        switch (step.kind) {
            case 'D':
            case 'R':
                result = model.touchDown(rules, point, step.kind == 'R');
                break;
            case 'M':
                result = model.touchMoved(rules, point, c.editing);
                break;
            case 'U':
                result = model.touchUp(rules, point, c.editing);
                break;
            default:
                FAIL() << "unknown step " << step.text;
        }
        EXPECT_FALSE(result.click) << step.text;
        if (result.move) {
            moves += (moves.empty() ? "" : " ") + std::to_string(result.move->status) + "@" +
                     edgeName(rules, result.move->pos);
            if (c.editing) {
                EXPECT_TRUE(kTressilRules.applyMove(rules, *result.move)) << step.text;
            }
        }
    }
    EXPECT_EQ(moves, c.moves);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TressilDragTest,
    ::testing::Values(
        // A drag writes its status to every further edge it passes near the middle.
        EdgeDragCase{"FingerDrawsALine", "", "D0.5,0 M1.5,0 U2.5,0", false, true,
                     "2@h0,0 2@h1,0 2@h2,0"},
        EdgeDragCase{"FingerTurnsACorner", "", "D2.5,0 M3,0.5 U3,1.5", false, true,
                     "2@h2,0 2@v3,0 2@v3,1"},
        // A finger between two midpoints is on no edge: the drag waits for the next one.
        EdgeDragCase{"FingerBetweenMidpoints", "", "D0.5,0 M1,0 M1.2,0.1 M1.5,0", false, true,
                     "2@h0,0 2@h1,0"},
        // Crosses go only onto empty edges; lines and clearing go over anything.
        EdgeDragCase{"RightButtonCrossesEmptyEdgesOnly", "h1,0=2", "R0.5,0 M1.5,0 M2.5,0", true,
                     true, "1@h0,0 1@h2,0"},
        EdgeDragCase{"ALineOverACross", "h1,0=1", "D0.5,0 M1.5,0", false, true, "2@h0,0 2@h1,0"},
        EdgeDragCase{"ClearingFromACross", "h0,0=1 h1,0=2 h2,0=1", "D0.5,0 M1.5,0 U2.5,0", false,
                     true, "0@h0,0 0@h1,0 0@h2,0"},
        EdgeDragCase{"ShiftFromALineClears", "h0,0=2 h1,0=1", "R0.5,0 U1.5,0", false, true,
                     "0@h0,0 0@h1,0"},
        // Leaving the board and coming back: off the grid nothing is written, and the drag
        // goes on where it comes back.
        EdgeDragCase{"FingerLeavesAndComesBack", "", "D0.5,0 M0.5,-2 M0.5,0 M1.5,0", false, true,
                     "2@h0,0 2@h1,0"},
        EdgeDragCase{"MouseLeavesAndComesBack", "", "D0.5,0 M-3,-3 M2.5,0", true, true,
                     "2@h0,0 2@h2,0"},
        // A touch held still (a long press), then dragged.
        EdgeDragCase{"HeldThenDragged", "", "D0.5,0 M0.55,0 M0.45,0.05 M0.5,0 M1.5,0", false, true,
                     "2@h0,0 2@h1,0"},
        // Going down in a cell's middle, on its number: a finger is on no edge and draws
        // nothing for the rest of the drag; a mouse takes the nearest side.
        EdgeDragCase{"FingerStartsOnANumber", "", "D0.5,0.5 M1.5,0 U2.5,0", false, true, ""},
        EdgeDragCase{"MouseStartsOnANumber", "", "D0.5,0.45 M1.5,0", true, true, "2@h0,0 2@h1,0"},
        // On a grid point a mouse keeps the direction of the drag; a finger finds nothing.
        EdgeDragCase{"MouseDownThroughAGridPoint", "", "D1,0.5 M1,1 M1,1.5", true, true,
                     "2@v1,0 2@v1,1"},
        EdgeDragCase{"MouseAcrossAGridPoint", "", "D0.5,1 M1,1 M1.5,1", true, true,
                     "2@h0,1 2@h1,1"},
        EdgeDragCase{"MouseAlongAGridLine", "", "D1,0.5 M1,0.9 M1,1.1 U1,1.6", true, true,
                     "2@v1,0 2@v1,1"},
        EdgeDragCase{"FingerOnAGridPoint", "", "D1,0.5 M1,1", false, true, "2@v1,0"},
        EdgeDragCase{"MousePressOnAGridPoint", "", "D1,1", true, true, "2@h1,1"},
        EdgeDragCase{"FingerPressOnAGridPoint", "", "D1,1 M1,1.5", false, true, ""},
        // In error display a touch still picks its mode and edge; no drag writes.
        EdgeDragCase{"ErrorDisplay", "", "D0.5,0 M1.5,0 U2.5,0", false, false, "2@h0,0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumisk
