// The rectangle-division touch model: the rectangle a touch or Space starts, the keyboard's
// rectangles (start, stretch, place, drop; Space twice on a cell is a tap), and the
// touches' rectangles as a table of steps and the moves, clicks and rectangles they leave.
#include "genres/quibra/quibra_touch_model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "genres/quibra/quibra_genre.h"
#include "tests/genres/touch_steps.h"

namespace lumisk {
namespace {

using K = BoardKey;

std::shared_ptr<Problem> board(int width, int height) {
    return std::make_shared<Problem>(17, "c", 0, width, height, 1, "n", std::nullopt, std::nullopt,
                                     std::nullopt, std::nullopt);
}

class QuibraKeysTest : public ::testing::Test {
protected:
    void SetUp() override { rules.loadProblem(board(3, 3)); }

    // Presses the keys; applies the moves they give; returns what the last key did.
    KeyResult press(const std::vector<BoardKey>& keys) {
        KeyResult last;
        for (BoardKey key : keys) {
            last = model.keyPress(rules, key);
            if (last.move) {
                EXPECT_TRUE(kQuibraRules.applyMove(rules, *last.move));
            }
        }
        return last;
    }
    std::string areas() const {
        std::string out;
        for (const AreaRef& a : rules.allArea()) {
            out += (out.empty() ? "" : " ") + a->text();
        }
        return out;
    }

