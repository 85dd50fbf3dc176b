// The single-loop rules: edge indexing, parsing, moves, counts, the loop search, the
// completion check, history replay and the genre's move descriptor.
#include "genres/tressil/tressil_board_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <unordered_set>

#include "genres/tressil/tressil_genre.h"

namespace lumisk {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

constexpr int kH = TressilBoardData::kHorizontal;
constexpr int kV = TressilBoardData::kVertical;

// Each board in these tests has puzzle id 11; just the size and the question vary. A question of
// nullopt gives a board on which no cell carries a number.
std::shared_ptr<Problem> board(int width, int height, std::optional<std::string> question) {
    return std::make_shared<Problem>(11, "c", 0, width, height, 1, "n", std::nullopt, std::nullopt,
                                     std::nullopt, std::move(question));
}

// The edge positions of the loop around the cell rectangle from (x0, y0) to (x1, y1),
// both corners included.
std::vector<int> rectangleLoop(const TressilBoardData& rules, int x0, int y0, int x1, int y1) {
    std::vector<int> edges;
    // The bottom side of row y1 is the top side of row y1 + 1, hence y1 + 1 here and x1 + 1 below;
    // a rectangle touching the border still works because the grid has one more point than cells
    // in each direction. For cells (0, 0) to (1, 0) of a 2 x 1 board the result is 1, 7, 3, 9, 0,
    // 4, so callers must not expect ascending order.
    for (int x = x0; x <= x1; ++x) {
        edges.push_back(rules.getPosX(x, y0, kH));
        edges.push_back(rules.getPosX(x, y1 + 1, kH));
    }
    for (int y = y0; y <= y1; ++y) {
        edges.push_back(rules.getPosX(x0, y, kV));
        edges.push_back(rules.getPosX(x1 + 1, y, kV));
    }
    return edges;
}

// Draws through updateStatus, so each edge also enters the history, with time 0. An edge that
// already has the status is refused and fails the assertion, so lists drawn one after another must
// not share edges. The assertion leaves just this function; the calling test runs on.
void draw(TressilBoardData& rules, const std::vector<int>& edges,
          int status = TressilBoardData::kLine) {
    for (int e : edges) {
        ASSERT_TRUE(rules.updateStatus(status, 0, e)) << "edge " << e;
    }
}

// A check result as (type, position) pairs, sorted; {-1, -1} stands for "solved".
std::vector<std::pair<int, int>> errors(const CompletionResult& result) {
    // A solved result is nullopt, so it has to be handled before the loop dereferences the result.
    if (isSolved(result)) {
        return {{-1, -1}};
    }
    std::vector<std::pair<int, int>> out;
    for (const CheckElement& e : *result) {
        const auto* record = e.recordAs<TressilError>();
        // An ASSERT macro cannot be used in a function that returns a value, so the failure is
        // recorded here and the null record is then skipped by hand.
        EXPECT_NE(record, nullptr);
        if (record != nullptr) {
            out.emplace_back(record->type(), record->position());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

const std::vector<std::pair<int, int>> kSolved{{-1, -1}};

// A grid point (x, y) owns two neighbouring entries: its downward edge at 2 * (x + y * (width +
// 1)) and its rightward edge one higher. With width 2, the horizontal edge at (1, 1) is 2 * (1 + 1
// * 3) + 1 = 9 and the vertical edge at (2, 0) is 2 * 2 = 4.
TEST(TressilIndexTest, WorkedExampleOfATwoByOneBoard) {
    TressilBoardData rules;
    rules.loadProblem(board(2, 1, "33"));
    EXPECT_EQ(rules.status().size(), 12u);
    EXPECT_EQ(rules.getPosX(1, 1, kH), 9);
    EXPECT_EQ(rules.getPosX(2, 0, kV), 4);
    // A direction that is neither of the two constants is taken as horizontal, whether it is too
    // large or negative.
    EXPECT_EQ(rules.getPosX(1, 1, 5), rules.getPosX(1, 1, kH));
    EXPECT_EQ(rules.getPosX(1, 1, -1), rules.getPosX(1, 1, kH));
    std::vector<int> onBoard;
    // The probe starts one before the answer and ends one after it, so both out-of-range sides are
    // covered. Entries 5, 6, 8, 10 and 11 exist in the answer but would lead right from the last
    // grid column or down from the last grid row, so they are not edges.
    for (int p = -1; p <= 12; ++p) {
        if (rules.isEdgeOnBoard(p)) {
            onBoard.push_back(p);
        }
    }
    EXPECT_THAT(onBoard, ElementsAre(0, 1, 2, 3, 4, 7, 9));
    EXPECT_THAT(rectangleLoop(rules, 0, 0, 1, 0), UnorderedElementsAreArray({0, 1, 3, 4, 7, 9}));
}

// Before any problem is loaded the rules describe a 10 x 10 board, with 2 * 11 * 11 = 242 entries.
// A 0 x 0 board still has one grid point and so two entries, neither of which is an edge.
TEST(TressilIndexTest, AnswerSizeCountsTwoEntriesPerGridPoint) {
    TressilBoardData rules;
    EXPECT_EQ(rules.width(), 10);
    EXPECT_EQ(rules.height(), 10);
    EXPECT_EQ(rules.status().size(), 22u * 11u);
    rules.loadProblem(board(0, 0, ""));
    EXPECT_EQ(rules.status().size(), 2u);
    EXPECT_FALSE(rules.isEdgeOnBoard(0));
    EXPECT_FALSE(rules.isEdgeOnBoard(1));
}

// A 9 marks a cell without a number, while 0 is a real number that the check must test. Cell (1,
// 1) of this 3 x 2 board is character 1 + 1 * 3 = 4, the 0.
TEST(TressilParseTest, OneCharacterPerCell) {
    TressilBoardData rules;
    rules.loadProblem(board(3, 2, "392909"));
    EXPECT_EQ(rules.board(), (std::vector<std::int64_t>{3, 9, 2, 9, 0, 9}));
    EXPECT_TRUE(rules.isQuestionX(0, 0));
    EXPECT_FALSE(rules.isQuestionX(1, 0));
    EXPECT_TRUE(rules.isQuestionX(2, 0));
    EXPECT_TRUE(rules.isQuestionX(1, 1));
    EXPECT_EQ(rules.questionX(1, 1), 0);
}

TEST(TressilParseTest, OtherCharactersAreCellsWithoutNumbers) {
    TressilBoardData rules;
    rules.loadProblem(board(6, 1, "5./a\x01\xff"));
    // Each value is the character code minus that of '0', wrapped to 16 bits: '.' gives 46 - 48 =
    // -2, stored as 65534, and '/' gives 65535. The byte 0xff is read as 255, not as -1, giving
    // 207. Numbers end at 4, so even the digit 5 leaves its cell without one.
    EXPECT_EQ(rules.board(), (std::vector<std::int64_t>{5, 65534, 65535, 49, 65489, 207}));
    for (int x = 0; x < 6; ++x) {
        EXPECT_FALSE(rules.isQuestionX(x, 0)) << x;
    }
}

// Cells that the question does not reach hold 9. The same object is loaded three times, so each
// load must also replace the board of the one before.
TEST(TressilParseTest, MissingOrShortQuestionLeavesCellsWithoutNumbers) {
    TressilBoardData rules;
    rules.loadProblem(board(3, 2, std::nullopt));
    EXPECT_EQ(rules.board(), std::vector<std::int64_t>(6, 9));
    rules.loadProblem(board(3, 2, "12"));
    EXPECT_EQ(rules.board(), (std::vector<std::int64_t>{1, 2, 9, 9, 9, 9}));
    rules.loadProblem(board(2, 1, "0123"));  // extra characters are not read
    EXPECT_EQ(rules.board(), (std::vector<std::int64_t>{0, 1}));
}

TEST(TressilMoveTest, RefusesAMoveThatChangesNothing) {
    TressilBoardData rules;
    rules.loadProblem(board(2, 1, "33"));
    EXPECT_FALSE(rules.updateStatus(TressilBoardData::kEmpty, 1, 7));
    EXPECT_TRUE(rules.operationStatus().empty());
    EXPECT_TRUE(rules.updateStatus(TressilBoardData::kLine, 15, 7));
    EXPECT_FALSE(rules.updateStatus(TressilBoardData::kLine, 16, 7));
    EXPECT_TRUE(rules.updateStatus(TressilBoardData::kCross, 17, 7));
    // A history entry is position, old status, new status and time, with entries joined by @. The
    // refused moves at times 1 and 16 leave no entry, so one undo takes back the cross and
    // restores the line from the old status 2.
    EXPECT_EQ(rules.historyText(), "7,0,2,15@7,2,1,17");
    EXPECT_TRUE(rules.undoStatus());
    EXPECT_EQ(rules.edgeStatusPos(7), TressilBoardData::kLine);
}

// The positions refer to a 2 x 1 board, whose answer has entries 0 to 11. The name becomes part of
// the test name, so it must be unique and made of letters, digits and underscores.
struct DescriptorCase {
    int pos;
    bool accepted;
    const char* name;
};

class TressilDescriptorTest : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(TressilDescriptorTest, ApplyMoveAcceptsOnlyEdgesOfTheBoard) {
    const auto& c = GetParam();
    auto rules = kTressilRules.makeRules();
    // The board has to be loaded before the move, since which positions are edges depends on its
    // size.
    rules->loadProblem(board(2, 1, "33"));
    MoveRequest move;
    move.status = TressilBoardData::kLine;
    move.time = 4;
    move.pos = c.pos;
    EXPECT_EQ(kTressilRules.applyMove(*rules, move), c.accepted);
    EXPECT_EQ(rules->operationStatus().size(), c.accepted ? 1u : 0u);
    // The whole answer is compared, not just the requested position, so a refused move that wrote
    // to some other entry would also fail.
    for (int p = 0; p < static_cast<int>(rules->status().size()); ++p) {
        const bool drawn = c.accepted && p == c.pos;
        EXPECT_EQ(rules->answerPos(p).integerValue(), drawn ? 2 : 0) << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TressilDescriptorTest,
                         ::testing::Values(DescriptorCase{0, true, "first_vertical"},
                                           DescriptorCase{9, true, "last_horizontal"},
                                           DescriptorCase{5, false,
                                                          "horizontal_of_last_grid_column"},
                                           DescriptorCase{6, false, "vertical_of_last_grid_row"},
                                           DescriptorCase{11, false, "last_entry"},
                                           DescriptorCase{12, false, "past_the_answer"},
                                           DescriptorCase{-1, false, "negative"},
                                           DescriptorCase{2147483647, false, "huge"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TressilDescriptorTest, DescribesPuzzleEleven) {
    EXPECT_EQ(kTressilRules.puzzleId, 11);
    EXPECT_EQ(kTressilRules.name, "Tressil");
    auto rules = kTressilRules.makeRules();
    EXPECT_NE(dynamic_cast<TressilBoardData*>(rules.get()), nullptr);
}

TEST(TressilCountTest, CountsSidesAndPointsInsideTheBoard) {
    TressilBoardData rules;
    rules.loadProblem(board(2, 2, "9999"));
    draw(rules, rectangleLoop(rules, 1, 1, 1, 1));  // around the bottom-right cell
    EXPECT_EQ(rules.countSurroundsLineX(1, 1), 4u);
    // The left side of cell (1, 1) is the right side of cell (0, 1), so one line counts for both
    // cells. In the same way its top side is the bottom side of cell (1, 0).
    EXPECT_EQ(rules.countSurroundsLineX(0, 1), 1u);
    EXPECT_EQ(rules.countSurroundsLineX(1, 0), 1u);
    EXPECT_EQ(rules.countSurroundsLineX(0, 0), 0u);
    EXPECT_EQ(rules.countPointLineX(2, 2), 2u);  // the corner of the board
    EXPECT_EQ(rules.countPointLineX(1, 1), 2u);
    EXPECT_EQ(rules.countPointLineX(1, 2), 2u);
    EXPECT_EQ(rules.countPointLineX(0, 0), 0u);
    // These two edges reach point (1, 1) from above and from the left, completing its four lines.
    // They are also the right and bottom sides of cell (0, 0), which is why that cell counts 2
    // below.
    draw(rules, {rules.getPosX(1, 0, kV), rules.getPosX(0, 1, kH)});
    EXPECT_EQ(rules.countPointLineX(1, 1), 4u);
    // Crosses do not count.
    draw(rules, {rules.getPosX(0, 0, kV)}, TressilBoardData::kCross);
    EXPECT_EQ(rules.countSurroundsLineX(0, 0), 2u);
}

TEST(TressilCountTest, EntriesOutsideTheBoardAreNotCountedAtTheBorder) {
    TressilBoardData rules;
    rules.loadProblem(board(2, 1, "99"));
    // Entries 5 (right of the top-right point) and 6 (below the bottom-left point).
    rules.statusUpdate(CellStatus::integer(2), 5);
    // statusUpdate writes the entries directly, bypassing the move path. Entry 5 belongs to point
    // (2, 0) and entry 6 to point (0, 1), so a count that looked at a point's own two entries
    // without a border test would return 1 for each.
    rules.statusUpdate(CellStatus::integer(2), 6);
    EXPECT_EQ(rules.countPointLineX(2, 0), 0u);
    EXPECT_EQ(rules.countPointLineX(0, 1), 0u);
}

// Position 4 is not in the set and is ignored. Position 3 is pushed by the first call and left
// alone by the second, so an edge reachable from both of its ends is stacked once.
TEST(TressilLoopTest, LoopStepPushesOnlySetMembersNotYetStacked) {
    TressilLineSet lines(12);
    lines.insert(3);
    std::vector<int> stack;
    TressilBoardData::loopCheck(lines, stack, 4);
    EXPECT_TRUE(stack.empty());
    TressilBoardData::loopCheck(lines, stack, 3);
    TressilBoardData::loopCheck(lines, stack, 3);
    EXPECT_THAT(stack, ElementsAre(3));
}

TEST(TressilLoopTest, RemoveLoopTakesTheWholeConnectedChainAndNothingElse) {
    TressilBoardData rules;
    rules.loadProblem(board(4, 4, std::nullopt));
    // A branching chain through (1, 1) and a separate loop in the bottom-right corner.
    std::vector<int> chain = rectangleLoop(rules, 0, 0, 1, 1);
    chain.push_back(rules.getPosX(1, 0, kV));
    chain.push_back(rules.getPosX(0, 1, kH));
    const std::vector<int> other = rectangleLoop(rules, 3, 3, 3, 3);
    TressilLineSet lines(static_cast<int>(rules.status().size()));
    for (int e : chain) {
        lines.insert(e);
    }
    for (int e : other) {
        lines.insert(e);
    }
    // The start edge runs from (1, 1) to (2, 1) and is not in the set itself. The removal spreads
    // from it to the lines at its two ends and on through the branches until the whole chain is
    // gone, while the other loop shares no grid point with it and stays.
    rules.removeLoop(lines, rules.getPosX(1, 1, kH));
    EXPECT_THAT(lines.members(), UnorderedElementsAreArray(other));
    rules.removeLoop(lines, other.back());
    EXPECT_TRUE(lines.empty());
}

// A check case: a board, the lines drawn on it (as edge lists), the expected errors.
struct CheckCase {
    const char* name;
    int width, height;
    std::optional<std::string> question;
    // Lines and expected errors are functions of the loaded board because edge positions depend on
    // its width. Plain function pointers suffice as long as the lambdas below capture nothing.
    std::vector<std::vector<int>> (*lines)(const TressilBoardData&);
    std::vector<std::pair<int, int>> (*expected)(const TressilBoardData&);
};

// GoogleTest finds this function by its name and argument type, and prints the case name in place
// of the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class TressilCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(TressilCheckTest, ReportsWhatTheRulesSay) {
    const auto& c = GetParam();
    TressilBoardData rules;
    rules.loadProblem(board(c.width, c.height, c.question));
    for (const auto& group : c.lines(rules)) {
        draw(rules, group);
    }
    EXPECT_EQ(errors(rules.compleateCheck()), c.expected(rules));
}

using Lines = std::vector<std::vector<int>>;
using Errors = std::vector<std::pair<int, int>>;
constexpr int kNumber = TressilError::kNumberError;
constexpr int kPoint = TressilError::kPointError;
constexpr int kLoop = TressilError::kLoopError;

// Sorted because errors() returns its pairs sorted and the two lists are compared element by
// element.
Errors loopErrors(const std::vector<int>& edges) {
    Errors out;
    for (int e : edges) {
        out.emplace_back(kLoop, e);
    }
    std::sort(out.begin(), out.end());
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TressilCheckTest,
    ::testing::Values(
        CheckCase{"loop_around_both_cells", 2, 1, "33",
                  [](const TressilBoardData&) {
                      return Lines{{0, 1, 3, 4, 7, 9}};
                  },
                  [](const TressilBoardData&) { return kSolved; }},
        CheckCase{"middle_edge_too_gives_number_error_at_first_cell", 2, 1, "33",
                  [](const TressilBoardData&) {
                      // Edge 2 is the side shared by the two cells, so both have 4 sides where 3
                      // are wanted. Just the first cell is reported, and the three lines meeting
                      // at point (1, 0) are never reached.
                      return Lines{{0, 1, 3, 4, 7, 9, 2}};
                  },
                  [](const TressilBoardData&) {
                      return Errors{{kNumber, 0}};
                  }},
        CheckCase{"first_failing_cell_in_reading_order", 3, 2, "993209",
                  [](const TressilBoardData& r) { return Lines{rectangleLoop(r, 0, 0, 2, 1)}; },
                  // (2, 0) has 2 sides (3 wanted) and comes before (1, 1), 1 side (0 wanted).
                  [](const TressilBoardData&) {
                      return Errors{{kNumber, 2}};
                  }},
        CheckCase{"number_test_runs_before_the_point_test", 2, 2, "9992",
                  [](const TressilBoardData& r) { return Lines{{r.getPosX(0, 0, kH)}}; },
                  [](const TressilBoardData&) {
                      // The loose edge would also fail the point test at (0, 0), but cell 3 wants
                      // 2 sides and has none, and a number error ends the check.
                      return Errors{{kNumber, 3}};
                  }},
        CheckCase{"zero_without_lines_passes_and_nine_is_never_tested", 3, 3, "099999999",
                  [](const TressilBoardData& r) { return Lines{rectangleLoop(r, 1, 1, 2, 2)}; },
                  [](const TressilBoardData&) { return kSolved; }},
        CheckCase{"single_edge_fails_at_its_first_grid_point", 3, 3, std::nullopt,
                  [](const TressilBoardData& r) { return Lines{{r.getPosX(1, 2, kV)}}; },
                  // the edge from (1, 2) down to (1, 3): point position 1 + 2 x 4
                  [](const TressilBoardData&) {
                      return Errors{{kPoint, 9}};
                  }},
        CheckCase{"branch_fails_at_the_point_with_three_lines", 2, 2, std::nullopt,
                  [](const TressilBoardData& r) {
                      return Lines{rectangleLoop(r, 0, 0, 1, 1), {r.getPosX(1, 0, kV)}};
                  },
                  [](const TressilBoardData&) {
                      // The added edge makes three lines at (1, 0), position 1, and ends loose at
                      // (1, 1), position 1 + 1 * 3 = 4. Points are tested in reading order, so the
                      // branch is reported and the loose end is not.
                      return Errors{{kPoint, 1}};
                  }},
        CheckCase{"crossing_fails_at_the_point_with_four_lines", 2, 2, std::nullopt,
                  [](const TressilBoardData& r) {
                      return Lines{rectangleLoop(r, 0, 0, 0, 0), rectangleLoop(r, 1, 1, 1, 1)};
                  },
                  [](const TressilBoardData&) {
                      // The two loops touch at (1, 1) alone, position 1 + 1 * 3 = 4. Each cell is
                      // closed by itself, yet four lines at one point are an error.
                      return Errors{{kPoint, 4}};
                  }},
        CheckCase{
            "two_loops_report_every_edge_of_the_later_one", 4, 4, "3999999999999993",
            [](const TressilBoardData& r) {
                // The numbers in the two corner cells are satisfied with 3 sides each and every
                // point has 0 or 2 lines, so the check gets as far as the loop search.
                return Lines{rectangleLoop(r, 0, 0, 1, 0), rectangleLoop(r, 3, 2, 3, 3)};
            },
            [](const TressilBoardData& r) { return loopErrors(rectangleLoop(r, 3, 2, 3, 3)); }},
        CheckCase{"three_loops_report_both_later_ones", 5, 1, std::nullopt,
                  [](const TressilBoardData& r) {
                      // The rightmost loop is drawn first, yet the loop round cell (0, 0) is the
                      // one left unreported: it holds edge 0, the lowest line position. Position
                      // decides, not the order of drawing.
                      return Lines{rectangleLoop(r, 4, 0, 4, 0), rectangleLoop(r, 0, 0, 0, 0),
                                   rectangleLoop(r, 2, 0, 2, 0)};
                  },
                  [](const TressilBoardData& r) {
                      auto edges = rectangleLoop(r, 2, 0, 2, 0);
                      const auto last = rectangleLoop(r, 4, 0, 4, 0);
                      edges.insert(edges.end(), last.begin(), last.end());
                      return loopErrors(edges);
                  }},
        CheckCase{"loop_around_the_bottom_right_cell_alone", 3, 3, "999999994",
                  [](const TressilBoardData& r) { return Lines{rectangleLoop(r, 2, 2, 2, 2)}; },
                  [](const TressilBoardData&) { return kSolved; }},
        CheckCase{"winding_loop", 3, 3, "333111212",
                  // Around the whole board except a notch at the top middle cell.
                  [](const TressilBoardData& r) {
                      return Lines{{r.getPosX(0, 0, kH), r.getPosX(1, 0, kV), r.getPosX(1, 1, kH),
                                    r.getPosX(2, 0, kV), r.getPosX(2, 0, kH), r.getPosX(3, 0, kV),
                                    r.getPosX(3, 1, kV), r.getPosX(3, 2, kV), r.getPosX(0, 3, kH),
                                    r.getPosX(1, 3, kH), r.getPosX(2, 3, kH), r.getPosX(0, 0, kV),
                                    r.getPosX(0, 1, kV), r.getPosX(0, 2, kV)}};
                  },
                  [](const TressilBoardData&) { return kSolved; }},
        CheckCase{"no_lines_with_only_zeros", 2, 2, "0000",
                  [](const TressilBoardData&) { return Lines{}; },
                  [](const TressilBoardData&) { return kSolved; }},
        CheckCase{"no_lines_without_numbers", 3, 2, std::nullopt,
                  [](const TressilBoardData&) { return Lines{}; },
                  [](const TressilBoardData&) { return kSolved; }},
        CheckCase{"no_lines_with_a_number_fails_there", 2, 2, "9919",
                  [](const TressilBoardData&) { return Lines{}; },
                  [](const TressilBoardData&) {
                      // An empty answer still goes through the number test. Cell 2 wants 1 side
                      // and has 0, so having no lines is solved just when no cell asks for more
                      // than 0.
                      return Errors{{kNumber, 2}};
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// The check as the rules state it, written with the public queries one cell and one grid
// point at a time: the fast check must give the same verdict on any answer.
Errors referenceCheck(TressilBoardData& r) {
    // The three tests run in a fixed order, numbers, points, loops, and the first failure ends the
    // check. Another order could report a different error for the same answer.
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            if (r.isQuestionX(x, y) &&
                r.questionX(x, y) != static_cast<std::int64_t>(r.countSurroundsLineX(x, y))) {
                return {{kNumber, x + y * r.width()}};
            }
        }
    }
    for (int y = 0; y <= r.height(); ++y) {
        for (int x = 0; x <= r.width(); ++x) {
            const unsigned n = r.countPointLineX(x, y);
            // A point may have 0 lines, off the loop, or 2, on it. Once all points pass, the lines
            // form closed loops that do not touch, which is what lets the last step treat
            // everything left after one removal as further loops.
            if (n == 1 || n > 2) {
                return {{kPoint, x + y * (r.width() + 1)}};
            }
        }
    }
    TressilLineSet lines(static_cast<int>(r.status().size()));
    for (int i = 0; i < static_cast<int>(r.status().size()); ++i) {
        if (r.edgeStatusPos(i) == TressilBoardData::kLine) {
            lines.insert(i);
        }
    }
    // front() below needs at least one member, so an answer without lines is accepted first.
    if (lines.empty()) {
        return kSolved;
    }
    // The edges went in by ascending position, and the loop taken away is that of the first
    // member. Anything left belongs to another loop and is reported edge by edge.
    r.removeLoop(lines, lines.members().front());
    return lines.empty() ? kSolved : loopErrors(lines.members());
}

TEST(TressilCheckAgreementTest, FastCheckAgreesWithTheRulesOnRandomAnswers) {
    // The fixed seed gives the same 600 boards in each run, so a failing round can be reproduced.
    std::mt19937 random(12345);
    // n must be at least 1, since the remainder by 0 is undefined. The callers below keep to this:
    // w - x0 and h - y0 are at least 1 because x0 < w and y0 < h.
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 600; ++round) {
        const int w = 1 + below(5);
        const int h = 1 + below(5);
        // Lines first: loops around random rectangles (disjoint, touching or overlapping)
        // and now and then one stray edge status.
        TressilBoardData rules;
        rules.loadProblem(board(w, h, std::nullopt));
        std::vector<std::pair<int, int>> edges;  // position, status
        for (int k = below(4); k > 0; --k) {
            const int x0 = below(w);
            const int y0 = below(h);
            // The far corner stays on the board: with w = 5 and x0 = 3, below(2) adds 0 or 1,
            // giving 3 or 4.
            const int x1 = x0 + below(w - x0);
            const int y1 = y0 + below(h - y0);
            for (int e : rectangleLoop(rules, x0, y0, x1, y1)) {
                edges.emplace_back(e, TressilBoardData::kLine);
            }
        }
        if (below(3) == 0) {
            int e = below(static_cast<int>(rules.status().size()));
            // Steps forward, wrapping at the end, to the next real edge. On a 2 x 1 board 10 moves
            // to 11 and then to 0. It ends because a board of at least one cell has edges.
            while (!rules.isEdgeOnBoard(e)) {
                e = (e + 1) % static_cast<int>(rules.status().size());
            }
            // Being last, this status overrides a line already listed for the same edge: 0 opens a
            // gap, 1 puts a cross in its place and 2 adds or keeps a line.
            edges.emplace_back(e, below(3));
        }
        for (auto [e, s] : edges) {
            // Overlapping rectangles list an edge more than once. Setting the status directly
            // accepts the repeat, where draw() would fail on a move that changes nothing.
            rules.statusUpdate(CellStatus::integer(s), e);
        }
        // Numbers mostly agree with the lines, so that the later tests are reached.
        std::string question;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int roll = below(40);
                const int count = static_cast<int>(rules.countSurroundsLineX(x, y));
                // Of 40 rolls, 12 give the true count, one a wrong number and 27 no number. The
                // wrong number wraps within 0 to 4, so a count of 4 becomes 0 and the cell still
                // has a number to test.
                question += roll < 12    ? static_cast<char>('0' + count)
                            : roll == 12 ? static_cast<char>('0' + (count + 1) % 5)
                                         : '9';
            }
        }
        // The numbers depend on the lines, so the lines were first set on a board without numbers.
        // The board is now loaded again with its question and the same statuses are set in the
        // same order.
        rules.loadProblem(board(w, h, question));
        for (auto [e, s] : edges) {
            rules.statusUpdate(CellStatus::integer(s), e);
        }
        ASSERT_EQ(errors(rules.compleateCheck()), referenceCheck(rules))
            << w << " x " << h << " " << question << " " << round;
    }
}

TEST(TressilCheckNotesTest, CrossesDoNotCount) {
    TressilBoardData rules;
    rules.loadProblem(board(2, 1, "33"));
    draw(rules, {0, 1, 3, 4, 7, 9});
    // Edge 2 lies between the two cells. Counted as a line, it would give each of them 4 sides
    // where 3 are wanted.
    draw(rules, {2}, TressilBoardData::kCross);
    EXPECT_EQ(errors(rules.compleateCheck()), kSolved);
    EXPECT_EQ(rules.compleateCheck(), std::nullopt);
}

TEST(TressilErrorTest, ValueEqualityAndHash) {
    const auto a = TressilError::errorWithPosition(2, 7);
    const auto b = TressilError::errorWithPosition(2, 7);
    const auto c = TressilError::errorWithPosition(1, 7);
    EXPECT_TRUE(a->isEqual(*b));
    EXPECT_EQ(a->hash(), b->hash());
    EXPECT_FALSE(a->isEqual(*c));
    // The hash holds the type above the low 16 bits and the position in them: 2 * 65536 + 7 =
    // 131079. Positions up to 65535 therefore leave the type bits untouched.
    EXPECT_EQ(a->hash(), 7u | (2u << 16));
    EXPECT_EQ(TressilError(0, 65535).hash(), 65535u);
    EXPECT_THAT(a->fields(), ElementsAre(std::pair<std::string, int>{"type", 2},
                                         std::pair<std::string, int>{"position", 7}));
    // As elements of a completion result, kept in a set by the board view.
    std::unordered_set<CheckElement, CheckElementHash> shown{
        CheckElement(std::shared_ptr<const ErrorRecord>(a))};
    // b is a separate object from the stored a, so finding it depends on hash and equality both
    // using the record's values rather than its address.
    EXPECT_EQ(shown.count(CheckElement(std::shared_ptr<const ErrorRecord>(b))), 1u);
    EXPECT_EQ(shown.count(CheckElement(std::shared_ptr<const ErrorRecord>(c))), 0u);
    // An element holding the plain integer 7 does not match a record whose position is 7.
    EXPECT_EQ(shown.count(CheckElement(7)), 0u);
}

TEST(TressilErrorTest, NotEqualToAnotherKindOfRecordWithTheSameFields) {
    class OtherRecord : public ErrorRecord {
    public:
        bool isEqual(const ErrorRecord&) const override { return false; }
        std::size_t hash() const override { return 0; }
        std::vector<std::pair<std::string, int>> fields() const override {
            return {{"type", 2}, {"position", 7}};
        }
    };
    // The fields agree with those of OtherRecord, so the comparison has to look at the kind of
    // record as well as at its values.
    EXPECT_FALSE(TressilError(2, 7).isEqual(OtherRecord()));
}

TEST(TressilHistoryTest, SavedHistoryReplays) {
    TressilBoardData rules;
    rules.loadProblem(board(2, 1, "33"));
    draw(rules, {0, 1, 3, 4, 7, 9});
    draw(rules, {2}, TressilBoardData::kCross);
    const auto saved = rules.saveHistory(true);
    TressilBoardData other;
    // A fresh object gets the same problem and the saved history, so the answer and the list of
    // moves compared below come from the replay alone.
    other.loadProblem(rules.problem(), saved);
    EXPECT_EQ(other.status(), rules.status());
    EXPECT_EQ(other.operationStatus(), rules.operationStatus());
    EXPECT_EQ(other.compleateCheck(), std::nullopt);
}

TEST(TressilHistoryTest, LinesOutsideTheBoardAreSkipped) {
    TressilBoardData rules;
    // 5, 6, 8, 10 and 11 lie outside the 2 x 1 board, 12 and -1 outside the answer.
    const std::string text =
        "0,0,2,1@5,0,2,2@6,0,2,3@8,0,2,4@10,0,2,5@11,0,2,6@12,0,2,7@-1,0,2,8@9,0,1,9";
    // The moves are read from the text in the second array element. The entry for edge 9 comes
    // after seven skipped ones, so a bad entry must be passed over without ending the replay.
    rules.loadProblem(board(2, 1, "99"), Value::Array{Value(Value::Array{}), Value(text)});
    ASSERT_EQ(rules.operationStatus().size(), 2u);
    EXPECT_EQ(rules.historyText(), "0,0,2,1@9,0,1,9");
    // These five have entries in the answer that a replay could have written to; 12 and -1 have
    // none to inspect.
    for (int p : {5, 6, 8, 10, 11}) {
        EXPECT_EQ(rules.edgeStatusPos(p), 0) << p;
    }
}

TEST(TressilHistoryTest, ClearEmptiesEveryEdge) {
    TressilBoardData rules;
    rules.loadProblem(board(2, 1, "33"));
    draw(rules, {0, 1, 3});
    EXPECT_TRUE(rules.clearStatus());
    EXPECT_TRUE(rules.operationStatus().empty());
    // A default CellStatus equals that of an empty edge, and the answer keeps its 12 entries. The
    // history is emptied too, so the clearing cannot be undone.
    EXPECT_EQ(rules.status(), std::vector<CellStatus>(12));
    EXPECT_FALSE(rules.undoStatus());
}

}  // namespace
}  // namespace lumisk
