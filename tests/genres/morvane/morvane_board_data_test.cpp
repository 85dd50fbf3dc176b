// The wall-and-island rules: parsing, queries, move validation, the flood fills, the
// completion check (table of drawn boards, plus a comparison with a plain reading of the
// rules on random boards) and the descriptor.
#include "genres/morvane/morvane_board_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "genres/genre_registry.h"
#include "genres/morvane/morvane_genre.h"

namespace lumisk {

// Readable failures: a position prints as its number.
void PrintTo(const CheckElement& e, std::ostream* os) {
    *os << e.position();
}

namespace {

// Builds a problem of genre 12, the number the descriptor test below looks up. The question stays
// optional because a missing question and an empty one are separate parse cases.
std::shared_ptr<Problem> board(int width, int height, std::optional<std::string> question) {
    return std::make_shared<Problem>(12, "c", 0, width, height, 1, "n", std::nullopt, std::nullopt,
                                     std::nullopt, std::move(question));
}

// A completion result without a value means solved, so whatever this returns stands for a failure
// that names cells.
CompletionResult positions(std::vector<int> list) {
    return std::vector<CheckElement>(list.begin(), list.end());
}

// A board drawn as rows of characters: a digit is a numbered cell, '#' a wall, 'o' a dot,
// anything else an empty plain cell. The walls and dots are placed through the moves.
struct Drawn {
    // The size and the question text are worked out by draw() from the rows, so the three agree
    // with each other.
    int width = 0;
    int height = 0;
    std::string question;
};

// Loads the drawn problem first and then plays its walls and dots, so a second call on the same
// object starts a new board. The width comes from the first row, so the rows must be equally long.
// The rows "2##" and ".#1" give 3 x 2 and the question "2 0 0 0 0 1".
Drawn draw(MorvaneBoardData& rules, const std::vector<std::string>& rows) {
    Drawn d;
    d.height = static_cast<int>(rows.size());
    d.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    for (const auto& row : rows) {
        for (char c : row) {
            // The blank goes in front of each token but the first. A trailing blank would add an
            // empty token, which the parser reads as one more plain cell.
            d.question += d.question.empty() ? "" : " ";
            d.question += (c >= '1' && c <= '9') ? std::string(1, c) : std::string("0");
        }
    }
    // The problem must be loaded before the moves, since a move is checked against the numbers on
    // the board.
    rules.loadProblem(board(d.width, d.height, d.question));
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x) {
            const char c = rows[y][x];
            if (c == '#' || c == 'o') {
                const int s = c == '#' ? MorvaneBoardData::kWall : MorvaneBoardData::kDot;
                // The arguments are status, the extra number kept in the history, x and y. EXPECT
                // rather than ASSERT, because an ASSERT returns without a value and this function
                // has one to return.
                EXPECT_TRUE(rules.updateStatus(s, 0, x, y)) << x << "," << y;
            }
        }
    }
    return d;
}

// --- Parsing ---------------------------------------------------------------------------

struct ParseCase {
    const char* name;
    int width, height;
    // No value means the problem has no question at all, while "" is a question with no text. Both
    // must give plain cells.
    std::optional<std::string> question;
    // 64-bit values, because a negative token reads back as a large unsigned 32-bit number: -3
    // becomes 4294967296 - 3 = 4294967293.
    std::vector<std::int64_t> expected;
    // Kept apart from the values because a value other than zero is not enough to make a numbered
    // cell: the 4294967293 read from -3 is not one.
    std::vector<bool> numbered;
};

class MorvaneParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MorvaneParseTest, ReadsOneValuePerCell) {
    const auto& c = GetParam();
    MorvaneBoardData rules;
    rules.loadProblem(board(c.width, c.height, c.question));
    EXPECT_EQ(rules.board(), c.expected);
    // One status per cell is required whatever the length of the question, both when tokens are
    // left over and when they run out.
    ASSERT_EQ(rules.status().size(), c.expected.size());
    for (int i = 0; i < static_cast<int>(c.numbered.size()); ++i) {
        // Turns the index back into x and y. With a width of 0 the list is empty too, so the loop
        // body never divides by zero.
        EXPECT_EQ(rules.isQuestionX(i % c.width, i / c.width), c.numbered[i]) << "cell " << i;
    }
}

