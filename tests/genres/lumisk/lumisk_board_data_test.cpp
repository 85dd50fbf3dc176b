// The light-and-block rules: parsing, queries, move validation and the completion check.
#include "genres/lumisk/lumisk_board_data.h"

#include <gtest/gtest.h>

namespace lumisk {
namespace {

// Rows joined into one question string.
std::shared_ptr<Problem> board(int width, int height, std::optional<std::string> question) {
    // A missing question is passed on as nullopt, not as an empty string, so a test can load a
    // problem that has no question at all.
    return std::make_shared<Problem>(14, "c", 0, width, height, 1, "n", std::nullopt, std::nullopt,
                                     std::nullopt, std::move(question));
}

// SetUp() loads a fresh board before each test. Character y * 4 + x of the string is cell (x, y):
// 9 is an open cell, 5 a block without a number, and 1 a block that wants one light beside it.
class LumiskTest : public ::testing::Test {
protected:
    // 4 x 3, one solution: lights at (2, 0), (0, 1), (3, 1) and (2, 2).
    //   . 1 . .
    //   . . # .
    //   1 . . .
    void SetUp() override { rules.loadProblem(board(4, 3, "919999591999")); }
    // Places lights at the given cells.
    void light(std::initializer_list<std::pair<int, int>> cells) {
        // ASSERT_TRUE leaves only this helper, not the calling test, so a refused light is
        // reported and the test runs on. Lights are recorded in list order, which decides what a
        // later undoStatus() removes.
        for (auto [x, y] : cells) {
            ASSERT_TRUE(rules.updateStatus(LumiskBoardData::kLight, 0, x, y)) << x << "," << y;
        }
    }
    // The position is the reading-order index y * width + x, the same number getPosX() gives.
    std::vector<CheckElement> failsAt(int position) { return {position}; }
    LumiskBoardData rules;
};

// blockNumberX() gives -1 both for a plain block and for an open cell, so isBlockX() is needed to
// tell (2, 1) from (0, 0).
TEST_F(LumiskTest, ParsesBlocksCluesAndOpenCells) {
    EXPECT_EQ(rules.blockNumberX(1, 0), 1);
    EXPECT_TRUE(rules.isBlockX(1, 0));
    EXPECT_TRUE(rules.isBlockX(2, 1));
    EXPECT_EQ(rules.blockNumberX(2, 1), -1);
    EXPECT_EQ(rules.blockNumberX(0, 2), 1);
    EXPECT_FALSE(rules.isBlockX(0, 0));
    EXPECT_EQ(rules.blockNumberX(0, 0), -1);
    // 1 * 4 + 2 = 6.
    EXPECT_EQ(rules.getPosX(2, 1), 6);
    EXPECT_EQ(rules.status().size(), 12u);
}

// One character per cell, each chosen for its code: '6' gives 6, 'a' 49 and 'Z' 42. Only the '5'
// in this row becomes a block; \x01 gives 1 - 48 = -47, which wraps to 65489 and is open.
TEST(LumiskParseTest, CharacterCodes) {
    LumiskBoardData rules;
    rules.loadProblem(board(8, 1, "./6aZ5\x01\xff"));
    // '.' and '/' lie below '0' and wrap to large 16-bit values: open cells.
    EXPECT_EQ(rules.questionX(0, 0), 65534);
    // '/' is 47, so 47 - 48 = -1 is kept as 65535.
    EXPECT_EQ(rules.questionX(1, 0), 65535);
    EXPECT_FALSE(rules.isBlockX(0, 0));
    EXPECT_EQ(rules.questionX(2, 0), 6);
    EXPECT_FALSE(rules.isBlockX(3, 0));
    EXPECT_FALSE(rules.isBlockX(4, 0));
    EXPECT_TRUE(rules.isBlockX(5, 0));
    EXPECT_FALSE(rules.isBlockX(6, 0));
    // A signed char would make \xff -1 and the cell 65487 instead of 207.
    EXPECT_EQ(rules.questionX(7, 0), 255 - 48);  // bytes read unsigned
}

// Cells the question does not reach are filled with 9, the open cell: "05" on a 3 x 2 board sets
// the first two and leaves four open.
TEST(LumiskParseTest, MissingOrShortQuestionGivesOpenCells) {
    LumiskBoardData rules;
    rules.loadProblem(board(3, 2, std::nullopt));
    for (auto q : rules.board()) {
        EXPECT_EQ(q, 9);
    }
    // With no light anywhere the first cell is already dark, so position 0 is reported.
    EXPECT_EQ(rules.compleateCheck(), CompletionResult(std::vector<CheckElement>{0}));
    rules.loadProblem(board(3, 2, "05"));
    EXPECT_EQ(rules.board(), (std::vector<std::int64_t>{0, 5, 9, 9, 9, 9}));
    // The default problem: 10 x 10 open cells.
    LumiskBoardData fresh;
    // No loadProblem() call comes first: a new object must already hold a board.
    EXPECT_EQ(fresh.board().size(), 100u);
}

// `accepted` decides all three expectations of the test, and `why` labels the failure messages.
struct MoveCase {
    int x, y, status;
    bool accepted;
    const char* why;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in MoveCase's namespace.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.why;
}

class LumiskMoveTest : public LumiskTest, public ::testing::WithParamInterface<MoveCase> {};

// A refused move must leave no trace: false is returned, the history stays empty and the cell
// keeps its initial 0. An accepted one adds exactly one record and sets the cell.
TEST_P(LumiskMoveTest, ValidatesBeforeRecording) {
    const auto& c = GetParam();
    EXPECT_EQ(rules.updateStatus(c.status, 7, c.x, c.y), c.accepted) << c.why;
    EXPECT_EQ(rules.operationStatus().size(), c.accepted ? 1u : 0u) << c.why;
    EXPECT_EQ(rules.answerStateX(c.x, c.y), c.accepted ? c.status : 0) << c.why;
}

// Status 0 is empty, 1 a light, 2 a dot and 3 a number check. Every cell starts empty, so status 0
// on an open cell changes nothing and is refused.
INSTANTIATE_TEST_SUITE_P(Cases, LumiskMoveTest,
                         ::testing::Values(MoveCase{0, 0, 1, true, "light on an open cell"},
                                           MoveCase{0, 0, 2, true, "dot on an open cell"},
                                           MoveCase{0, 0, 3, false, "number check on an open cell"},
                                           MoveCase{0, 0, 0, false, "no change"},
                                           MoveCase{1, 0, 3, true, "number check on a clue"},
                                           MoveCase{1, 0, 1, false, "light on a clue"},
                                           MoveCase{1, 0, 2, false, "dot on a clue"},
                                           MoveCase{2, 1, 3, false, "anything on a plain block"},
                                           MoveCase{2, 1, 0, false, "even empty on a plain block"},
                                           MoveCase{0, 2, 3, true,
                                                    "number check on a clue at the edge"}));

// Each record reads position, old status, new status, time, with "@" between records. The repeated
// check at time 2 is refused, so the text goes from time 1 straight to time 3.
TEST_F(LumiskTest, NumberCheckCanBeRemoved) {
    ASSERT_TRUE(rules.updateStatus(LumiskBoardData::kNumberCheck, 1, 1, 0));
    EXPECT_TRUE(rules.isNumberCheckX(1, 0));
    EXPECT_FALSE(rules.updateStatus(LumiskBoardData::kNumberCheck, 2, 1, 0));
    EXPECT_TRUE(rules.updateStatus(LumiskBoardData::kEmpty, 3, 1, 0));
    EXPECT_EQ(rules.historyText(), "1,0,3,1@1,3,0,3");
}

// isLightAreaX() counts a light standing in the cell itself, isOtherLightAreaX() does not. Light
// runs along rows and columns until a block stops it.
TEST_F(LumiskTest, LightQueries) {
    light({{0, 0}});
    EXPECT_TRUE(rules.isLightAreaX(0, 0));
    EXPECT_FALSE(rules.isOtherLightAreaX(0, 0));
    EXPECT_TRUE(rules.isLightAreaX(0, 1));   // down the column
    EXPECT_FALSE(rules.isLightAreaX(0, 2));  // a block is never lit
    EXPECT_FALSE(rules.isLightAreaX(2, 0));  // the clue at (1, 0) stops the row
    EXPECT_FALSE(rules.isLightAreaX(1, 1));  // diagonal
    EXPECT_EQ(rules.surroundsLightX(1, 0), 1u);
    EXPECT_EQ(rules.surroundsLightX(0, 2), 0u);
    light({{1, 1}});
    EXPECT_EQ(rules.surroundsLightX(0, 2), 0u);  // (1, 1) is diagonal to it
    // Both (0, 0) and (1, 1) touch the clue at (1, 0), which wants one. Placing the second light
    // is still accepted, since a move is judged by its cell and not by the clues.
    EXPECT_EQ(rules.surroundsLightX(1, 0), 2u);
    EXPECT_TRUE(rules.isOtherLightAreaX(0, 1));
}

// The blocks keep the lights apart: (2, 1) stands between (2, 0) and (2, 2) in its column and
// between (0, 1) and (3, 1) in its row. Each clue touches one light, and every open cell is lit.
TEST_F(LumiskTest, SolvedBoardEvenWithNotes) {
    light({{2, 0}, {0, 1}, {3, 1}, {2, 2}});
    EXPECT_EQ(rules.compleateCheck(), std::nullopt);
    // Notes never count: a dot on a lit cell, a check on a satisfied clue.
    ASSERT_TRUE(rules.updateStatus(LumiskBoardData::kDot, 0, 1, 2));
    ASSERT_TRUE(rules.updateStatus(LumiskBoardData::kNumberCheck, 0, 1, 0));
    EXPECT_EQ(rules.compleateCheck(), std::nullopt);
}

TEST_F(LumiskTest, CheckReportsTheFirstFailureInReadingOrder) {
    // Nothing placed: (0, 0) is the first unlit cell.
    EXPECT_EQ(rules.compleateCheck(), CompletionResult(failsAt(0)));
    // A light seen by another fails at its own cell, ahead of the dark cells after it.
    light({{2, 0}, {0, 1}, {3, 1}, {2, 2}});
    // Without (2, 2) the dark cells are (1, 2) and (2, 2), positions 9 and 10; the lower one is
    // reported.
    ASSERT_TRUE(rules.undoStatus());  // (2, 2) off: (1, 2) goes dark
    EXPECT_EQ(rules.compleateCheck(), CompletionResult(failsAt(9)));
    light({{0, 0}});  // sees (0, 1) down the column, and the clue at (1, 0) now has two
    EXPECT_EQ(rules.compleateCheck(), CompletionResult(failsAt(0)));
}

// The dot at 2 does not stop light, so the lights at 1 and 3 see each other. Cell 0 is lit and
// passes, which makes 1 the first failure.
TEST(LumiskCheckTest, LightsInOneRowFailAtTheLeftOne) {
    LumiskBoardData rules;
    rules.loadProblem(board(5, 1, "99999"));
    rules.updateStatus(LumiskBoardData::kLight, 0, 1, 0);
    rules.updateStatus(LumiskBoardData::kDot, 0, 2, 0);
    rules.updateStatus(LumiskBoardData::kLight, 0, 3, 0);
    EXPECT_EQ(rules.compleateCheck(), CompletionResult(std::vector<CheckElement>{1}));
    // A block between them: both pass.
    rules.loadProblem(board(5, 1, "99599"));
    rules.updateStatus(LumiskBoardData::kLight, 0, 1, 0);
    rules.updateStatus(LumiskBoardData::kLight, 0, 3, 0);
    EXPECT_EQ(rules.compleateCheck(), std::nullopt);
}

// Two diagonal lights cover a 2 x 2 board between them. The third at (1, 0) sees both, and the
// failure goes to the lowest position, 0, not to the light just added.
TEST(LumiskCheckTest, AdjacentLightsFailAndDiagonalOnesDoNot) {
    LumiskBoardData rules;
    rules.loadProblem(board(2, 2, "9999"));
    rules.updateStatus(LumiskBoardData::kLight, 0, 0, 0);
    rules.updateStatus(LumiskBoardData::kLight, 0, 1, 1);
    EXPECT_EQ(rules.compleateCheck(), std::nullopt);
    rules.updateStatus(LumiskBoardData::kLight, 0, 1, 0);
    EXPECT_EQ(rules.compleateCheck(), CompletionResult(std::vector<CheckElement>{0}));
}

// The block at (2, 2) is there because neither light reaches that corner; left open, it would be
// dark and fail the check. Undoing (0, 1) leaves the clue with one light of two.
TEST(LumiskCheckTest, ClueCountsOnlyNeighboursInsideTheBoard) {
    LumiskBoardData rules;
    // A corner clue 2 with lights on both of its neighbours.
    rules.loadProblem(board(3, 3, "299999995"));
    rules.updateStatus(LumiskBoardData::kLight, 0, 1, 0);
    rules.updateStatus(LumiskBoardData::kLight, 0, 0, 1);
    EXPECT_EQ(rules.surroundsLightX(0, 0), 2u);
    EXPECT_EQ(rules.compleateCheck(), std::nullopt);
    rules.undoStatus();
    EXPECT_EQ(rules.compleateCheck(), CompletionResult(std::vector<CheckElement>{0}));
}

// 0 is a real clue, not a missing number. The only open cell is lit by its own light, so the
// failure can come from the clue alone.
TEST(LumiskCheckTest, ZeroClueFailsWithAnyNeighbourLight) {
    LumiskBoardData rules;
    rules.loadProblem(board(2, 1, "09"));
    rules.updateStatus(LumiskBoardData::kLight, 0, 1, 0);
    EXPECT_EQ(rules.compleateCheck(), CompletionResult(std::vector<CheckElement>{0}));
}

// Replay applies records that updateStatus() would refuse: a light on the clue at position 1 and a
// dot on the block at position 6. Position 12 lies past the last cell, 11, and is dropped, which
// leaves two records.
TEST_F(LumiskTest, SavedHistoryReplaysWithoutValidation) {
    light({{2, 0}, {0, 1}});
    const auto saved = rules.saveHistory(true);
    LumiskBoardData other;
    other.loadProblem(rules.problem(), saved);
    EXPECT_EQ(other.status(), rules.status());
    // A hand-written history may put anything anywhere inside the answer.
    other.loadProblem(rules.problem(),
                      Value::Array{Value(Value::Array{}), Value("1,0,1,3@6,0,2,4@12,0,1,5")});
    EXPECT_EQ(other.answerStateX(1, 0), 1);
    EXPECT_EQ(other.answerStateX(2, 1), 2);
    EXPECT_EQ(other.operationStatus().size(), 2u);
}

}  // namespace
}  // namespace lumisk
