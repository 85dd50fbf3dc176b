// The rectangle-division touch model: the rectangle a touch or Space starts, and the
// keyboard's rectangles (start, stretch, place, drop; Space twice on a cell is a tap).
#include "genres/quibra/quibra_touch_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "genres/quibra/quibra_genre.h"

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

}  // namespace
}  // namespace lumisk