// The clamp comes before the unsigned reading: the long negative token stops at -2147483648 and
// reads as 2147483648, which is no number cell, while the positive 2147483648 stops at 2147483647
// and is one. Text after leading digits is dropped, so "5y" gives 5 and "12.5" gives 12, and "x"
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MorvaneParseTest,
    ::testing::Values(
        ParseCase{"RowByRow", 3, 2, "2 0 0 0 0 1", {2, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1}},
        ParseCase{"ExtraTokensIgnored", 2, 1, "3 4 5", {3, 4}, {1, 1}},
        ParseCase{"EmptyTokensArePlainCells", 4, 1, "1  2 ", {1, 0, 2, 0}, {1, 0, 1, 0}},
        ParseCase{"NegativeTokensArePlainCells",
                  3,
                  1,
                  "-3 +4 -0",
                  {4294967293, 4, 0},
                  {false, true, false}},
        ParseCase{"BlanksJunkAndDecimals", 4, 1, "\t7 x 5y 12.5", {7, 0, 5, 12}, {1, 0, 1, 1}},
        ParseCase{"HugeNumbersClampTo32Bits",
                  3,
                  1,
                  "99999999999999999999 -99999999999999999999 2147483648",
                  {2147483647, 2147483648, 2147483647},
                  {true, false, true}},
        ParseCase{"ShortQuestionPadsPlainCells", 2, 2, "5", {5, 0, 0, 0}, {1, 0, 0, 0}},
        ParseCase{"EmptyQuestion", 2, 1, "", {0, 0}, {0, 0}},
        ParseCase{"NoQuestion", 2, 1, std::nullopt, {0, 0}, {0, 0}},
        ParseCase{"EmptyBoard", 0, 3, "1 2", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// No problem is loaded here on purpose: a new object must already answer for a board of 100 cells.
TEST(MorvaneParseTest, DefaultProblemIsTenByTenPlainCells) {
    MorvaneBoardData rules;
    EXPECT_EQ(rules.board(), std::vector<std::int64_t>(100, 0));
    EXPECT_EQ(rules.status().size(), 100u);
    // Without any number every board is solved: nothing to measure, no walls.
    EXPECT_EQ(rules.compleateCheck(), std::nullopt);
}

// --- Queries and moves -----------------------------------------------------------------

TEST(MorvaneQueryTest, StatusQueries) {
    MorvaneBoardData rules;
    draw(rules, {"2.#", "o.1"});
    // Positions run row by row: y * width + x = 1 * 3 + 2 = 5.
    EXPECT_EQ(rules.getPosX(2, 1), 5);
    EXPECT_TRUE(rules.isKabeX(2, 0));
    EXPECT_FALSE(rules.isEmptyDotX(2, 0));
    EXPECT_EQ(rules.answerStateX(0, 1), MorvaneBoardData::kDot);
    EXPECT_TRUE(rules.isEmptyDotX(0, 1));
    EXPECT_TRUE(rules.isEmptyDotX(1, 1));
    EXPECT_FALSE(rules.isKabeX(1, 1));
    // A status the view never sends is neither a wall nor empty or dotted.
    ASSERT_TRUE(rules.updateStatus(5, 0, 1, 1));
    // Both queries must say no, so neither may be written as the opposite of the other.
    EXPECT_FALSE(rules.isKabeX(1, 1));
    EXPECT_FALSE(rules.isEmptyDotX(1, 1));
}

// A move tried on the board that the test sets up, and whether the rules should take it.
struct MoveCase {
    const char* name;
    int x, y, status;
    bool accepted;
};

class MorvaneMoveTest : public ::testing::TestWithParam<MoveCase> {};

// A move that is taken must change the cell and add one history line. A refused one must leave
// both the cells and the history as they were.
TEST_P(MorvaneMoveTest, ValidatesBeforeRecording) {
    const auto& c = GetParam();
    MorvaneBoardData rules;
    // (0, 0) numbered, (1, 0) a dot, (2, 0) a wall, (0, 1) a negative token, (1, 1) empty.
    rules.loadProblem(board(3, 2, "2 0 0 -3 0 1"));
    // These two moves give the cases a dot and a wall to start from, and they are the two history
    // lines counted below.
    ASSERT_TRUE(rules.updateStatus(MorvaneBoardData::kDot, 1, 1, 0));
    ASSERT_TRUE(rules.updateStatus(MorvaneBoardData::kWall, 2, 2, 0));
    // A copy taken before the move: it supplies the old value for the expected history line and
    // the whole board to compare after a refusal.
    const auto before = rules.status();
    EXPECT_EQ(rules.updateStatus(c.status, 7, c.x, c.y), c.accepted);
    EXPECT_EQ(rules.operationStatus().size(), c.accepted ? 3u : 2u);
    if (c.accepted) {
        EXPECT_EQ(rules.answerStateX(c.x, c.y), c.status);
        // A history line holds the position, the old status, the new status and the extra number.
        // For the wall on (1, 0) that is 1, 1, 2, 7.
        EXPECT_EQ(rules.operationStatus().back(),
                  HistoryLine(rules.getPosX(c.x, c.y), before[rules.getPosX(c.x, c.y)],
                              CellStatus::integer(c.status), 7));
    } else {
        EXPECT_EQ(rules.status(), before);
    }
}

// Setting a cell to the status it already has is refused, so the history gains no line that
// changes nothing. A numbered cell refuses all three statuses, even empty. The cell of the token
// -3 takes a wall because it is not numbered.
INSTANTIATE_TEST_SUITE_P(Cases, MorvaneMoveTest,
                         ::testing::Values(MoveCase{"WallOnEmpty", 1, 1, 2, true},
                                           MoveCase{"DotOnEmpty", 1, 1, 1, true},
                                           MoveCase{"EmptyOnEmpty", 1, 1, 0, false},
                                           MoveCase{"WallOnDot", 1, 0, 2, true},
                                           MoveCase{"DotOnDot", 1, 0, 1, false},
                                           MoveCase{"EmptyOnWall", 2, 0, 0, true},
                                           MoveCase{"WallOnWall", 2, 0, 2, false},
                                           MoveCase{"WallOnNumber", 0, 0, 2, false},
                                           MoveCase{"DotOnNumber", 0, 0, 1, false},
                                           MoveCase{"EmptyOnNumber", 0, 0, 0, false},
                                           MoveCase{"WallOnNegativeToken", 0, 1, 2, true},
                                           MoveCase{"UnusedStatusIsNotChecked", 1, 1, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MorvaneMoveTest, UndoClearAndSavedHistory) {
    MorvaneBoardData rules;
    rules.loadProblem(board(3, 2, "2 0 0 0 0 1"));
    ASSERT_TRUE(rules.updateStatus(MorvaneBoardData::kWall, 3, 1, 0));
    ASSERT_TRUE(rules.updateStatus(MorvaneBoardData::kDot, 4, 1, 0));
    ASSERT_TRUE(rules.updateStatus(MorvaneBoardData::kWall, 5, 2, 0));
    // Lines are joined by '@', each as position, old status, new status, extra number. The middle
    // one, 1,2,1,4, shows cell 1 going from wall to dot.
    EXPECT_EQ(rules.historyText(), "1,0,2,3@1,2,1,4@2,0,2,5");
    // Undo takes back only the latest move: cell 2 is empty again while cell 1 keeps its dot, not
    // the wall it had before.
    ASSERT_TRUE(rules.undoStatus());
    EXPECT_EQ(rules.answerStateX(1, 0), MorvaneBoardData::kDot);
    EXPECT_EQ(rules.answerStateX(2, 0), MorvaneBoardData::kEmpty);

    MorvaneBoardData other;
    // Saved after an undo, so the round trip must bring back the shortened history as well as the
    // cells it leads to.
    other.loadProblem(rules.problem(), rules.saveHistory(true));
    EXPECT_EQ(other.status(), rules.status());
    EXPECT_EQ(other.operationStatus(), rules.operationStatus());

    // Clearing empties the history along with the cells, leaving six default statuses.
    ASSERT_TRUE(rules.clearStatus());
    EXPECT_EQ(rules.status(), std::vector<CellStatus>(6));
    EXPECT_TRUE(rules.operationStatus().empty());
}

// --- Flood fills -----------------------------------------------------------------------

TEST(MorvaneFloodTest, WallGroups) {
    MorvaneBoardData rules;
    draw(rules, {"#.##",  //
                 "#..#",  //
                 "..##"});
    // The board is 4 wide, so position 4 lies right below position 0. The walls at 2 and 3 belong
    // to another group.
    EXPECT_EQ(rules.checkKabeRelationPositions(0), (std::vector<int>{0, 4}));
    // The answer is in ascending order and not in the order of the visit: the fill starts at 11,
    // yet the list begins with 2.
    EXPECT_EQ(rules.checkKabeRelationPositions(11), (std::vector<int>{2, 3, 7, 10, 11}));
    // Starting on a cell that is no wall gives an empty group rather than the island around it.
    EXPECT_TRUE(rules.checkKabeRelationPositions(1).empty());
    // The right end of row 0 and the left end of row 1 are not neighbours.
    draw(rules, {"..#", "#.."});
    EXPECT_EQ(rules.checkKabeRelationPositions(2), (std::vector<int>{2}));
    EXPECT_EQ(rules.checkKabeRelationPositions(3), (std::vector<int>{3}));
}

// A start cell on a drawn board and the island size expected from it, 0 when the start is a wall.
struct IslandCase {
    const char* name;
    std::vector<std::string> rows;
    int x, y;
    int expected;
};

class MorvaneIslandTest : public ::testing::TestWithParam<IslandCase> {};

// Dots and numbered cells count like empty ones; only walls end the fill.
TEST_P(MorvaneIslandTest, CountsTheConnectedCellsThatAreNoWall) {
    const auto& c = GetParam();
    MorvaneBoardData rules;
    draw(rules, c.rows);
    EXPECT_EQ(rules.countShimaX(c.x, c.y), c.expected);
}

// AroundACorner runs (0, 0), (1, 0), (1, 1), (1, 2), (2, 2), which makes 5. In the two NoWrap
// cases the cells at positions 1 and 2 follow each other in number but lie in different rows, so
// each island is 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MorvaneIslandTest,
    ::testing::Values(IslandCase{"WorkedExample", {"2##", ".#1"}, 0, 0, 2},
                      IslandCase{"SingleCell", {"2##", ".#1"}, 2, 1, 1},
                      IslandCase{"WallCountsZero", {"2##", ".#1"}, 1, 0, 0},
                      IslandCase{"DotsAndOtherNumbersCount", {"3o2", "###"}, 0, 0, 3},
                      IslandCase{"WholeBoardWithoutWalls", {"...", "..."}, 2, 1, 6},
                      IslandCase{"NoWrapAtTheRightEdge", {"#.", ".#"}, 1, 0, 1},
                      IslandCase{"NoWrapAtTheLeftEdge", {"#.", ".#"}, 0, 1, 1},
                      IslandCase{"AroundACorner", {"..#", "#.#", "#.."}, 0, 0, 5},
                      IslandCase{"OneColumn", {".", "#", ".", "."}, 0, 3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Completion check ------------------------------------------------------------------

struct CheckCase {
    const char* name;
    std::vector<std::string> rows;
    // No value for a solved board; otherwise the four cells of a block, the cells of a separate
    // wall group, or the one numbered cell that fails.
    CompletionResult expected;
};

class MorvaneCheckTest : public ::testing::TestWithParam<CheckCase> {};

// The order is blocks of four first, then a separate wall group, then the numbers. The position
// lists are compared in order too, so a change in either order fails here.
TEST_P(MorvaneCheckTest, ReportsTheFirstFailure) {
    const auto& c = GetParam();
    MorvaneBoardData rules;
    draw(rules, c.rows);
    EXPECT_EQ(rules.compleateCheck(), c.expected);
}

// Each number is measured on its own. In "3.2" the island has 3 cells, so the 3 at position 0
// passes and the 2 at position 2 is reported. In "2.2" below a wall row both numbers fail against
// 3 cells, and the first, position 6, is named.
INSTANTIATE_TEST_SUITE_P(
    Cases, MorvaneCheckTest,
    ::testing::Values(
        CheckCase{"WorkedExampleSolved", {"2##", ".#1"}, std::nullopt},
        CheckCase{"SolvedWithDotsAndAnIslandWithoutNumber", {"2o#", "###", "1#."}, std::nullopt},
        CheckCase{"SolvedFiveByFive",
                  {"2#2o#",  //
                   ".####",  //
                   "##.4o",  //
                   "o#.##",  //
                   "2###1"},
                  std::nullopt},
        CheckCase{"NoWallsWholeBoardIsTheIsland", {"6..", "..."}, std::nullopt},
        CheckCase{"NoWallsWrongSize", {"5..", "..."}, positions({0})},
        CheckCase{"IslandWithoutNumberPasses", {"1#.", "##."}, std::nullopt},
        CheckCase{"TwoEqualNumbersInAnIslandOfAnotherSize",
                  {"1#1",  //
                   "###",  //
                   "2.2"},
                  positions({6})},
        CheckCase{"TwoEqualNumbersOfTheIslandSize", {"3.3", "###"}, std::nullopt},
        CheckCase{"TwoNumbersOfDifferentSizes", {"3.2", "###"}, positions({2})},
        CheckCase{"BlockOfFour", {"##.", "##1"}, positions({0, 1, 3, 4})},
        CheckCase{"BlockReportedBeforeASeparateGroupAbove",
                  {"#.#..",  //
                   ".....",  //
                   "...##",  //
                   "1..##"},
                  positions({13, 14, 18, 19})},
        CheckCase{"BlockReportedBeforeAWrongIsland", {"1.##", "..##"}, positions({2, 3, 6, 7})},
        CheckCase{"FirstOfTwoBlocksInScanOrder",
                  {"...##",  //
                   "##.##",  //
                   "##..."},
                  positions({3, 4, 8, 9})},
        CheckCase{"SeparateGroupIsTheOneWithoutTheFirstWall",
                  {"#...",  //
                   "#..#",  //
                   "..##"},
                  positions({7, 10, 11})},
        CheckCase{"OfThreeGroupsTheFirstAfterTheFirstWall",
                  {"..#.#",  //
                   ".....",  //
                   "#...#"},
                  positions({4})},
        CheckCase{"GroupsAcrossTheRowEdgeAreSeparate", {"..#", "#.."}, positions({3})},
        CheckCase{"SeparateGroupBeforeAWrongIsland", {"9#.", "..#"}, positions({5})},
        CheckCase{"FirstWrongIslandInReadingOrder",
                  {"1#2",  //
                   "##.",  //
                   "3#."},
                  positions({2})},
        CheckCase{"IslandTooLarge", {"1.#", "###"}, positions({0})},
        CheckCase{"IslandTooSmall", {"3#.", "###"}, positions({0})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MorvaneCheckTest, NumberedCellTurnedWallByAHistoryFails) {
    MorvaneBoardData rules;
    // A hand-written history may put a wall on a numbered cell: it lies in no island.
    rules.loadProblem(board(2, 1, "1 0"),
                      Value::Array{Value(Value::Array{}), Value("0,0,2,1@1,0,2,2")});
    // Loading a history writes the statuses without the refusal that updateStatus gives on a
    // numbered cell, which is how this state can arise at all.
    ASSERT_TRUE(rules.isKabeX(0, 0));
    EXPECT_EQ(rules.countShimaX(0, 0), 0);
    // Both cells are walls in one group and a single row has no block, so the check gets as far as
    // the number, where 0 cells do not match the 1.
    EXPECT_EQ(rules.compleateCheck(), positions({0}));
}

// Status 7 is no wall, so the island of the 2 still has two cells.
TEST(MorvaneCheckTest, UnusedStatusCountsAsIsland) {
    MorvaneBoardData rules;
    draw(rules, {"2.", "##"});
    ASSERT_TRUE(rules.updateStatus(7, 0, 1, 0));
    EXPECT_EQ(rules.compleateCheck(), std::nullopt);
}

// The rules read plainly, cell by cell, with a flood fill per cell as the rules state
// them; the check must agree with it on every board.
CompletionResult plainCheck(const MorvaneBoardData& rules) {
    const int w = rules.width();
    const int h = rules.height();
    // Stopping one row and one column early keeps all four cells of the block on the board; boards
    // one cell wide or high have none to test.
    for (int y = 0; y + 1 < h; ++y) {
        for (int x = 0; x + 1 < w; ++x) {
            if (rules.isKabeX(x, y) && rules.isKabeX(x + 1, y) && rules.isKabeX(x, y + 1) &&
                rules.isKabeX(x + 1, y + 1)) {
                const int p = rules.getPosX(x, y);
                return positions({p, p + 1, p + w, p + w + 1});
            }
        }
    }
    // Stays -1 until the first wall is met; that wall's group is the one all later walls are
    // compared with.
    int first = -1;
    for (int p = 0; p < w * h; ++p) {
        if (rules.isKabeX(p % w, p / w)) {
            if (first < 0) {
                first = p;
                continue;
            }
            // The flood fills are the object's own, so this comparison tests the order and the
            // logic of the check, while the fills rest on their own tests above.
            const auto group = rules.checkKabeRelationPositions(first);
            if (std::find(group.begin(), group.end(), p) == group.end()) {
                const auto other = rules.checkKabeRelationPositions(p);
                // The first wall outside the first group names its whole group, including cells
                // that come later in the scan.
                return positions(other);
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (rules.isQuestionX(x, y) && rules.countShimaX(x, y) != rules.questionX(x, y)) {
                return positions({rules.getPosX(x, y)});
            }
        }
    }
    return std::nullopt;
}

// The seed is fixed, so each run sees the same 3000 boards and a reported round can be played
// again.
TEST(MorvaneCheckTest, AgreesWithAPlainReadingOnRandomBoards) {
    std::mt19937_64 random(12);
    int solved = 0;
    for (int round = 0; round < 3000; ++round) {
        // Sides from 1 to 6, so single rows, single columns and single cells come up as well.
        const int w = 1 + static_cast<int>(random() % 6);
        const int h = 1 + static_cast<int>(random() % 6);
        const int wallPercent = static_cast<int>(random() % 60);
        std::vector<std::string> rows(h, std::string(w, '.'));
        for (auto& row : rows) {
            for (char& c : row) {
                const int r = static_cast<int>(random() % 100);
                // The 8 percent above the wall share become numbers. Eight values in a row cover
                // each remainder of 4 twice, so 1 to 4 are equally likely. With at most 59 percent
                // walls, the sum stays below 100.
                c = r < wallPercent       ? '#'
                    : r < wallPercent + 8 ? static_cast<char>('1' + r % 4)
                                          : '.';
            }
        }
        MorvaneBoardData rules;
        draw(rules, rows);
        const auto expected = plainCheck(rules);
        // A result with a value is a failure, so only results without one are counted.
        solved += expected ? 0 : 1;
        ASSERT_EQ(rules.compleateCheck(), expected) << "round " << round;
    }
    // The boards must also reach the end of the check now and then.
    EXPECT_GT(solved, 0);
}

// --- Descriptor ------------------------------------------------------------------------

struct ApplyCase {
    const char* name;
    MoveRequest move;
    bool accepted;
};

class MorvaneApplyTest : public ::testing::TestWithParam<ApplyCase> {};

// Goes through the registry and the descriptor as a caller would, where the coordinates come from
// outside and may lie off the board.
TEST_P(MorvaneApplyTest, ChecksTheCellBeforeTheMove) {
    const auto& c = GetParam();
    const GenreRules* genre = findGenreRules(12);
    // Compares addresses: the registry must hand out the very descriptor object, not an equal one.
    ASSERT_EQ(genre, &kMorvaneRules);
    auto rules = genre->makeRules();
    rules->loadProblem(board(3, 2, "2 0 0 0 0 1"));
    EXPECT_EQ(genre->applyMove(*rules, c.move), c.accepted);
    EXPECT_EQ(rules->operationStatus().size(), c.accepted ? 1u : 0u);
}

// Sets just the three fields these cases depend on and leaves the others at their defaults.
MoveRequest at(int status, int x, int y) {
    MoveRequest m;
    m.status = status;
    m.x = x;
    m.y = y;
    return m;
}

// (3, 0) would give position 0 * 3 + 3 = 3, an empty cell of the next row. Checking only the
// position would let it through, so x needs its own range check.
INSTANTIATE_TEST_SUITE_P(Cases, MorvaneApplyTest,
                         ::testing::Values(ApplyCase{"FirstRow", at(2, 2, 0), true},
                                           ApplyCase{"SecondRow", at(2, 1, 1), true},
                                           ApplyCase{"NumberedCell", at(2, 2, 1), false},
                                           ApplyCase{"LeftOfTheBoard", at(2, -1, 0), false},
                                           ApplyCase{"AboveTheBoard", at(2, 0, -1), false},
                                           ApplyCase{"BelowTheBoard", at(2, 0, 2), false},
                                           ApplyCase{"WrapsIntoTheNextRow", at(2, 3, 0), false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumisk
