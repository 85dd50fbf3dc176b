// The room-shading rules: parsing rooms, moves, the error records and the completion check.
#include "genres/stovid/stovid_board_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <tuple>
#include <unordered_set>

#include "genres/stovid/stovid_genre.h"

namespace lumisk {
namespace {

// Problems built from question strings go through loadProblem() to become rooms, updateStatus()
// shades or dots cells, and compleateCheck() answers with nothing when solved or with error
// records. The helpers turn rooms and records into plain tuples, so a table row can state its
// expected result as a literal. Record types 0 to 3 mean a wrong room count, two touching shaded
// cells, a line through too many rooms, and a cut-off area. A check case aimed at one rule keeps
// its room numbers and the other rules satisfied, since just the first broken rule is reported.
std::shared_ptr<Problem> board(int width, int height, std::optional<std::string> question) {
    // The 13 equals kStovidRules.puzzleId. A question of nullopt means a problem without question
    // text, which the tests keep apart from an empty string.
    return std::make_shared<Problem>(13, "c", 0, width, height, 1, "n", std::nullopt, std::nullopt,
                                     std::nullopt, std::move(question));
}

// The worked example: a 2 x 2 room needing one shaded cell at the top left, a 2 x 2 room
// without a number at the top right, the lower half a 4 x 2 room needing two.
constexpr const char* kExample = "0 0 2 2 1,2 0 2 2,0 2 4 2 2";

using Room = std::tuple<int, int, int, int, int>;  // x, y, width, height, number
using Cell = std::pair<int, int>;
using Error = std::tuple<int, int, int>;  // type, x, y

// Keeps the order of heyaArray(), so comparing the result also checks that rooms stay in question
// order. A room given without a number shows up as -1.
std::vector<Room> rooms(const StovidBoardData& rules) {
    std::vector<Room> out;
    for (const Heya& h : rules.heyaArray()) {
        out.emplace_back(h.x(), h.y(), h.width(), h.height(), h.number());
    }
    return out;
}

// The records of a result as (type, x, y), in the order returned; nothing when solved.
std::optional<std::vector<Error>> errors(const CompletionResult& result) {
    // A solved result is an empty optional, so this test has to come before *result is read.
    if (isSolved(result)) {
        return std::nullopt;
    }
    std::vector<Error> out;
    for (const CheckElement& e : *result) {
        const auto* error = e.recordAs<HeyaError>();
        // An ASSERT cannot be used here because it returns void from a function that returns a
        // value. The expectation therefore just records the failure, and the null test below keeps
        // the pointer from being dereferenced.
        EXPECT_NE(error, nullptr);
        if (error != nullptr) {
            out.emplace_back(error->type(), error->x(), error->y());
        }
    }
    return out;
}

// ---- Parsing ----

TEST(StovidParseTest, WorkedExample) {
    StovidBoardData rules;
    rules.loadProblem(board(4, 4, kExample));
    EXPECT_EQ(rooms(rules),
              (std::vector<Room>{{0, 0, 2, 2, 1}, {2, 0, 2, 2, -1}, {0, 2, 4, 2, 2}}));
    // This must stay a reference: the expectations below compare addresses of elements in the
    // array held by rules, and a copy would have different ones.
    const auto& heya = rules.heyaArray();
    EXPECT_EQ(rules.heyaX(0, 0), &heya[0]);
    EXPECT_EQ(rules.heyaX(1, 1), &heya[0]);
    EXPECT_EQ(rules.heyaX(3, 1), &heya[1]);
    EXPECT_EQ(rules.heyaX(0, 3), &heya[2]);
    EXPECT_EQ(rules.heyaX(3, 3), &heya[2]);
    // One status entry per cell, 4 * 4 = 16, replaces the 100 entries an object holds before
    // loading.
    EXPECT_EQ(rules.status().size(), 16u);
}

// The rooms field lists the rooms that survive parsing, in question order; entries that are
// rejected are simply missing from it.
struct ParseCase {
    const char* name;
    int width, height;
    const char* question;
    std::vector<Room> rooms;
};

// Found by argument-dependent lookup, so it must stay in the namespace of ParseCase. Without it
// GoogleTest would print the raw bytes of the struct on a failure.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class StovidParseCaseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(StovidParseCaseTest, ReadsTheRoomsThatFit) {
    const auto& c = GetParam();
    StovidBoardData rules;
    rules.loadProblem(board(c.width, c.height, c.question));
    EXPECT_EQ(rooms(rules), c.rooms);
    // Every cell maps to the last room covering it, or to none.
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            // The loop runs to the end without a break so that a later room replaces an earlier
            // match. In "0 0 3 2 2,1 0 1 2 1" the cell (1, 0) first matches the large room and
            // then ends at the narrow one, while (0, 0) stays with the large one.
            const Heya* expected = nullptr;
            for (const Heya& h : rules.heyaArray()) {
                // The far edges are exclusive, so a room of width or height 0 matches no cell.
                if (x >= h.x() && x < h.x() + h.width() && y >= h.y() && y < h.y() + h.height()) {
                    expected = &h;
                }
            }
            EXPECT_EQ(rules.heyaX(x, y), expected) << x << "," << y;
        }
    }
}