    QuibraBoardData rules;
    QuibraTouchModel model;
};

TEST_F(QuibraKeysTest, SpaceStartsArrowsStretchSpacePlaces) {
    press({K::kDown});
    EXPECT_FALSE(model.pendingArea());
    KeyResult r = press({K::kRight, K::kTap});
    EXPECT_TRUE(r.handled);
    ASSERT_TRUE(model.pendingArea());
    EXPECT_EQ(model.pendingArea()->text(), "1-0-1-0");
    press({K::kDown, K::kDown, K::kLeft});
    EXPECT_EQ(model.pendingArea()->text(), "1-0-0-2");
    EXPECT_TRUE(rules.allArea().empty());  // nothing placed while it is under way
    r = press({K::kTap});
    ASSERT_TRUE(r.move);
    ASSERT_TRUE(r.move->area);
    EXPECT_EQ(*r.move->area, (std::array<int, 4>{1, 0, 0, 2}));
    EXPECT_EQ(r.move->x, 1);
    EXPECT_EQ(r.move->y, 0);
    EXPECT_FALSE(model.pendingArea());
    EXPECT_EQ(areas(), "1-0-0-2");
}

TEST_F(QuibraKeysTest, SpaceTwiceOnACellPlacesOneCellThenRemovesIt) {
    press({K::kDown, K::kRight, K::kRight, K::kTap, K::kTap});
    EXPECT_EQ(areas(), "2-0-2-0");
    // Leaving the cell and coming back is a stretch, not a tap: the rectangle is placed
    // again, from the far corner of the one there.
    press({K::kTap, K::kLeft, K::kRight, K::kTap});
    EXPECT_EQ(areas(), "2-0-2-0");
    EXPECT_EQ(rules.operationStatus().size(), 2u);
    const KeyResult r = press({K::kTap, K::kTap});
    ASSERT_TRUE(r.move);
    EXPECT_FALSE(r.move->area);
    EXPECT_TRUE(rules.allArea().empty());
}

TEST_F(QuibraKeysTest, EscapeDropsTheRectangleUnderWayOnly) {
    press({K::kDown, K::kTap, K::kRight});
    ASSERT_TRUE(model.pendingArea());
    EXPECT_TRUE(model.keyPress(rules, K::kCancel).handled);
    EXPECT_FALSE(model.pendingArea());
    EXPECT_TRUE(rules.allArea().empty());
    // With nothing under way Escape is the screen's.
    EXPECT_FALSE(model.keyPress(rules, K::kCancel).handled);
}

TEST_F(QuibraKeysTest, StartingInsideARectangleKeepsItsFarCorner) {
    ASSERT_TRUE(rules.updateStatus(QuibraArea::initAreaSx(0, 0, 2, 2), 0, 0, 0));
    // Down on (2, 1): the far column is 0, the rows tie and take the end corner's row 2.
    press({K::kDown, K::kRight, K::kRight, K::kDown, K::kTap});
    ASSERT_TRUE(model.pendingArea());
    EXPECT_EQ(model.pendingArea()->text(), "0-2-2-1");
    press({K::kLeft, K::kTap});
    EXPECT_EQ(areas(), "0-2-1-1");
    EXPECT_EQ(QuibraTouchModel::startArea(rules, 0)->text(), "0-0-0-0");
}

TEST_F(QuibraKeysTest, ATapBeforeAnyArrowShowsTheCursorOnly) {
    const KeyResult r = model.keyPress(rules, K::kReverseTap);
    EXPECT_TRUE(r.handled);
    EXPECT_FALSE(r.move);
    EXPECT_FALSE(model.pendingArea());
    EXPECT_TRUE(model.cursor().shown());
}

struct QuibraTouchCase {
    const char* name;
    // Rectangles placed before the touches, "sx-sy-ex-ey" separated by spaces.
    const char* before;
    // Steps (tests/genres/touch_steps.h) on cells: "Dx,y", "Mx,y", "Ux,y", "Mo" a move onto
    // no cell, "C" the touch taken away.
    const char* steps;
    // False: the board shows the errors of a check.
    bool editing;
    // The moves: "sx,sy,ex,ey@x,y" for a rectangle, "remove@x,y" for none.
    const char* moves;
    int clicks;
    int redraws;
    // The touch's rectangle after the steps; "-" for none.
    const char* underWay;
    // The rectangles once the moves were made.
    const char* after;
};

class QuibraTouchTest : public QuibraKeysTest,
                        public ::testing::WithParamInterface<QuibraTouchCase> {};

TEST_P(QuibraTouchTest, TouchesSpanRectangles) {
    const QuibraTouchCase& c = GetParam();
    std::istringstream before(c.before);
    std::string text;
    while (before >> text) {
        int sx = 0;
        int sy = 0;
        int ex = 0;
        int ey = 0;
        ASSERT_EQ(std::sscanf(text.c_str(), "%d-%d-%d-%d", &sx, &sy, &ex, &ey), 4) << text;
        MoveRequest place;
        place.x = sx;
        place.y = sy;
        place.area = std::array<int, 4>{sx, sy, ex, ey};
        ASSERT_TRUE(kQuibraRules.applyMove(rules, place)) << text;
    }
    std::string moves;
    int clicks = 0;
    int redraws = 0;
    for (const test::TouchStep& step : test::touchSteps(c.steps)) {
        const int position = step.cell(3);
        TouchResult result;
        switch (step.kind) {
            case 'D':
                result = model.touchDown(rules, position, c.editing);
                break;
            case 'M':
                result = model.touchMoved(rules, position, c.editing);
                break;
            case 'U':
                result = model.touchUp(rules, position, c.editing);
                break;
            case 'C':
                result = model.touchCancelled();
                break;
            default:
                FAIL() << "unknown step " << step.text;
        }
        clicks += result.click ? 1 : 0;
        redraws += result.redraw ? 1 : 0;
        if (result.move) {
            const MoveRequest& m = *result.move;
            std::string name = "remove";
            if (m.area) {
                const auto& [sx, sy, ex, ey] = *m.area;
                name = std::to_string(sx) + "," + std::to_string(sy) + "," + std::to_string(ex) +
                       "," + std::to_string(ey);
            }
            moves += (moves.empty() ? "" : " ") + name + "@" + std::to_string(m.x) + "," +
                     std::to_string(m.y);
            EXPECT_TRUE(kQuibraRules.applyMove(rules, m)) << step.text;
        }
    }
    EXPECT_EQ(moves, c.moves);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(redraws, c.redraws);
    EXPECT_EQ(model.touchArea() ? model.touchArea()->text() : "-", c.underWay);
    EXPECT_EQ(areas(), c.after);
}

// On a 3 x 3 board without numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuibraTouchTest,
    ::testing::Values(
        // A tap places a one-cell rectangle, or removes the one under the finger.
        QuibraTouchCase{"ATapPlacesOneCell", "", "D1,1 U1,1", true, "1,1,1,1@1,1", 2, 2, "-",
                        "1-1-1-1"},
        QuibraTouchCase{"ATapRemoves", "0-0-1-1", "D1,1 U1,1", true, "remove@1,1", 2, 2, "-", ""},
        // A drag spans from where it went down to where it lifts, clicking at each new cell.
        QuibraTouchCase{"ADragSpans", "", "D0,0 M1,0 M1,1 U2,1", true, "0,0,2,1@0,0", 4, 4, "-",
                        "0-0-2-1"},
        QuibraTouchCase{"ADragUpwardsKeepsItsStartCorner", "", "D2,2 M1,1 U0,1", true,
                        "2,2,0,1@2,2", 3, 3, "-", "2-2-0-1"},
        // A touch held on its cell (a long press) is still a tap.
        QuibraTouchCase{"AHeldTouchIsATap", "", "D1,1 M1,1 M1,1 U1,1", true, "1,1,1,1@1,1", 2, 2,
                        "-", "1-1-1-1"},
        // Having left its cell, a touch that comes back is no tap: inside a rectangle it
        // spans from the rectangle's far corner again instead of removing it.
        QuibraTouchCase{"ComingBackToItsCellIsNoTap", "0-0-1-1", "D1,1 M2,1 M1,1 U1,1", true,
                        "0,0,1,1@0,0", 4, 4, "-", "0-0-1-1"},
        QuibraTouchCase{"StartsInsideARectangleAtItsFarCorner", "0-0-1-1", "D1,1 M2,2 U2,2", true,
                        "0,0,2,2@0,0", 3, 3, "-", "0-0-2-2"},
        // A drag that starts on a numbered cell spans as any other (the rules judge sizes).
        // Steps onto no cell change nothing; the drag goes on where it comes back.
        QuibraTouchCase{"StepsOntoNoCell", "", "D0,0 Mo M1,0 Mo U2,0", true, "0,0,2,0@0,0", 3, 3,
                        "-", "0-0-2-0"},
        // The touch taken away makes no move and drops its rectangle (drawn once more).
        QuibraTouchCase{"ACancelledDrag", "", "D0,0 M1,1 C", true, "", 2, 3, "-", ""},
        QuibraTouchCase{"ADragUnderWay", "", "D0,0 M1,1", true, "", 2, 2, "0-0-1-1", ""},
        // Frozen in error display: no rectangle is started, stretched or made.
        QuibraTouchCase{"ErrorDisplay", "", "D0,0 M1,0 U1,0", false, "", 0, 0, "-", ""},
        QuibraTouchCase{"ErrorDisplayRemovesNothing", "0-0-1-1", "D1,1 U1,1", false, "", 0, 0, "-",
                        "0-0-1-1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuibraKeysTest, ATouchTakesOverFromTheKeysRectangle) {
    press({K::kDown, K::kTap, K::kRight});
    ASSERT_TRUE(model.pendingArea());
    const TouchResult r = model.touchDown(rules, 8, true);
    EXPECT_FALSE(model.pendingArea());
    ASSERT_TRUE(model.touchArea());
    EXPECT_EQ(model.touchArea()->text(), "2-2-2-2");
    EXPECT_TRUE(r.click);
    // Space now starts a new rectangle at the cursor (1, 0) rather than ending the dropped
    // one from (0, 0).
    const KeyResult space = press({K::kTap});
    EXPECT_FALSE(space.move);
    ASSERT_TRUE(model.pendingArea());
    EXPECT_EQ(model.pendingArea()->text(), "1-0-1-0");
}

}  // namespace
}  // namespace lumisk
