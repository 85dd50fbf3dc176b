// The number-shading rules: parsing, queries, move validation, the line and region helpers
// and the completion check, including a comparison of the check with a plain cell-by-cell
// reading of its rules on random boards.
#include "genres/ennolt/ennolt_board_data.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "genres/ennolt/ennolt_genre.h"

namespace lumisk {

// Readable failures: a position prints as its number.
void PrintTo(const CheckElement& e, std::ostream* os) {
    *os << e.position();
}

namespace {

// Only the size and the question vary between tests; the puzzle number 15 is the one the
// descriptor test expects. A nullopt question makes a problem without question text.
std::shared_ptr<Problem> board(int width, int height, std::optional<std::string> question) {
    return std::make_shared<Problem>(15, "c", 0, width, height, 1, "n", std::nullopt, std::nullopt,
                                     std::nullopt, std::move(question));
}

// Builds the failing form of a result. Success is nullopt, so a list from here, even an empty one,
// never compares equal to a solved board.
CompletionResult positions(std::vector<int> list) {
    return std::vector<CheckElement>(list.begin(), list.end());
}

// --- Parsing ---------------------------------------------------------------------------

struct ParseCase {
    const char* name;
    int width, height;
    std::optional<std::string> question;
    std::vector<std::int64_t> expected;
};

class EnnoltParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(EnnoltParseTest, ReadsOneNumberPerCell) {
    const auto& c = GetParam();
    EnnoltBoardData rules;
    rules.loadProblem(board(c.width, c.height, c.question));
    EXPECT_EQ(rules.board(), c.expected);
    // One status per number lets both arrays be indexed by the same position.
    EXPECT_EQ(rules.status().size(), c.expected.size());
}

// Tokens end at each single space, so "1  2 " holds four: 1, an empty one, 2 and an empty one. A
// tab stays inside its token and is skipped as a leading blank. Numbers are first limited to the
// int range and then wrapped to unsigned: -1 gives 2^32 - 1 = 4294967295, and -99999999999 stops
// at -2^31, which gives 2147483648.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnnoltParseTest,
    ::testing::Values(ParseCase{"RowByRow", 3, 2, "1 2 3 4 5 6", {1, 2, 3, 4, 5, 6}},
                      ParseCase{"ExtraTokensIgnored", 2, 1, "7 8 9", {7, 8}},
                      ParseCase{"EmptyTokensReadZero", 4, 1, "1  2 ", {1, 0, 2, 0}},
                      ParseCase{"SignsAndWrapToUnsigned", 3, 1, "+3 -1 -0", {3, 4294967295, 0}},
                      ParseCase{
                          "LeadingBlanksAndTrailingJunk", 4, 1, "\t7 x 5y 12.5", {7, 0, 5, 12}},
                      ParseCase{"HugeNumbersClampTo32Bits",
                                3,
                                1,
                                "99999999999 -99999999999 4294967296",
                                {2147483647, 2147483648, 2147483647}},
                      ParseCase{"ShortQuestionFillsZero", 2, 2, "5", {5, 0, 0, 0}},
                      ParseCase{"MissingQuestionIsAllZero", 2, 1, std::nullopt, {0, 0}},
                      ParseCase{"EmptyBoard", 0, 3, "1 2", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The rules can be used before any loadProblem call: the board then holds 100 zeros in rows of
// ten, as the ten failing positions show.
TEST(EnnoltParseTest, DefaultProblemHoldsAZeroPerCell) {
    EnnoltBoardData rules;
    EXPECT_EQ(rules.board(), std::vector<std::int64_t>(100, 0));
    // Every row repeats 0: the first row fails.
    EXPECT_EQ(rules.compleateCheck(), positions({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// --- Queries and moves -----------------------------------------------------------------

TEST(EnnoltQueryTest, AnswersStatusesAndNumbers) {
    EnnoltBoardData rules;
    rules.loadProblem(board(3, 2, "1 2 3 4 -1 6"));
    // Positions run row by row, so (2, 1) at width 3 is 1 * 3 + 2 = 5.
    EXPECT_EQ(rules.getPosX(2, 1), 5);
    EXPECT_EQ(rules.questionNumberX(1, 1), 4294967295u);
    // The arguments are status, time, x and y, so these two calls mark (0, 0) at time 1 and (1, 0)
    // at time 2.
    ASSERT_TRUE(rules.updateStatus(EnnoltBoardData::kDot, 1, 0, 0));
    ASSERT_TRUE(rules.updateStatus(EnnoltBoardData::kKabe, 2, 1, 0));
    EXPECT_TRUE(rules.isDotX(0, 0));
    EXPECT_FALSE(rules.isEmptyX(0, 0));
    EXPECT_TRUE(rules.isKabeX(1, 0));
    EXPECT_TRUE(rules.isEmptyX(2, 0));
    EXPECT_EQ(rules.answerStateX(1, 0), 2);
}

struct MoveCase {
    const char* name;
    int before;  // status set first, at time 1
    int status;
    bool accepted;
};

class EnnoltMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(EnnoltMoveTest, RefusesOnlyAMoveThatChangesNothing) {
    const auto& c = GetParam();
    EnnoltBoardData rules;
    rules.loadProblem(board(2, 2, "1 2 2 1"));
    // A fresh cell already holds 0 and would refuse a move to 0, so the setup move is made only
    // for another starting status.
    if (c.before != 0) {
        ASSERT_TRUE(rules.updateStatus(c.before, 1, 1, 1));
    }
    // Taken after the setup move, so that the comparison below measures the tested move alone.
    const auto lines = rules.operationStatus().size();
    EXPECT_EQ(rules.updateStatus(c.status, 7, 1, 1), c.accepted);
    EXPECT_EQ(rules.operationStatus().size(), lines + (c.accepted ? 1 : 0));
    EXPECT_EQ(rules.answerStateX(1, 1), c.accepted ? c.status : c.before);
    if (c.accepted) {
        // On a board of width 2, (1, 1) is position 1 * 2 + 1 = 3. The line keeps the position,
        // the old status, the new status and the time.
        EXPECT_EQ(rules.operationStatus().back(),
                  HistoryLine(3, CellStatus::integer(c.before), CellStatus::integer(c.status), 7));
    }
}

// Acceptance depends on the change, not on the value: 5 is stored although the rules give names to
// neither it nor its meaning, while 2 over 2 is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnnoltMoveTest,
    ::testing::Values(MoveCase{"EmptyToShaded", 0, 2, true}, MoveCase{"EmptyToDot", 0, 1, true},
                      MoveCase{"EmptyToEmpty", 0, 0, false},
                      MoveCase{"ShadedToShaded", 2, 2, false}, MoveCase{"ShadedToDot", 2, 1, true},
                      MoveCase{"DotToEmpty", 1, 0, true}, MoveCase{"AnyOtherValue", 0, 5, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Shading positions 0 and 8 clears the repeated 1 in the first row and the repeated 3 in the last.
// The dot between them has no part in the solution but must still pass through history and replay.
TEST(EnnoltMoveTest, HistoryUndoClearAndReplay) {
    EnnoltBoardData rules;
    rules.loadProblem(board(3, 3, "1 2 1 3 1 2 2 3 3"));
    ASSERT_TRUE(rules.updateStatus(EnnoltBoardData::kKabe, 4, 0, 0));
    ASSERT_TRUE(rules.updateStatus(EnnoltBoardData::kDot, 5, 1, 0));
    ASSERT_TRUE(rules.updateStatus(EnnoltBoardData::kKabe, 6, 2, 2));
    // Moves are joined by @, each written as position, old status, new status and time; (2, 2) is
    // position 8.
    EXPECT_EQ(rules.historyText(), "0,0,2,4@1,0,1,5@8,0,2,6");
    EXPECT_EQ(rules.compleateCheck(), std::nullopt);

    // A fresh object given the saved history must end up with the same cells and the same history
    // lines, not just the same picture.
    EnnoltBoardData replayed;
    EXPECT_EQ(replayed.loadProblem(rules.problem(), rules.saveHistory(true)),
              rules.problem()->saveTimerCount());
    EXPECT_EQ(replayed.status(), rules.status());
    EXPECT_EQ(replayed.operationStatus(), rules.operationStatus());
    EXPECT_EQ(replayed.compleateCheck(), std::nullopt);

    // Undo takes back only the last move, the shading of (2, 2). The shading at position 0
    // remains, so the first row still passes and the last row becomes the first failure.
    ASSERT_TRUE(rules.undoStatus());
    EXPECT_TRUE(rules.isEmptyX(2, 2));
    EXPECT_EQ(rules.compleateCheck(), positions({7, 8}));  // row 2 keeps 3 3
    // Clearing drops the history together with the cells, so the two cannot disagree afterwards.
    ASSERT_TRUE(rules.clearStatus());
    EXPECT_TRUE(rules.operationStatus().empty());
    EXPECT_TRUE(rules.isEmptyX(0, 0));
}

TEST(EnnoltDescriptorTest, AppliesMovesInsideTheBoardOnly) {
    auto rules = kEnnoltRules.makeRules();
    ASSERT_NE(dynamic_cast<EnnoltBoardData*>(rules.get()), nullptr);
    EXPECT_EQ(kEnnoltRules.puzzleId, 15);
    rules->loadProblem(board(3, 2, "1 2 3 4 5 6"));
    // Each pair lies one step past an edge: at width 3 and height 2, x = 3 and y = 2 are the first
    // values outside.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}}) {
        EXPECT_FALSE(kEnnoltRules.applyMove(*rules, MoveRequest{2, 0, x, y, 0, std::nullopt}))
            << x << "," << y;
    }
    // A refused move must leave no line behind, or a later replay would contain it.
    EXPECT_TRUE(rules->operationStatus().empty());
    // The request sets status 2 at time 9 on (2, 1), which is position 1 * 3 + 2 = 5. Sending it
    // again fails because the cell already holds 2.
    EXPECT_TRUE(kEnnoltRules.applyMove(*rules, MoveRequest{2, 9, 2, 1, 0, std::nullopt}));
    EXPECT_FALSE(kEnnoltRules.applyMove(*rules, MoveRequest{2, 9, 2, 1, 0, std::nullopt}));
    EXPECT_EQ(rules->historyText(), "5,0,2,9");
}

// --- Line and region helpers -----------------------------------------------------------

TEST(EnnoltHelperTest, SameNumberAlongARowOrColumn) {
    EnnoltBoardData rules;
    // 1 2 1 1
    // 1 3 4 5
    // 2 1 1 6
    rules.loadProblem(board(4, 3, "1 2 1 1 1 3 4 5 2 1 1 6"));
    // The flag selects the direction, true along the row and false down the column. The result
    // starts with the given cell, followed by the later cells with its number. Cells before the
    // start are not looked at: from (2, 0) the result is 2 and 3, although position 0 holds 1 as
    // well.
    EXPECT_EQ(rules.checkSameNumberX(0, 0, true), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(rules.checkSameNumberX(0, 0, false), (std::vector<int>{0, 4}));
    EXPECT_EQ(rules.checkSameNumberX(2, 0, true), (std::vector<int>{2, 3}));
    EXPECT_EQ(rules.checkSameNumberX(3, 0, true), std::nullopt);  // nothing to its right
    EXPECT_EQ(rules.checkSameNumberX(1, 0, false), std::nullopt);
    // Shading (2, 0) takes it out as a partner, which leaves the 1s at positions 0 and 3.
    rules.updateStatus(EnnoltBoardData::kKabe, 0, 2, 0);
    EXPECT_EQ(rules.checkSameNumberX(0, 0, true), (std::vector<int>{0, 3}));
    // The start cell is not tested for shading.
    EXPECT_EQ(rules.checkSameNumberX(2, 0, true), (std::vector<int>{2, 3}));
    // A dot does not take a cell out of the comparison, so position 4 still pairs with position 0.
    rules.updateStatus(EnnoltBoardData::kDot, 0, 0, 1);
    EXPECT_EQ(rules.checkSameNumberX(0, 0, false), (std::vector<int>{0, 4}));
}

TEST(EnnoltHelperTest, RegionRemovalStaysInsideRowsAndColumns) {
    EnnoltBoardData rules;
    rules.loadProblem(board(3, 3, std::nullopt));
    // Set: 0 1 . / . . 1 / 1 1 .  as positions 1, 5, 6, 7. Position 2 does not touch 3.
    auto flags = [] {
        std::vector<bool> f(9, false);
        for (int p : {1, 2, 3, 6, 7}) {
            f[p] = true;
        }
        return f;
    };
    // Positions 2 and 3 follow each other as numbers but lie at the end of one row and the start
    // of the next. Removing from 2 therefore clears 1 and 2 and leaves 3, 6 and 7.
    auto map = flags();
    rules.deleteOneArea(map, 2);
    EXPECT_EQ(EnnoltBoardData::errorArea(map), (std::vector<int>{3, 6, 7}));
    map = flags();
    // Position 3 lies directly above 6, so removal from 7 spreads left to 6 and then up to 3.
    rules.deleteOneArea(map, 7);
    EXPECT_EQ(EnnoltBoardData::errorArea(map), (std::vector<int>{1, 2}));
    map = flags();
    // A start of -1 names no cell, and the map must come back unchanged.
    rules.deleteOneArea(map, -1);
    EXPECT_EQ(map, flags());
    // errorArea lists the cells still set; when none is left it gives nullopt rather than an empty
    // list, which plainCheck relies on to tell a connected board from a divided one.
    EXPECT_EQ(EnnoltBoardData::errorArea(std::vector<bool>(9, false)), std::nullopt);
    EXPECT_EQ(EnnoltBoardData::errorArea({}), std::nullopt);
}

// --- Completion check ------------------------------------------------------------------

struct CheckCase {
    const char* name;
    int width, height;
    const char* question;
    std::vector<int> shaded;
    std::vector<int> dotted;
    CompletionResult expected;
};

class EnnoltCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(EnnoltCheckTest, ReportsTheFirstFailingTest) {
    const auto& c = GetParam();
    EnnoltBoardData rules;
    rules.loadProblem(board(c.width, c.height, c.question));
    for (int p : c.shaded) {
        // The remainder and the quotient by the width turn a position back into x and y. The
        // assertion also catches a position listed twice in a case, since its second move would
        // change nothing.
        ASSERT_TRUE(rules.updateStatus(EnnoltBoardData::kKabe, 0, p % c.width, p / c.width));
    }
    for (int p : c.dotted) {
        ASSERT_TRUE(rules.updateStatus(EnnoltBoardData::kDot, 0, p % c.width, p / c.width));
    }
    EXPECT_EQ(rules.compleateCheck(), c.expected);
}

const char* const kExample = "1 2 1 3 1 2 2 3 3";  // 1 2 1 / 3 1 2 / 2 3 3

// The check stops at the first failure, in this order: repeats in rows from the top, repeats in
// columns from the left, touching shaded pairs, then unshaded cells cut off from the first one. In
// 2 1 1 2 the 2 at position 0 is met first, so 0 and 3 are reported and not the nearer pair of 1s.
// With 1 and 3 shaded in a row of five, the region of cell 0 is removed and 2 and 4 remain as the
// error.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnnoltCheckTest,
    ::testing::Values(
        CheckCase{"ExampleSolved", 3, 3, kExample, {0, 8}, {}, std::nullopt},
        CheckCase{"ExampleSolvedWithDots", 3, 3, kExample, {0, 8}, {1, 4, 7}, std::nullopt},
        CheckCase{"ExampleUntouched", 3, 3, kExample, {}, {}, positions({0, 2})},
        CheckCase{"ExampleOtherCornerFailsTheLastRow", 3, 3, kExample, {2}, {}, positions({7, 8})},
        CheckCase{"ThreeEqualInARow", 3, 1, "3 3 3", {}, {}, positions({0, 1, 2})},
        CheckCase{"MiddleOfThreeShaded", 3, 1, "3 3 3", {1}, {}, positions({0, 2})},
        CheckCase{"DottedCellsRepeatToo", 3, 1, "3 3 3", {1}, {0, 2}, positions({0, 2})},
        CheckCase{"FirstRepeatedNumberIsTheLeftmost", 4, 1, "2 1 1 2", {}, {}, positions({0, 3})},
        CheckCase{"ShadedPartnerDoesNotRepeat", 5, 1, "1 2 1 3 2", {2}, {}, positions({1, 4})},
        // Column 0 repeats 5 in its first two cells, row 2 repeats 7 further on.
        CheckCase{"RowsBeforeColumns", 3, 3, "5 1 2 5 3 4 6 7 7", {}, {}, positions({7, 8})},
        CheckCase{"ColumnsLeftToRight", 3, 3, "1 2 3 4 2 1 5 6 1", {}, {}, positions({1, 4})},
        CheckCase{
            "ColumnShadingClearsTheRepeat", 3, 3, "1 2 3 4 2 1 5 6 1", {4}, {}, positions({5, 8})},
        CheckCase{"ShadedPairAcross", 3, 2, "1 1 2 3 4 5", {0, 1}, {}, positions({0, 1})},
        CheckCase{"ShadedPairDown", 2, 3, "1 2 1 3 4 5", {0, 2}, {}, positions({0, 2})},
        CheckCase{"AcrossBeforeDown", 2, 2, "1 1 1 2", {0, 1, 2}, {}, positions({0, 1})},
        // The diagonal passes the pair test and splits the board in two.
        CheckCase{
            "CornersOnlyPass", 3, 3, "1 2 3 2 3 1 3 1 2", {0, 4, 8}, {}, positions({3, 6, 7})},
        CheckCase{"NothingShadedAndNoRepeat", 3, 3, "1 2 3 2 3 1 3 1 2", {}, {}, std::nullopt},
        CheckCase{"OneCellShaded", 1, 1, "4", {0}, {}, std::nullopt},
        CheckCase{"AllShadedTouches", 2, 1, "4 4", {0, 1}, {}, positions({0, 1})},
        CheckCase{"ThreeGroupsReportBothCutOff", 5, 1, "1 2 3 4 5", {1, 3}, {}, positions({2, 4})},
        // Shading (1, 0) and (0, 1) cuts off the first unshaded cell: everything else is
        // reported.
        CheckCase{
            "FirstCellAlone", 3, 3, "1 2 3 2 3 1 3 1 2", {1, 3}, {}, positions({2, 4, 5, 6, 7, 8})},
        CheckCase{"DotsConnect", 3, 1, "1 2 3", {1}, {0, 2}, positions({2})},
        CheckCase{"EmptyBoard", 0, 0, "", {}, {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Status 7 is neither shading nor a dot, yet its cell still counts in the repeat test, so the 1s
// at 0 and 2 fail. Shading the same cell removes the repeat and leaves 0 and 1 connected.
TEST(EnnoltCheckTest, OtherStatusValuesCountAsUnshaded) {
    EnnoltBoardData rules;
    rules.loadProblem(board(3, 1, "1 2 1"));
    ASSERT_TRUE(rules.updateStatus(7, 0, 2, 0));
    EXPECT_EQ(rules.compleateCheck(), positions({0, 2}));
    ASSERT_TRUE(rules.updateStatus(EnnoltBoardData::kKabe, 0, 2, 0));
    EXPECT_EQ(rules.compleateCheck(), std::nullopt);
}

// One object is loaded three times. Numbers kept from an earlier board would show here, because
// the failing cells move from 0 and 2 to 1 and 2 and then vanish.
TEST(EnnoltCheckTest, ReloadingAProblemRereadsItsNumbers) {
    EnnoltBoardData rules;
    rules.loadProblem(board(3, 1, "1 2 1"));
    EXPECT_EQ(rules.compleateCheck(), positions({0, 2}));
    rules.loadProblem(board(3, 1, "1 2 2"));
    EXPECT_EQ(rules.compleateCheck(), positions({1, 2}));
    rules.loadProblem(board(3, 1, "1 2 3"));
    EXPECT_EQ(rules.compleateCheck(), std::nullopt);
}

// The check read cell by cell: the line scan with its set of numbers met, the pair scan,
// and one flood fill from the first unshaded cell.
CompletionResult plainCheck(EnnoltBoardData& rules) {
    const int w = rules.width();
    const int h = rules.height();
    auto asResult = [](const std::vector<int>& p) { return positions(p); };
    for (int y = 0; y < h; ++y) {
        std::set<std::uint32_t> met;
        for (int x = 0; x < w; ++x) {
            // The shading test must come before the insert. Otherwise a shaded cell would enter
            // its number and hide a later repeat: in 1 2 1 1 with position 0 shaded, the 1 has to
            // be new at position 2 for the pair 2 and 3 to be found.
            if (rules.isKabeX(x, y) || !met.insert(rules.questionNumberX(x, y)).second) {
                continue;
            }
            if (auto same = rules.checkSameNumberX(x, y, true)) {
                return asResult(*same);
            }
        }
    }
    // Columns are read only once every row has passed, which keeps a row failure ahead of a column
    // failure.
    for (int x = 0; x < w; ++x) {
        std::set<std::uint32_t> met;
        for (int y = 0; y < h; ++y) {
            if (rules.isKabeX(x, y) || !met.insert(rules.questionNumberX(x, y)).second) {
                continue;
            }
            if (auto same = rules.checkSameNumberX(x, y, false)) {
                return asResult(*same);
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int p = rules.getPosX(x, y);
            // The bound is tested before the neighbour is read, so the last cell of a row is not
            // paired with the start of the next. At one cell the right neighbour comes before the
            // lower one: with 0, 1 and 2 shaded on a 2 by 2 board the answer is 0 and 1.
            if (rules.isKabeX(x, y) && x + 1 < w && rules.isKabeX(x + 1, y)) {
                return asResult({p, p + 1});
            }
            if (rules.isKabeX(x, y) && y + 1 < h && rules.isKabeX(x, y + 1)) {
                return asResult({p, p + w});
            }
        }
    }
    std::vector<bool> flags(w * h);
    for (int p = 0; p < w * h; ++p) {
        // True marks a cell that is not shaded, whatever other status it holds, so dots connect
        // regions just as empty cells do.
        flags[p] = !rules.isKabeX(p % w, p / w);
    }
    // Clearing the region of the first unshaded cell leaves set just the cells it cannot reach.
    // With the middle of three cells shaded, the flags 1 0 1 become 0 0 1 and position 2 is
    // reported.
    rules.deleteOneArea(flags, BoardData::scanBoolArray(flags));
    if (auto cut = EnnoltBoardData::errorArea(flags)) {
        return asResult(*cut);
    }
    return std::nullopt;
}

TEST(EnnoltCheckTest, AgreesWithTheCellByCellReadingOnRandomBoards) {
    // The fixed seed gives the same boards on each run, so a failure can be repeated. Plain
    // remainders are used below because the results of the standard distributions may differ
    // between libraries.
    std::mt19937_64 random(15);
    int solved = 0;
    for (int round = 0; round < 3000; ++round) {
        const int w = 1 + static_cast<int>(random() % 6);
        const int h = 1 + static_cast<int>(random() % 6);
        // Between one and seven different numbers are used: few give boards full of repeats, more
        // let some boards pass the line tests.
        const int values = 1 + static_cast<int>(random() % 7);
        std::string question;
        for (int i = 0; i < w * h; ++i) {
            if (i > 0) {
                question += ' ';
            }
            question += std::to_string(random() % values);
        }
        EnnoltBoardData rules;
        rules.loadProblem(board(w, h, question));
        const int shadePercent = static_cast<int>(random() % 60);
        for (int p = 0; p < w * h; ++p) {
            const int roll = static_cast<int>(random() % 100);
            // With a shadePercent of 30, rolls 0 to 29 shade the cell, 30 to 39 dot it and 40 to
            // 99 leave it empty.
            const int status = roll < shadePercent ? 2 : (roll < shadePercent + 10 ? 1 : 0);
            if (status != 0) {
                rules.updateStatus(status, 0, p % w, p / w);
            }
        }
        const auto expected = plainCheck(rules);
        // An expected nullopt is a solved board and adds one.
        solved += expected ? 0 : 1;
        // The message holds the size, the numbers and the moves, which is enough to rebuild the
        // failing board.
        ASSERT_EQ(rules.compleateCheck(), expected)
            << w << "x" << h << " " << question << " " << rules.historyText();
    }
    EXPECT_GT(solved, 0);  // the boards reach the connectivity test and beyond
}

}  // namespace
}  // namespace lumisk