// A room is dropped when position plus size passes the edge: on width 3, 1 + 3 = 4 is out, while 3
// + 0 = 3 still fits. The sum must not overflow, which 2 + 2147483647 would do in an int. Fields
// split at single spaces, so "0  1 1 1" has an empty second field read as 0, and a trailing space
// makes an empty fifth field: number 0, not the -1 of an absent one. A bad entry does not stop the
// entries after it. The lambda supplies test names, which must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, StovidParseCaseTest,
    ::testing::Values(
        ParseCase{"exact_fit", 3, 2, "0 0 3 2 4", {{0, 0, 3, 2, 4}}},
        ParseCase{"off_the_right_edge", 3, 2, "1 0 3 1 1,0 1 1 1", {{0, 1, 1, 1, -1}}},
        ParseCase{"off_the_bottom_edge", 3, 2, "0 1 1 2,2 0 1 2 0", {{2, 0, 1, 2, 0}}},
        ParseCase{"fewer_than_four_fields", 3, 2, "0 0 2,1,,0 0 1 1 1", {{0, 0, 1, 1, 1}}},
        ParseCase{"empty_question", 3, 2, "", {}},
        ParseCase{"negative_fields",
                  3,
                  2,
                  "-1 0 1 1,0 -1 1 1,2 1 -1 1,2 1 1 -1,2 1 1 1 -3",
                  {{2, 1, 1, 1, -3}}},
        ParseCase{"signs_and_trailing_junk", 3, 2, "+1 0x 1z 2 +2", {{1, 0, 1, 2, 2}}},
        ParseCase{"empty_field_reads_zero", 3, 2, "0  1 1 1", {{0, 0, 1, 1, 1}}},
        ParseCase{"trailing_space_gives_number_zero", 3, 2, "0 0 1 1 ", {{0, 0, 1, 1, 0}}},
        ParseCase{"fields_after_the_fifth_ignored", 3, 2, "0 0 1 1 1 9 9", {{0, 0, 1, 1, 1}}},
        ParseCase{"huge_numbers_clamp",
                  3,
                  2,
                  "0 0 1 1 99999999999,99999999999 0 1 1",
                  {{0, 0, 1, 1, INT_MAX}}},
        ParseCase{"huge_size_does_not_wrap", 3, 2, "2 0 2147483647 1,0 0 1 99999999999", {}},
        ParseCase{"later_room_covers_overlap",
                  3,
                  2,
                  "0 0 3 2 2,1 0 1 2 1",
                  {{0, 0, 3, 2, 2}, {1, 0, 1, 2, 1}}},
        ParseCase{"cells_without_a_room", 3, 2, "1 1 2 1 1", {{1, 1, 2, 1, 1}}},
        ParseCase{"zero_sized_room_covers_nothing", 3, 2, "3 2 0 0 1", {{3, 2, 0, 0, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StovidParseTest, NoQuestionLeavesNoRooms) {
    StovidBoardData fresh;
    EXPECT_TRUE(fresh.heyaArray().empty());
    // Before any problem is loaded the board is 10 x 10 and undecided, hence 100 zeros.
    EXPECT_EQ(fresh.board(), std::vector<std::int64_t>(100, 0));
    // Rooms of an earlier problem do not survive a problem without a question: they would
    // name cells of a board that is no longer loaded.
    StovidBoardData rules;
    rules.loadProblem(board(4, 4, kExample));
    // Makes sure there were rooms to lose; otherwise the empty array after the second load would
    // prove nothing.
    ASSERT_EQ(rules.heyaArray().size(), 3u);
    rules.loadProblem(board(1, 1, std::nullopt));
    EXPECT_TRUE(rules.heyaArray().empty());
    EXPECT_EQ(rules.heyaX(0, 0), nullptr);
    // With no rooms there is no count to miss, and the one open cell forms a single area, so the
    // check passes.
    EXPECT_EQ(rules.compleateCheck(), std::nullopt);
}

// ---- Moves ----

TEST(StovidMoveTest, RecordsOnlyRealChanges) {
    StovidBoardData rules;
    rules.loadProblem(board(4, 4, kExample));
    // Setting a cell to the state it already has returns false and leaves no operation behind, so
    // a repeated move adds no step to undo.
    EXPECT_FALSE(rules.updateStatus(StovidBoardData::kUndecided, 1, 2, 1));
    EXPECT_TRUE(rules.operationStatus().empty());
    EXPECT_TRUE(rules.updateStatus(StovidBoardData::kBlock, 2, 2, 1));
    EXPECT_TRUE(rules.isBlockX(2, 1));
    EXPECT_FALSE(rules.updateStatus(StovidBoardData::kBlock, 3, 2, 1));
    EXPECT_TRUE(rules.updateStatus(StovidBoardData::kMaru, 4, 2, 1));
    EXPECT_TRUE(rules.isMaruX(2, 1));
    EXPECT_FALSE(rules.isBlockX(2, 1));
    EXPECT_TRUE(rules.updateStatus(StovidBoardData::kUndecided, 5, 2, 1));
    // Each entry holds cell index, old state, new state and time, joined by @. The cell (2, 1) on
    // width 4 has index 2 + 1 * 4 = 6. The refused move at time 3 has left no entry, so the times
    // run 2, 4, 5.
    EXPECT_EQ(rules.historyText(), "6,0,1,2@6,1,2,4@6,2,0,5");
    ASSERT_TRUE(rules.undoStatus());
    // Undo puts back the old state stored in the last entry, the dot, and not the undecided state
    // the cell began with.
    EXPECT_EQ(rules.answerStateX(2, 1), StovidBoardData::kMaru);

    StovidBoardData replayed;
    // Loading the saved history into a fresh object has to rebuild both the cells and the
    // operation list, here in the situation just after an undo.
    replayed.loadProblem(rules.problem(), rules.saveHistory(true));
    EXPECT_EQ(replayed.status(), rules.status());
    EXPECT_EQ(replayed.operationStatus(), rules.operationStatus());
}

// accepted stands for two things at once: the return value of applyMove and whether exactly one
// operation gets recorded.
struct DescriptorMoveCase {
    const char* name;
    int x, y, status;
    bool accepted;
};

void PrintTo(const DescriptorMoveCase& c, std::ostream* os) {
    *os << c.name;
}

class StovidDescriptorTest : public ::testing::TestWithParam<DescriptorMoveCase> {};

TEST_P(StovidDescriptorTest, RefusesPlacesOffTheBoard) {
    const auto& c = GetParam();
    // Goes through the genre descriptor instead of the class, because the bounds are tested on the
    // path a MoveRequest takes.
    auto rules = kStovidRules.makeRules();
    rules->loadProblem(board(4, 3, "0 0 4 3"));
    MoveRequest move;
    move.x = c.x;
    move.y = c.y;
    move.status = c.status;
    EXPECT_EQ(kStovidRules.applyMove(*rules, move), c.accepted);
    // A refused move must leave no operation, or undo and saved histories would contain a step
    // that changed nothing.
    EXPECT_EQ(rules->operationStatus().size(), c.accepted ? 1u : 0u);
}

// Each coordinate needs its own bounds test. On this 4 x 3 board, (4, 0) would give the index 4,
// which is the valid cell (0, 1), so a test of the index alone would shade the wrong cell. The
// sides differ in length, so mixing up width and height would refuse (3, 2) or accept (0, 3).
INSTANTIATE_TEST_SUITE_P(Cases, StovidDescriptorTest,
                         ::testing::Values(DescriptorMoveCase{"inside", 3, 2, 1, true},
                                           DescriptorMoveCase{"dot", 0, 0, 2, true},
                                           DescriptorMoveCase{"no_change", 0, 0, 0, false},
                                           DescriptorMoveCase{"past_the_right", 4, 0, 1, false},
                                           DescriptorMoveCase{"past_the_bottom", 0, 3, 1, false},
                                           DescriptorMoveCase{"negative_x", -1, 0, 1, false},
                                           DescriptorMoveCase{"negative_y", 0, -1, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StovidDescriptorTest, IdentifiesTheGenre) {
    EXPECT_EQ(kStovidRules.puzzleId, 13);
    auto rules = kStovidRules.makeRules();
    ASSERT_NE(dynamic_cast<StovidBoardData*>(rules.get()), nullptr);
    // The width before loading, in line with the 100 cells of a fresh board.
    EXPECT_EQ(rules->width(), 10);
}

// ---- Error records ----

TEST(HeyaErrorTest, ValueEqualityAndHash) {
    const HeyaError e(1, 3, 2);
    // The type fills the low four bits, y starts at bit 4 and x at bit 8: 768 + 32 + 1 = 801.
    EXPECT_EQ(e.hash(), (3u << 8) | (2u << 4) | 1u);
    EXPECT_TRUE(e.isEqual(HeyaError(1, 3, 2)));
    // Each of these differs from e in exactly one field, so leaving a field out of the comparison
    // would fail here.
    for (const HeyaError& other : {HeyaError(0, 3, 2), HeyaError(1, 2, 2), HeyaError(1, 3, 3)}) {
        EXPECT_FALSE(e.isEqual(other));
    }
    // A subclass with the same values still counts as equal, so the comparison must not demand the
    // exact same dynamic type.
    struct Derived : HeyaError {
        Derived() : HeyaError(1, 3, 2) {}
    };
    EXPECT_TRUE(e.isEqual(Derived()));
    // An unrelated record type has to compare unequal, without being read as a HeyaError.
    struct Other : ErrorRecord {
        bool isEqual(const ErrorRecord&) const override { return false; }
        std::size_t hash() const override { return 0; }
        std::vector<std::pair<std::string, int>> fields() const override { return {}; }
    };
    EXPECT_FALSE(e.isEqual(Other()));
    EXPECT_EQ(e.fields(),
              (std::vector<std::pair<std::string, int>>{{"type", 1}, {"x", 3}, {"y", 2}}));
    // A set of check elements finds a record made afresh.
    std::unordered_set<CheckElement, CheckElementHash> set;
    // The lookups below build new records at other addresses, so CheckElementHash and the element
    // equality must both go by the values of the record and not by its pointer.
    set.insert(CheckElement(std::shared_ptr<const ErrorRecord>(HeyaError::errorWithType(2, 5, 1))));
    EXPECT_EQ(set.count(std::shared_ptr<const ErrorRecord>(HeyaError::errorWithType(2, 5, 1))), 1u);
    EXPECT_EQ(set.count(std::shared_ptr<const ErrorRecord>(HeyaError::errorWithType(3, 5, 1))), 0u);
}

// ---- The check ----

struct CheckCase {
    const char* name;
    int width, height;
    const char* question;
    // A cell may appear once in this list and once in dots: a repeat within a list would be a move
    // without change, which the test treats as a failure.
    std::vector<Cell> shaded;
    std::vector<Cell> dots;
    // Nothing: solved. Type-3 areas are compared in any order.
    std::optional<std::vector<Error>> expected;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class StovidCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(StovidCheckTest, ReportsTheFirstRuleBroken) {
    const auto& c = GetParam();
    StovidBoardData rules;
    rules.loadProblem(board(c.width, c.height, c.question));
    for (auto [x, y] : c.shaded) {
        // Shading goes in first and dots second, so a cell named in both lists would end up as a
        // dot. The assertion stops a case whose setup did not take effect, before its result could
        // mislead.
        ASSERT_TRUE(rules.updateStatus(StovidBoardData::kBlock, 0, x, y));
    }
    for (auto [x, y] : c.dots) {
        ASSERT_TRUE(rules.updateStatus(StovidBoardData::kMaru, 0, x, y));
    }
    const CompletionResult result = rules.compleateCheck();
    if (result) {
        EXPECT_FALSE(result->empty()) << "a failure holds at least one record";
    }
    // Both sides are copied because they may be sorted below, and the test parameter is const.
    auto got = errors(result);
    auto expected = c.expected;
    // The order of conditions guards front() against a missing or empty list. Types 0 to 2 stay
    // unsorted, so for them the order of the records is part of what is tested. Both sides need
    // sorting because tuples order by x before y, while the tables list an area row by row.
    if (got && expected && !expected->empty() && std::get<0>(expected->front()) == 3) {
        std::sort(got->begin(), got->end());
        std::sort(expected->begin(), expected->end());
    }
    EXPECT_EQ(got, expected);
}

// Every cell a room of its own, on a row of four.
constexpr const char* kFourRooms = "0 0 1 1,1 0 1 1,2 0 1 1,3 0 1 1";
// A 4 x 2 board: three rooms in the top row, one across the bottom row.
constexpr const char* kTopThree = "0 0 1 1,1 0 1 1,2 0 2 1,0 1 4 1";

// Gives each cell a record of the same type and keeps the order of the list, which matters for
// lines because they are compared unsorted.
std::vector<Error> area(int type, std::vector<Cell> cells) {
    std::vector<Error> out;
    for (auto [x, y] : cells) {
        out.emplace_back(type, x, y);
    }
    return out;
}

// Rooms are counted in question order and the first mismatch gives one type-0 record at the room's
// top left corner. With (0, 0) shaded in the example, the first room has its 1, the second has no
// number and is skipped, and the third has 0 of 2, so the record is (0, 2). Shading (0, 0) and (1,
// 0) also makes a touching pair, but the count is reported first. Counting uses the room's
// rectangle and not the cell map: in "0 0 3 1 1,0 0 1 1" the shaded cell maps to the second room
// and still satisfies the first.
INSTANTIATE_TEST_SUITE_P(
    RoomNumbers, StovidCheckTest,
    ::testing::Values(
        CheckCase{"example_untouched_fails_first_room", 4, 4, kExample, {}, {}, {{{0, 0, 0}}}},
        CheckCase{"too_many_in_first_room_hides_adjacency",
                  4,
                  4,
                  kExample,
                  {{0, 0}, {1, 0}},
                  {},
                  {{{0, 0, 0}}}},
        CheckCase{"second_numbered_room_reported_at_its_corner",
                  4,
                  4,
                  kExample,
                  {{0, 0}},
                  {},
                  {{{0, 0, 2}}}},
        CheckCase{"example_solved", 4, 4, kExample, {{0, 0}, {1, 2}, {3, 3}}, {}, std::nullopt},
        CheckCase{"example_solved_with_dots",
                  4,
                  4,
                  kExample,
                  {{0, 0}, {1, 2}, {3, 3}},
                  {{1, 1}, {2, 3}, {3, 0}},
                  std::nullopt},
        CheckCase{"room_zero_allows_no_shading", 3, 1, "0 0 3 1 0", {{1, 0}}, {}, {{{0, 0, 0}}}},
        CheckCase{
            "room_without_number_is_not_counted", 3, 1, "0 0 3 1", {{0, 0}}, {}, std::nullopt},
        CheckCase{"negative_number_is_not_counted", 3, 1, "0 0 3 1 -2", {{0, 0}}, {}, std::nullopt},
        CheckCase{"covered_room_still_counts_its_rectangle",
                  3,
                  1,
                  "0 0 3 1 1,0 0 1 1",
                  {{0, 0}},
                  {},
                  std::nullopt},
        CheckCase{"one_by_one_shaded", 1, 1, "0 0 1 1 1", {{0, 0}}, {}, std::nullopt},
        CheckCase{"one_by_one_undecided", 1, 1, "0 0 1 1 1", {}, {}, {{{0, 0, 0}}}},
        CheckCase{"one_by_one_dot", 1, 1, "0 0 1 1 1", {}, {{0, 0}}, {{{0, 0, 0}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shaded cells are visited row by row, each looking right and then down, and the first touching
// pair gives two type-1 records. With (2, 0), (1, 1) and (2, 1) shaded, (2, 0) comes first; its
// right neighbour is free, so it pairs with (2, 1) below, although (1, 1) and (2, 1) touch as
// well. Going by columns would have met (1, 1) first.
INSTANTIATE_TEST_SUITE_P(
    AdjacentBlocks, StovidCheckTest,
    ::testing::Values(
        CheckCase{
            "side_by_side", 4, 4, "0 0 4 4 2", {{1, 1}, {2, 1}}, {}, {{{1, 1, 1}, {1, 2, 1}}}},
        CheckCase{"one_above_the_other",
                  4,
                  4,
                  "0 0 4 4 2",
                  {{1, 1}, {1, 2}},
                  {},
                  {{{1, 1, 1}, {1, 1, 2}}}},
        CheckCase{"first_in_reading_order_looks_down_when_right_is_free",
                  4,
                  4,
                  "0 0 4 4 3",
                  {{2, 0}, {1, 1}, {2, 1}},
                  {},
                  {{{1, 2, 0}, {1, 2, 1}}}},
        CheckCase{"right_before_down",
                  4,
                  4,
                  "0 0 4 4 3",
                  {{1, 1}, {2, 1}, {1, 2}},
                  {},
                  {{{1, 1, 1}, {1, 2, 1}}}},
        CheckCase{"diagonal_is_fine", 3, 3, "0 0 3 3 2", {{0, 0}, {1, 1}}, {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// An unshaded run fails when it meets three different rooms, and the report covers the whole run
// to the next shaded cell or the edge. Cells without a room count together as one more room: "1 0
// 1 1" on four cells gives two entries and passes, a second room makes three. Rooms are counted
// once each, so the sequence large, small, large is two. Rows are scanned before columns. In the
// last case column 0 lies in one room and passes, so column 1 is reported, ahead of column 2,
// which also fails.
INSTANTIATE_TEST_SUITE_P(
    Lines, StovidCheckTest,
    ::testing::Values(
        CheckCase{"row_across_three_rooms",
                  4,
                  2,
                  kTopThree,
                  {},
                  {},
                  area(2, {{0, 0}, {1, 0}, {2, 0}, {3, 0}})},
        CheckCase{"dots_count_as_unshaded",
                  4,
                  2,
                  kTopThree,
                  {},
                  {{1, 0}, {2, 0}},
                  area(2, {{0, 0}, {1, 0}, {2, 0}, {3, 0}})},
        CheckCase{"shading_the_third_cell_passes", 4, 2, kTopThree, {{2, 0}}, {}, std::nullopt},
        CheckCase{"line_starting_early_runs_to_the_edge",
                  4,
                  1,
                  kFourRooms,
                  {{0, 0}},
                  {},
                  area(2, {{1, 0}, {2, 0}, {3, 0}})},
        CheckCase{"scan_continues_after_a_passing_line",
                  6,
                  1,
                  "0 0 3 1,3 0 1 1,4 0 1 1,5 0 1 1",
                  {{2, 0}},
                  {},
                  area(2, {{3, 0}, {4, 0}, {5, 0}})},
        CheckCase{"last_two_columns_are_never_a_line_start",
                  5,
                  2,
                  "0 0 2 2,2 0 1 1,3 0 1 1,4 0 1 1,2 1 3 1",
                  {{2, 0}, {0, 1}},
                  {},
                  std::nullopt},
        CheckCase{"uncovered_cells_are_one_entry", 4, 1, "1 0 1 1", {}, {}, std::nullopt},
        CheckCase{"uncovered_cells_and_two_rooms",
                  4,
                  1,
                  "1 0 1 1,2 0 1 1",
                  {},
                  {},
                  area(2, {{0, 0}, {1, 0}, {2, 0}, {3, 0}})},
        CheckCase{"a_room_met_twice_counts_once", 3, 1, "0 0 3 1,1 0 1 1", {}, {}, std::nullopt},
        CheckCase{"column_across_three_rooms",
                  1,
                  4,
                  "0 0 1 1,0 1 1 1,0 2 1 2",
                  {},
                  {},
                  area(2, {{0, 0}, {0, 1}, {0, 2}, {0, 3}})},
        CheckCase{"rows_before_columns",
                  3,
                  3,
                  "0 0 1 1,1 0 1 1,2 0 1 1,0 1 1 1,1 1 1 1,2 1 1 1,0 2 1 1,1 2 1 1,2 2 1 1",
                  {},
                  {},
                  area(2, {{0, 0}, {1, 0}, {2, 0}})},
        CheckCase{"columns_left_to_right",
                  3,
                  3,
                  "0 0 1 3,1 0 2 1,1 1 2 1,1 2 2 1",
                  {},
                  {},
                  area(2, {{1, 0}, {1, 1}, {1, 2}})}),
    [](const auto& info) { return std::string(info.param.name); });

// Areas are numbered by their first cell in reading order, and the second one is reported whatever
// its size. Cutting off the top left corner makes that corner the first area, so the six remaining
// cells are reported; cutting off the bottom right reports the corner alone. In the row of five
// the areas are columns 0, 2 and 4, giving (2, 0). A fully shaded board has no area and passes.
INSTANTIATE_TEST_SUITE_P(
    Connectivity, StovidCheckTest,
    ::testing::Values(
        CheckCase{"top_left_corner_cut_off_reports_the_larger_area",
                  3,
                  3,
                  "0 0 3 3",
                  {{1, 0}, {0, 1}},
                  {},
                  area(3, {{2, 0}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}})},
        CheckCase{"bottom_right_corner_cut_off_reports_it_alone",
                  3,
                  3,
                  "0 0 3 3",
                  {{2, 1}, {1, 2}},
                  {},
                  area(3, {{2, 2}})},
        CheckCase{"dots_are_part_of_the_area",
                  3,
                  3,
                  "0 0 3 3",
                  {{2, 1}, {1, 2}},
                  {{2, 2}, {0, 0}},
                  area(3, {{2, 2}})},
        CheckCase{"three_areas_report_the_second",
                  5,
                  1,
                  "0 0 5 1",
                  {{1, 0}, {3, 0}},
                  {},
                  area(3, {{2, 0}})},
        CheckCase{"everything_shaded_is_connected", 1, 1, "0 0 1 1", {{0, 0}}, {}, std::nullopt},
        CheckCase{"no_rooms_at_all", 2, 2, "", {{0, 0}}, {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StovidAreaTest, FloodFromAShadedOrOffBoardCellIsEmpty) {
    StovidBoardData rules;
    rules.loadProblem(board(3, 3, "0 0 3 3"));
    rules.updateStatus(StovidBoardData::kBlock, 0, 1, 1);
    // Positions are x + y * width, so 4 is the shaded centre (1, 1), while -1 and 9 lie just
    // outside the valid range 0 to 8.
    EXPECT_TRUE(rules.checkRelationAreaByPosition(4).empty());
    EXPECT_TRUE(rules.checkRelationAreaByPosition(-1).empty());
    EXPECT_TRUE(rules.checkRelationAreaByPosition(9).empty());
    // The eight cells around the shaded centre form a closed ring, so a flood from the corner
    // reaches 9 - 1 = 8 cells.
    EXPECT_EQ(rules.checkRelationAreaByPosition(0).size(), 8u);
}

}  // namespace
}  // namespace lumisk
