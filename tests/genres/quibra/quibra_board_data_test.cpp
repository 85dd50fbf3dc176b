// The rectangle-division rules: parsing, rectangle records and area-list texts, moves
// that replace overlapped rectangles and their undo, history replay (also of corrupt
// texts), the completion check and the genre descriptor.
#include "genres/quibra/quibra_board_data.h"

#include <gtest/gtest.h>

#include "genres/quibra/quibra_genre.h"

namespace lumisk {
namespace {

// Builds a problem of which only the size and the question vary between tests. A question of
// std::nullopt means no question at all, while "" is an empty one; the parse cases cover both. The
// 17 is the same number the descriptor is expected to hold as its puzzleId.
std::shared_ptr<Problem> board(int width, int height, std::optional<std::string> question) {
    return std::make_shared<Problem>(17, "c", 0, width, height, 1, "n", std::nullopt, std::nullopt,
                                     std::nullopt, std::move(question));
}

// Start corner (sx, sy) and end corner (ex, ey), both inside the rectangle. Neither has to be the
// top left one: {2, 1, 1, 0} covers columns 1 to 2 and rows 0 to 1.
struct Corners {
    int sx, sy, ex, ey;
};

// Only the end corner is cast to unsigned, as the start corner is passed signed. An end coordinate
// of -1 would therefore arrive as 4294967295.
AreaRef area(Corners c) {
    return QuibraArea::initAreaSx(c.sx, c.sy, static_cast<std::uint32_t>(c.ex),
                                  static_cast<std::uint32_t>(c.ey));
}

// Places a rectangle the way the board view does: at its start corner.
void place(QuibraBoardData& rules, Corners c, int time = 0) {
    // ASSERT_TRUE in a helper leaves only the helper, so after a refused move the calling test is
    // marked as failed but still runs on. The start corner also becomes the position in the
    // history line, counted as y * width + x.
    ASSERT_TRUE(rules.updateStatus(area(c), time, c.sx, c.sy));
}

// Every cell as the text of its rectangle, "." for the null marker.
std::vector<std::string> cells(const QuibraBoardData& rules) {
    std::vector<std::string> out;
    for (const CellStatus& s : rules.status()) {
        // The text names corners, not identity: two different records with equal corners look the
        // same here. Tests that care which record a cell holds compare the references instead.
        out.push_back(s.isNullMarker() ? "." : s.text());
    }
    return out;
}

std::string texts(const AreaList& areas) {
    return QuibraArea::packString(areas);
}

// Wraps a history text in the saved form, a head array followed by the text. The head is the same
// for each case, so differences in the result come from the text alone.
Value::Array savedHistory(const std::string& text) {
    return {Value(Value::Array{Value("c"), Value(0), Value(true), Value(0)}), Value(text)};
}

// --- Parsing the question ---

struct ParseCase {
    // Becomes the last part of the test's name through the lambda at the end of the instantiation,
    // so it must be unique within the suite and consist of letters and digits.
    const char* name;
    int width, height;
    std::optional<std::string> question;
    std::vector<std::int64_t> expected;
};

class QuibraParseTest : public ::testing::TestWithParam<ParseCase> {};

// The status list must get one entry per cell however many pieces the question has, which is why
// both sizes are tied to the expected list. On the 0 x 3 board both are empty.
TEST_P(QuibraParseTest, ReadsOneUnsignedValuePerCell) {
    const auto& c = GetParam();
    QuibraBoardData rules;
    rules.loadProblem(board(c.width, c.height, c.question));
    EXPECT_EQ(rules.board(), c.expected);
    EXPECT_EQ(rules.status().size(), c.expected.size());
}

// 2^32 - 3 = 4294967293. The board keeps its values in 64-bit integers, so the unsigned reading
// stays positive instead of turning back into -3.
constexpr std::int64_t kMinus3 = 4294967293;  // -3 as an unsigned 32-bit value

// Pieces are split at single spaces, so "3  4 " gives "3", "", "4", "" and reads 3 0 4 0. A piece
// counts up to its first non-digit: "5x" is 5 and "x7" is 0. Values beyond the int range are cut
// to its ends before the unsigned conversion, so -99999999999 becomes -2147483648 and is stored as
// 2147483648.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuibraParseTest,
    ::testing::Values(
        ParseCase{"Plain", 3, 2, "2 0 0 0 0 4", {2, 0, 0, 0, 0, 4}},
        ParseCase{"NoQuestion", 2, 2, std::nullopt, {0, 0, 0, 0}},
        ParseCase{"ShortQuestionLeavesCellsWithoutNumber", 3, 2, "2 5", {2, 5, 0, 0, 0, 0}},
        ParseCase{"EmptyQuestion", 2, 1, "", {0, 0}},
        ParseCase{"EmptyPiecesReadZero", 4, 1, "3  4 ", {3, 0, 4, 0}},
        ParseCase{"ExtraPiecesIgnored", 2, 1, "1 2 3 4", {1, 2}},
        ParseCase{"LeadingDigitsAndSigns", 5, 1, "5x x7 +6 -3 12", {5, 0, 6, kMinus3, 12}},
        ParseCase{"HugeNumbersAreCut", 2, 1, "99999999999 -99999999999", {2147483647, 2147483648}},
        ParseCase{"EmptyBoard", 0, 3, "1 2", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuibraParseTest, NegativeNumbersAreMarkedButNeverNumbers) {
    QuibraBoardData rules;
    rules.loadProblem(board(2, 1, "-3 0"));
    EXPECT_TRUE(rules.isQuestionX(0, 0));
    // The stored value is 4294967293, yet the accessor gives it back signed, so callers can tell a
    // negative mark from a real number.
    EXPECT_EQ(rules.questionNumberX(0, 0), -3);
    EXPECT_FALSE(rules.isQuestionX(1, 0));
    EXPECT_EQ(rules.areaX(0, 0), nullptr);
    // One rectangle over both cells: the -3 asks for no size.
    place(rules, {0, 0, 1, 0});
    // std::nullopt is the solved result. The rectangle has size 2 and lies over the -3, so a size
    // comparison with that value would have reported cell 0.
    EXPECT_EQ(rules.compleateCheck(), std::nullopt);
}

TEST(QuibraFreshTest, DefaultAndRestartedBoardsHoldTheNullMarker) {
    QuibraBoardData rules;
    // A board that has not loaded any problem is already usable, with 10 columns and 100 cells,
    // and its completion check reports position 0 as the first uncovered cell.
    EXPECT_EQ(rules.width(), 10);
    ASSERT_EQ(rules.status().size(), 100u);
    for (const CellStatus& s : rules.status()) {
        EXPECT_TRUE(s.isNullMarker());
    }
    EXPECT_TRUE(rules.emptyStatus().isNullMarker());
    EXPECT_EQ(rules.compleateCheck(), CompletionResult(std::vector<CheckElement>{0}));
    EXPECT_TRUE(rules.allArea().empty());

    rules.loadProblem(board(3, 2, "2 0 0 0 0 4"));
    place(rules, {0, 0, 0, 1});
    place(rules, {1, 0, 2, 1});
    // Clearing empties the cells and the move history together, so no undo step is left that could
    // refer to the rectangles just removed.
    EXPECT_TRUE(rules.clearStatus());
    EXPECT_EQ(cells(rules), std::vector<std::string>(6, "."));
    EXPECT_TRUE(rules.operationStatus().empty());
}

// --- Rectangle records ---

struct AreaCase {
    const char* name;
    Corners corners;
    // Bounds are unsigned, whereas width and height are 64-bit: a span over the whole unsigned
    // range is 4294967296 and would not fit in 32 bits.
    std::uint32_t smallX, largeX, smallY, largeY;
    std::int64_t width, height;
    std::uint64_t areaSize;
    const char* text;
    const char* description;
};

class QuibraAreaTest : public ::testing::TestWithParam<AreaCase> {};

// Bounds are sorted but the texts are not: both text() and description() keep start before end, so
// a saved move still shows which corner it began at.
TEST_P(QuibraAreaTest, DerivesItsBoundsAndKeepsItsCornerOrder) {
    const auto& c = GetParam();
    const auto a = area(c.corners);
    EXPECT_EQ(a->smallX(), c.smallX);
    EXPECT_EQ(a->largeX(), c.largeX);
    EXPECT_EQ(a->smallY(), c.smallY);
    EXPECT_EQ(a->largeY(), c.largeY);
    EXPECT_EQ(a->width(), c.width);
    EXPECT_EQ(a->height(), c.height);
    EXPECT_EQ(a->areaSize(), c.areaSize);
    EXPECT_EQ(a->text(), c.text);
    EXPECT_EQ(a->description(), c.description);
}

// NegativeStart turns -1 into 4294967295, which makes it the large bound: the width is 4294967295
// - 2 + 1 = 4294967294. In WholeRange both sides are 2^32, and their product 2^64 wraps to 0 in
// the unsigned 64-bit area size.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuibraAreaTest,
    ::testing::Values(
        AreaCase{"EndCornerTopLeft", {2, 1, 1, 0}, 1, 2, 0, 1, 2, 2, 4, "2-1-1-0", "[2,1]-[1,0]"},
        AreaCase{"OneCell", {3, 4, 3, 4}, 3, 3, 4, 4, 1, 1, 1, "3-4-3-4", "[3,4]-[3,4]"},
        AreaCase{"Column", {0, 0, 0, 9}, 0, 0, 0, 9, 1, 10, 10, "0-0-0-9", "[0,0]-[0,9]"},
        // A negative start corner compares as a huge unsigned number.
        AreaCase{"NegativeStart",
                 {-1, 0, 2, 0},
                 2,
                 4294967295u,
                 0,
                 0,
                 4294967294,
                 1,
                 4294967294,
                 "-1-0-2-0",
                 "[-1,0]-[2,0]"},
        AreaCase{"WholeRange",
                 {-1, -1, 0, 0},
                 0,
                 4294967295u,
                 0,
                 4294967295u,
                 4294967296,
                 4294967296,
                 0,
                 "-1--1-0-0",
                 "[-1,-1]-[0,0]"}),
    [](const auto& info) { return std::string(info.param.name); });

// The limits are exclusive: on 3 x 2 the largest corner is (2, 1). A negative start coordinate
// fails, and a 0 x 0 board contains no rectangle, not even the single cell (0, 0).
TEST(QuibraAreaTest, LiesInsideOnlyWithEveryCornerOnTheBoard) {
    EXPECT_TRUE(area({2, 1, 0, 0})->liesInside(3, 2));
    EXPECT_FALSE(area({3, 1, 0, 0})->liesInside(3, 2));
    EXPECT_FALSE(area({0, 0, 0, 2})->liesInside(3, 2));
    EXPECT_FALSE(area({-1, 0, 0, 0})->liesInside(3, 2));
    EXPECT_FALSE(area({0, 0, 0, 0})->liesInside(0, 0));
}

// Cell equality goes by record, not by corners. Replacing a rectangle with one of the same shape
// therefore counts as a change, and undo can be checked to bring back the earlier record.
TEST(QuibraAreaTest, SameCornersAreStillTwoRectangles) {
    const auto a = area({0, 0, 1, 1});
    const auto b = area({0, 0, 1, 1});
    EXPECT_NE(CellStatus::record(a), CellStatus::record(b));
    EXPECT_EQ(CellStatus::record(a), CellStatus::record(a));
}

// --- Area-list texts ---

struct AreaTextCase {
    const char* name;
    const char* text;
    const char* packed;  // packString of what parseArea read
};

class QuibraAreaTextTest : public ::testing::TestWithParam<AreaTextCase> {};

// Compares through packString, so a skipped piece must leave no trace, not even an extra space
// between its neighbours.
TEST_P(QuibraAreaTextTest, ParsesWhatItCanAndPacksItBack) {
    const auto& c = GetParam();
    EXPECT_EQ(texts(QuibraArea::parseArea(c.text)), c.packed);
}

// A piece needs at least four parts that are numbers; further parts are dropped. "1--3-4" has an
// empty second part and is skipped whole. Numbers too large for the range also skip the piece,
// unlike in the question text, where they are cut to the nearest limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuibraAreaTextTest,
    ::testing::Values(AreaTextCase{"Empty", "", ""}, AreaTextCase{"One", "1-2-3-4", "1-2-3-4"},
                      AreaTextCase{"Two", "0-0-1-1 2-2-2-0", "0-0-1-1 2-2-2-0"},
                      AreaTextCase{"ThreeNumbersSkipped", "1-2-3", ""},
                      AreaTextCase{"ShortPieceAmongGoodOnes", "0-0-1-1 1-2 2-2-2-0",
                                   "0-0-1-1 2-2-2-0"},
                      AreaTextCase{"ExtraPartsIgnored", "1-2-3-4-5", "1-2-3-4"},
                      AreaTextCase{"EmptyPieceSkipped", "0-0-0-0  1-1-1-1", "0-0-0-0 1-1-1-1"},
                      AreaTextCase{"NonNumberSkipped", "1-2-3-x 0-0-1-1", "0-0-1-1"},
                      AreaTextCase{"EmptyPartSkipped", "1--3-4", ""},
                      AreaTextCase{"HugeNumberSkipped", "99999999999-0-0-0 1-1-1-1", "1-1-1-1"},
                      AreaTextCase{"PlusSignRead", "+1-0-0-0", "1-0-0-0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Equal texts are not merged: each piece gives a record of its own. Cells share a record only when
// one placement covers them.
TEST(QuibraAreaTextTest, ParsedRectanglesAreNewRecords) {
    const auto list = QuibraArea::parseArea("0-0-1-1 0-0-1-1");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(list[0], list[1]);
    EXPECT_EQ(list[0]->sx(), 0);
    EXPECT_EQ(list[0]->ey(), 1u);
}

TEST(QuibraAreaTextTest, PackingSkipsElementsThatAreNotRectangles) {
    // A record type that is not a rectangle but does have a text, to show that packing selects by
    // type and not by whether an element can supply a text.
    struct Other : StatusRecord {
        std::string text() const override { return "other"; }
    };
    const RecordList list{nullptr, area({1, 1, 2, 2}), std::make_shared<Other>(), nullptr,
                          area({0, 0, 0, 0})};
    EXPECT_EQ(QuibraArea::packString(list), "1-1-2-2 0-0-0-0");
    EXPECT_EQ(QuibraArea::packString(RecordList{}), "");
    // Converting the list filters by the same rule as packing: of the five elements, the two nulls
    // and the foreign record drop out.
    EXPECT_EQ(toAreaList(list).size(), 2u);
}

// --- The completion check ---

struct CheckCase {
    const char* name;
    const char* question;  // a 3 x 2 board
    // Placed in this order through real moves, so a later rectangle would replace those it
    // overlaps; the cases use rectangles that do not touch the same cells.
    std::vector<Corners> placed;
    // std::nullopt when solved, otherwise the position of the one cell reported, counted as y * 3
    // + x.
    CompletionResult expected;
};

class QuibraCheckTest : public ::testing::TestWithParam<CheckCase> {};

// Wrong sizes are looked for over the whole board before gaps. With {0, 0, 0, 1} and {1, 1, 2, 1}
// placed, cell 1 is uncovered, but the 4 at position 1 * 3 + 2 = 5 lies in a rectangle of size 2,
// so 5 is reported. A number without a rectangle has no size to compare and counts as a gap.
// Rectangles with no number, or with two matching ones, pass.
TEST_P(QuibraCheckTest, SizesFirstThenCoverage) {
    const auto& c = GetParam();
    QuibraBoardData rules;
    rules.loadProblem(board(3, 2, c.question));
    for (const auto& corners : c.placed) {
        place(rules, corners);
    }
    EXPECT_EQ(rules.compleateCheck(), c.expected);
}

// Spelled out as a one-element list because the result type is an optional list: the check reports
// a single cell, not every wrong one.
CompletionResult at(int position) {
    return std::vector<CheckElement>{position};
}

// 2 . .
// . . 4
INSTANTIATE_TEST_SUITE_P(
    Cases, QuibraCheckTest,
    ::testing::Values(
        CheckCase{"Solved", "2 0 0 0 0 4", {{0, 0, 0, 1}, {2, 1, 1, 0}}, std::nullopt},
        CheckCase{"NothingPlaced", "2 0 0 0 0 4", {}, at(0)},
        CheckCase{"FirstUncoveredCell", "2 0 0 0 0 4", {{0, 0, 0, 1}}, at(1)},
        CheckCase{"SizeErrorBeforeUncoveredCells", "2 0 0 0 0 4", {{0, 0, 2, 0}}, at(0)},
        CheckCase{
            "LaterSizeErrorBeatsEarlierGap", "2 0 0 0 0 4", {{0, 0, 0, 1}, {1, 1, 2, 1}}, at(5)},
        CheckCase{"UncoveredNumberIsACoverageError", "2 0 0 0 0 4", {{1, 0, 2, 1}}, at(0)},
        CheckCase{"ColumnsOfTwo", "2 0 0 0 0 4", {{0, 0, 0, 1}, {1, 0, 1, 1}, {2, 0, 2, 1}}, at(5)},
        CheckCase{"RectanglesWithoutNumbersPass",
                  "0 0 0 0 0 0",
                  {{0, 0, 1, 1}, {2, 0, 2, 1}},
                  std::nullopt},
        CheckCase{"TwoNumbersInOneRectanglePass",
                  "2 2 0 0 0 0",
                  {{0, 0, 1, 0}, {0, 1, 1, 1}, {2, 0, 2, 1}},
                  std::nullopt},
        CheckCase{"WholeBoardForASix", "0 0 0 0 6 0", {{2, 1, 0, 0}}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Moves, undo and their history lines ---

class QuibraMoveTest : public ::testing::Test {
protected:
    // gtest creates a new fixture for each test, so histories never carry over. Positions on this
    // board are y * 4 + x, and without a question there are no numbers.
    void SetUp() override { rules.loadProblem(board(4, 3, std::nullopt)); }
    QuibraBoardData rules;
};

// Each line holds position, removed rectangles, added rectangle and time, joined by '@'. The
// second move starts at (1, 1), position 5, and shares that cell with the first square, which is
// therefore listed as removed. The last move has no rectangle to add, so its third field is empty.
TEST_F(QuibraMoveTest, HistoryLinesNameRemovedAndAddedRectangles) {
    place(rules, {0, 0, 1, 1}, 3);
    place(rules, {1, 1, 2, 2}, 14);
    ASSERT_TRUE(rules.updateStatus(nullptr, 20, 2, 2));
    EXPECT_EQ(rules.historyText(), "0,,0-0-1-1,3@5,0-0-1-1,1-1-2-2,14@10,1-1-2-2,,20");
    EXPECT_EQ(cells(rules), std::vector<std::string>(12, "."));
}

TEST_F(QuibraMoveTest, PlacingOverTwoRectanglesAndUndoRestoresBothWhole) {
    place(rules, {0, 0, 1, 0});
    place(rules, {1, 2, 0, 1});
    const std::vector<std::string> before = cells(rules);
    const AreaRef top = rules.recentAreaPos(0).at(0);
    const AreaRef bottom = rules.recentAreaPos(4).at(0);

    // Covers cells 1, 2, 5 and 6. Cell 1 belongs to the upper rectangle and cell 5 to the lower
    // one, so both are removed whole: cells 0, 4, 8 and 9 become empty although the new rectangle
    // does not reach them.
    place(rules, {1, 0, 2, 1}, 7);
    // Takes the text after the last '@', which is the newest move. Removed rectangles are listed
    // in reading order, separated by a space.
    EXPECT_EQ(rules.historyText().substr(rules.historyText().rfind('@') + 1),
              "1,0-0-1-0 1-2-0-1,1-0-2-1,7");
    EXPECT_EQ(cells(rules),
              (std::vector<std::string>{".", "1-0-2-1", "1-0-2-1", ".", ".", "1-0-2-1", "1-0-2-1",
                                        ".", ".", ".", ".", "."}));
    ASSERT_TRUE(rules.undoStatus());
    EXPECT_EQ(cells(rules), before);
    // The very records come back, so identity still tells the rectangles apart.
    EXPECT_EQ(rules.recentAreaPos(1).at(0), top);
    // Looks at cell 9 although the record was fetched from cell 4, so the undo must have refilled
    // the whole rectangle and not just the overlapped cells.
    EXPECT_EQ(rules.recentAreaPos(9).at(0), bottom);
    EXPECT_EQ(rules.allArea().size(), 2u);
}

// Redo has to remove the two restored rectangles again before placing the third. If it only wrote
// the new cells, remains of the old ones would stay and allArea would find more than one.
TEST_F(QuibraMoveTest, RedoPlacesTheRectangleAgainOverTheRestoredOnes) {
    place(rules, {0, 0, 1, 0});
    place(rules, {1, 2, 0, 1});
    place(rules, {1, 0, 2, 1}, 7);
    const std::vector<std::string> after = cells(rules);
    const std::string text = rules.historyText();
    ASSERT_TRUE(rules.undoStatus());
    ASSERT_TRUE(rules.redoStatus());
    EXPECT_EQ(cells(rules), after);
    EXPECT_EQ(rules.historyText(), text);
    EXPECT_EQ(rules.allArea().size(), 1u);
}

TEST_F(QuibraMoveTest, RemovalAndItsUndo) {
    place(rules, {3, 2, 2, 0});
    const AreaRef placed = rules.recentAreaPos(11).at(0);
    // Any cell of a rectangle serves to remove it. This one starts at (3, 2), position 11, while
    // the removal names (2, 1), so its history line carries position 6.
    ASSERT_TRUE(rules.updateStatus(nullptr, 4, 2, 1));
    EXPECT_EQ(rules.historyText(), "11,,3-2-2-0,0@6,3-2-2-0,,4");
    EXPECT_EQ(cells(rules), std::vector<std::string>(12, "."));
    ASSERT_TRUE(rules.undoStatus());
    for (int p : {2, 3, 6, 7, 10, 11}) {
        EXPECT_EQ(rules.recentAreaPos(p).at(0), placed) << p;
    }
    EXPECT_EQ(rules.answerPos(0), CellStatus::nullMarker());
}

// Placing an equal rectangle and removing from an empty cell both add a history line. The undo
// count depends on this: the first undo takes back the empty removal, and only the second brings
// back the earlier record.
TEST_F(QuibraMoveTest, MovesThatChangeNothingVisibleAreStillRecorded) {
    place(rules, {0, 0, 1, 0});
    const AreaRef first = rules.recentAreaPos(0).at(0);
    place(rules, {0, 0, 1, 0});
    EXPECT_NE(rules.recentAreaPos(0).at(0), first);
    EXPECT_TRUE(rules.updateStatus(nullptr, 2, 3, 2));  // nothing at (3, 2)
    EXPECT_EQ(rules.historyText(), "0,,0-0-1-0,0@0,0-0-1-0,0-0-1-0,0@11,,,2");
    ASSERT_TRUE(rules.undoStatus());
    ASSERT_TRUE(rules.undoStatus());
    EXPECT_EQ(rules.recentAreaPos(1).at(0), first);
}

// Order follows the first cell met row by row, not the order of placing. The searched area needs
// only to touch a rectangle: corners (1, 1) and (2, 0) span cells 1, 2, 5 and 6, which meet the
// last two rectangles in part and miss the first.
TEST_F(QuibraMoveTest, CollectsDistinctRectanglesInReadingOrder) {
    place(rules, {0, 0, 0, 2});
    place(rules, {1, 0, 3, 0});
    place(rules, {2, 2, 3, 1});
    EXPECT_EQ(texts(rules.allArea()), "0-0-0-2 1-0-3-0 2-2-3-1");
    EXPECT_EQ(texts(rules.recentArea(*area({1, 1, 2, 0}))), "1-0-3-0 2-2-3-1");
    EXPECT_EQ(texts(rules.recentArea(*area({1, 1, 1, 2}))), "");
    EXPECT_EQ(texts(rules.recentAreaPos(5)), "");
    EXPECT_EQ(texts(rules.recentAreaPos(11)), "2-2-3-1");
}

// allArea must reach the last columns of a wide board and the last rows of a high one.
TEST(QuibraAllAreaTest, FindsRectanglesInTheLastColumnsAndRows) {
    // One wide and one high board, so that a search mixing up width and height would miss a
    // rectangle on at least one of them. The three rectangles sit in the bottom right, top right
    // and bottom left corners and do not overlap.
    for (auto [w, h] : {std::pair{5, 3}, std::pair{3, 5}}) {
        QuibraBoardData rules;
        rules.loadProblem(board(w, h, std::nullopt));
        place(rules, {w - 1, h - 1, w - 1, h - 1});
        place(rules, {w - 2, 0, w - 1, 0});
        place(rules, {0, h - 1, 0, h - 2});
        EXPECT_EQ(rules.allArea().size(), 3u) << w << " x " << h;
        EXPECT_EQ(texts(rules.recentArea(*area({0, 0, w - 1, h - 1}))), texts(rules.allArea()));
    }
}

// --- Saving and loading histories ---

TEST(QuibraHistoryTest, SavedHistoryReloadsTheSameBoard) {
    QuibraBoardData rules;
    rules.loadProblem(board(4, 3, "0 0 0 0 0 0 0 0 0 0 0 0"));
    place(rules, {0, 0, 1, 1}, 3);
    place(rules, {1, 1, 2, 2}, 14);
    place(rules, {3, 0, 3, 2}, 15);
    ASSERT_TRUE(rules.updateStatus(nullptr, 20, 3, 1));
    // At this point the first square has been replaced by the second and the column placed and
    // removed again, so only the second square is on the board while the history holds four lines.
    const auto saved = rules.saveHistory(true);

    QuibraBoardData loaded;
    loaded.loadProblem(rules.problem(), saved);
    EXPECT_EQ(loaded.historyText(), rules.historyText());
    EXPECT_EQ(cells(loaded), cells(rules));
    // One record per loaded rectangle, shared by its cells.
    EXPECT_EQ(loaded.allArea().size(), 1u);
    // Cells 5 and 10 are opposite corners of the remaining square. They must hold the same record,
    // since cells are compared by record and separate copies would count as several rectangles.
    EXPECT_EQ(loaded.areaAtPos(5), loaded.areaAtPos(10));
    // Undo works on the loaded lines: back to the column, then to the first square.
    ASSERT_TRUE(loaded.undoStatus());
    // The column comes first because its top cell is position 3, ahead of the square's first cell
    // at 5, although it was placed later.
    EXPECT_EQ(texts(loaded.allArea()), "3-0-3-2 1-1-2-2");
    ASSERT_TRUE(loaded.undoStatus());
    // The second undo takes the column away; this third one removes the second square and restores
    // the first, which is known only from the removed field of the loaded line.
    ASSERT_TRUE(loaded.undoStatus());
    EXPECT_EQ(texts(loaded.allArea()), "0-0-1-1");
}

struct LoadCase {
    const char* name;
    const char* history;   // on a 3 x 2 board
    // Skipped lines are missing here as well, so the history kept after loading contains just the
    // moves that were replayed.
    const char* replayed;  // the history text after loading
    std::vector<std::string> cells;
};

class QuibraLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(QuibraLoadTest, SkipsLinesItCannotReplay) {
    const auto& c = GetParam();
    QuibraBoardData rules;
    rules.loadProblem(board(3, 2, "2 0 0 0 0 4"), savedHistory(c.history));
    EXPECT_EQ(rules.historyText(), c.replayed);
    EXPECT_EQ(cells(rules), c.cells);
}

// Six null markers, the cells of a 3 x 2 board on which no rectangle was placed.
const std::vector<std::string> kNothing(6, ".");

// On 3 x 2, columns end at 2, rows at 1 and positions at 5, so "0-0-3-0", "0-0-0-2" and position 6
// are each just outside. A removed rectangle off the board drops its line even if the added one
// fits. A piece with too few numbers, such as "0-0-1", is lost in parsing instead, so the line
// survives as the empty move "0,,,4".
INSTANTIATE_TEST_SUITE_P(
    Cases, QuibraLoadTest,
    ::testing::Values(LoadCase{"Good",
                               "0,,0-0-0-1,5@5,,2-1-1-0,9",
                               "0,,0-0-0-1,5@5,,2-1-1-0,9",
                               {"0-0-0-1", "2-1-1-0", "2-1-1-0", "0-0-0-1", "2-1-1-0", "2-1-1-0"}},
                      LoadCase{"EmptyPieces",
                               "@0,,0-0-0-1,5@@",
                               "0,,0-0-0-1,5",
                               {"0-0-0-1", ".", ".", "0-0-0-1", ".", "."}},
                      LoadCase{"CornerOffTheBoard", "0,,0-0-3-0,1@0,,0-0-0-2,2", "", kNothing},
                      LoadCase{"RemovedRectangleOffTheBoard", "0,0-0-9-9,0-0-0-0,1", "", kNothing},
                      LoadCase{"PositionOffTheBoard", "6,,0-0-0-0,1@-1,,0-0-0-0,1", "", kNothing},
                      LoadCase{"TooFewFields", "0,,0-0-0-0", "", kNothing},
                      LoadCase{"NotANumber", "x,,0-0-0-0,1@0,,0-0-0-0,y", "", kNothing},
                      LoadCase{"ShortPieceLeavesAnEmptyMove", "0,,0-0-1,4", "0,,,4", kNothing},
                      LoadCase{"ExtraFieldsIgnored",
                               "2,,2-0-2-0,4,9",
                               "2,,2-0-2-0,4",
                               {".", ".", "2-0-2-0", ".", ".", "."}}),
    [](const auto& info) { return std::string(info.param.name); });

// The time of the last line counts, not the largest: times 5 and -4 give 0, not 5. The second load
// runs on the same board object and returns 7.
TEST(QuibraHistoryTest, LoadReturnsTheLastTimeClampedAtZero) {
    QuibraBoardData rules;
    rules.loadProblem(board(3, 2, std::nullopt));
    EXPECT_EQ(rules.loadHistory(savedHistory("0,,0-0-0-0,5@1,,1-0-1-0,-4")), 0);
    EXPECT_EQ(rules.loadHistory(savedHistory("0,,0-0-0-0,5@1,,1-0-1-0,7")), 7);
}

// --- The descriptor ---

struct ApplyCase {
    const char* name;
    MoveRequest move;
    bool accepted;
};

class QuibraApplyTest : public ::testing::TestWithParam<ApplyCase> {};

// A refused move must also leave no history entry, otherwise undo would have a step that changed
// nothing; an accepted one adds exactly one.
TEST_P(QuibraApplyTest, RefusesPlacesOutsideTheBoard) {
    const auto& c = GetParam();
    auto rules = kQuibraRules.makeRules();
    rules->loadProblem(board(3, 2, "2 0 0 0 0 4"));
    EXPECT_EQ(kQuibraRules.applyMove(*rules, c.move), c.accepted);
    EXPECT_EQ(rules->operationStatus().size(), c.accepted ? 1u : 0u);
}

// Position and corners are set separately, so a case can have a valid rectangle with a bad
// position or the reverse.
MoveRequest placeAt(std::array<int, 4> corners, int x, int y) {
    MoveRequest m;
    m.area = corners;
    m.x = x;
    m.y = y;
    return m;
}

// Leaves area unset, which is what makes the request a removal.
MoveRequest removeAt(int x, int y) {
    MoveRequest m;
    m.x = x;
    m.y = y;
    return m;
}

// The position and both corners are checked each on their own: (0, 2) fails as a position even
// with the valid rectangle of cell (0, 0). Removing from an empty cell inside the board is
// accepted, just as it is when calling updateStatus directly.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuibraApplyTest,
    ::testing::Values(ApplyCase{"Place", placeAt({2, 1, 1, 0}, 2, 1), true},
                      ApplyCase{"RemoveOnEmptyCell", removeAt(1, 1), true},
                      ApplyCase{"RemoveOutside", removeAt(3, 0), false},
                      ApplyCase{"RemoveNegative", removeAt(0, -1), false},
                      ApplyCase{"PositionOutside", placeAt({0, 0, 0, 0}, 0, 2), false},
                      ApplyCase{"StartCornerOutside", placeAt({3, 0, 0, 0}, 0, 0), false},
                      ApplyCase{"EndCornerOutside", placeAt({0, 0, 0, 2}, 0, 0), false},
                      ApplyCase{"NegativeCorner", placeAt({0, 0, -1, 0}, 0, 0), false},
                      ApplyCase{"HugeCorner", placeAt({0, 0, 0, 2147483647}, 0, 0), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuibraApplyTest, SolvesThroughTheDescriptor) {
    auto rules = kQuibraRules.makeRules();
    EXPECT_EQ(kQuibraRules.puzzleId, 17);
    rules->loadProblem(board(3, 2, "2 0 0 0 0 4"));
    ASSERT_TRUE(kQuibraRules.applyMove(*rules, placeAt({0, 0, 0, 1}, 0, 0)));
    ASSERT_TRUE(kQuibraRules.applyMove(*rules, placeAt({1, 0, 2, 1}, 1, 0)));
    EXPECT_EQ(rules->compleateCheck(), std::nullopt);
    // Cell (2, 0) belongs to the second rectangle, so cells 1, 2, 4 and 5 all become empty and the
    // check names the first of them, position 1.
    ASSERT_TRUE(kQuibraRules.applyMove(*rules, removeAt(2, 0)));
    EXPECT_EQ(rules->compleateCheck(), at(1));
}

// The hint finder reads an answer's rectangles through the descriptor, by their corners
// smallest first whichever corner the move started from.
TEST(QuibraApplyTest, DescriptorReadsTheRectangleCoveringEachCell) {
    auto rules = kQuibraRules.makeRules();
    rules->loadProblem(board(3, 2, "2 0 0 0 0 4"));
    // rectangleAt is a pointer in the descriptor and is called below, so a null one has to end the
    // test here.
    ASSERT_NE(kQuibraRules.rectangleAt, nullptr);
    EXPECT_EQ(kQuibraRules.rectangleAt(*rules, 4), std::nullopt);
    ASSERT_TRUE(kQuibraRules.applyMove(*rules, placeAt({2, 1, 1, 0}, 2, 1)));
    using Corners4 = std::array<std::uint32_t, 4>;
    // The move ran from (2, 1) to (1, 0), but the result is smallest x, smallest y, largest x,
    // largest y: {1, 0, 2, 1}. Each of the four covered cells must give the same answer, and the
    // uncovered cells 0 and 3 give none.
    for (const int position : {1, 2, 4, 5}) {
        EXPECT_EQ(kQuibraRules.rectangleAt(*rules, position), (Corners4{1, 0, 2, 1})) << position;
    }
    EXPECT_EQ(kQuibraRules.rectangleAt(*rules, 0), std::nullopt);
    EXPECT_EQ(kQuibraRules.rectangleAt(*rules, 3), std::nullopt);
}

}  // namespace
}  // namespace lumisk
