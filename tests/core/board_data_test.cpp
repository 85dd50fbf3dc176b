// The base board state: moves, undo, restart, the history text, saving and loading, and
// the bookkeeping of a solve.
#include "core/board_data.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/application_badge.h"

namespace lumisk {
namespace {

// Every problem has collection "easy" and puzzle id 3, which come back in the header that
// saveHistory writes. The saveTimerCount is the clock that loadProblem returns when it is given a
// saved history.
std::shared_ptr<Problem> problem(int width, int height, int saveTimerCount = 0) {
    auto p = std::make_shared<Problem>(0, "easy", 3, width, height, 1, "p", std::nullopt,
                                       std::nullopt, std::nullopt, std::nullopt);
    p->setSaveTimerCount(saveTimerCount);
    return p;
}

CellStatus v(int i) {
    return CellStatus::integer(i);
}

TEST(BoardDataTest, FreshObjectHoldsTheDefaultProblem) {
    BoardData b;
    EXPECT_EQ(b.width(), 10);
    EXPECT_EQ(b.height(), 10);
    EXPECT_EQ(b.problem()->level(), 1);
    EXPECT_EQ(b.problem()->collection(), std::nullopt);
    ASSERT_EQ(b.status().size(), 100u);
    for (const auto& s : b.status()) {
        EXPECT_EQ(s, v(0));
    }
    EXPECT_FALSE(b.hasBoard());
    // The check gives a list here even though the board is not solved, so having a result is not
    // enough: isSolved has to judge it, and the single element 0 counts as unsolved.
    const auto result = b.compleateCheck();
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, std::vector<CheckElement>{0});
    EXPECT_FALSE(isSolved(result));
}

TEST(BoardDataTest, WithoutCountersTheIncrementalCheckRunsTheFullCheck) {
    BoardData b;
    EXPECT_FALSE(b.checkSolved());
    EXPECT_EQ(b.checkBrokenCount(), 1);
}

// A board whose counters log what they are told: the positions written with the values
// before and after, and the rebuilds.
class LoggingTracker : public CheckTracker {
public:
    // The log belongs to the board and is only referenced here, so entries stay readable after a
    // load has dropped the tracker that wrote them.
    explicit LoggingTracker(std::vector<std::string>& log) : log_(log) {}
    void reset(const BoardData& board) override {
        log_.push_back("reset " + std::to_string(board.status().size()));
    }
    // The new value is read from the board, so the board must store it before making this call;
    // the old one is already overwritten by then and has to be passed in.
    void changed(const BoardData& board, int position, const CellStatus& before) override {
        log_.push_back(std::to_string(position) + ":" + before.text() + "->" +
                       board.answerPos(position).text());
    }
    // 7 and true differ from the 1 and false a plain fresh BoardData gives, so a test can tell
    // that the answers came from the tracker and not from the full check.
    int brokenCount() const override { return 7; }
    bool solved(BoardData&) override { return true; }

private:
    std::vector<std::string>& log_;
};

class LoggedBoard : public BoardData {
public:
    std::vector<std::string> log;

protected:
    // Logging "made" before the tracker exists shows when the board asks for one, and that it asks
    // again only after a load.
    std::unique_ptr<CheckTracker> makeCheckTracker() override {
        log.push_back("made");
        return std::make_unique<LoggingTracker>(log);
    }
};

// The log is compared as a whole, so an extra, missing or reordered notification fails the test as
// well as a wrong value.
TEST(BoardDataTest, CountersSeeEveryChangeOnceInUse) {
    LoggedBoard b;
    b.updateStatus(v(1), 0, 3);  // before the first check: nobody listens
    EXPECT_TRUE(b.log.empty());
    // The first check makes the tracker and resets it on all 100 cells. The earlier write of 1 is
    // therefore part of the starting state and never shows up as a change 0->1.
    EXPECT_TRUE(b.checkSolved());
    EXPECT_EQ(b.checkBrokenCount(), 7);
    b.updateStatus(v(2), 0, 3);
    b.undoStatus();
    b.redoStatus();
    const Value::Array saved = b.saveHistory(true);
    // A restart reaches the tracker as one reset, not as a change per cell; it is the last "reset
    // 100" below. Saving just before it logs nothing.
    b.clearStatus();
    EXPECT_EQ(b.log, (std::vector<std::string>{"made", "reset 100", "3:1->2", "3:2->1", "3:1->2",
                                               "reset 100"}));
    // Loading drops the counters; the next check builds new ones, which see the replay.
    b.log.clear();
    b.loadProblem(nullptr);
    b.updateStatus(v(4), 0, 5);
    EXPECT_TRUE(b.log.empty());
    // This second load wipes the 4 written at position 5, so the replay below starts from an empty
    // board. No check has run since the first load, so there is still no tracker to tell.
    b.loadProblem(nullptr);
    EXPECT_TRUE(b.checkSolved());
    // The replay goes through the same notifications as live moves: the saved lines for position 3
    // arrive as 0->1 and then 1->2.
    b.loadHistory(saved);
    EXPECT_EQ(b.log, (std::vector<std::string>{"made", "reset 100", "3:0->1", "3:1->2"}));
}

// Position 3 is written twice, 0->1 and 1->2, with position 9 written last. Each undo must restore
// the old value of its own line, not simply empty the cell.
TEST(BoardDataTest, UndoTakesBackMovesInOrder) {
    BoardData b;
    EXPECT_FALSE(b.undoStatus());
    EXPECT_TRUE(b.updateStatus(v(1), 5, 3));
    EXPECT_TRUE(b.updateStatus(v(2), 6, 3));
    EXPECT_TRUE(b.updateStatus(v(1), 7, 9));
    EXPECT_TRUE(b.undoStatus());
    EXPECT_EQ(b.answerPos(9), v(0));
    EXPECT_EQ(b.answerPos(3), v(2));
    EXPECT_TRUE(b.undoStatus());
    EXPECT_EQ(b.answerPos(3), v(1));  // the first move's value
    EXPECT_TRUE(b.undoStatus());
    EXPECT_EQ(b.answerPos(3), v(0));
    EXPECT_TRUE(b.operationStatus().empty());
    EXPECT_FALSE(b.popHistory());
}

// Redo brings back undone moves in the order they were made, with their own lines; a new
// move, a restart or a fresh load drops what could still be redone.
TEST(BoardDataTest, RedoReplaysUndoneMovesUntilANewMove) {
    BoardData b;
    EXPECT_FALSE(b.redoStatus());
    b.updateStatus(v(1), 5, 3);
    b.updateStatus(v(2), 6, 3);
    b.updateStatus(v(1), 7, 9);
    const std::string text = b.historyText();
    const std::vector<CellStatus> after = b.status();
    ASSERT_TRUE(b.undoStatus());
    ASSERT_TRUE(b.undoStatus());
    EXPECT_TRUE(b.canRedo());
    // Of the three moves only the first is left: position 3, from 0 to 1, at time 5. The undone
    // lines leave the text at once.
    EXPECT_EQ(b.historyText(), "3,0,1,5");
    ASSERT_TRUE(b.redoStatus());
    EXPECT_EQ(b.answerPos(3), v(2));
    EXPECT_EQ(b.answerPos(9), v(0));
    ASSERT_TRUE(b.redoStatus());
    EXPECT_FALSE(b.redoStatus());
    EXPECT_EQ(b.status(), after);
    EXPECT_EQ(b.historyText(), text);  // the same lines, times included

    // Undo after redo, and redo again: the same line comes and goes.
    ASSERT_TRUE(b.undoStatus());
    ASSERT_TRUE(b.redoStatus());
    EXPECT_EQ(b.historyText(), text);

    // A new move after undos drops the rest.
    ASSERT_TRUE(b.undoStatus());
    ASSERT_TRUE(b.undoStatus());
    // Position 4 was not touched by the undone moves, so it is the new move itself that drops
    // them, not a clash over a cell.
    b.updateStatus(v(2), 8, 4);
    EXPECT_FALSE(b.canRedo());
    EXPECT_FALSE(b.redoStatus());
    EXPECT_EQ(b.historyText(), "3,0,1,5@4,0,2,8");
}

// The game is saved from the change listener: a redo tells it as a move and an undo do; a
// redo with nothing to make again, and a load, tell nothing.
TEST(BoardDataTest, RedoTellsTheChangeListener) {
    BoardData b;
    int changes = 0;
    b.setChangeListener([&] { ++changes; });
    b.updateStatus(v(1), 5, 3);
    ASSERT_TRUE(b.undoStatus());
    ASSERT_TRUE(b.redoStatus());
    // One call each for the move, the undo and the redo.
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(b.redoStatus());
    b.loadProblem(problem(2, 2));
    EXPECT_EQ(changes, 3);
}

TEST(BoardDataTest, RestartAndLoadingDropTheMovesToRedo) {
    BoardData b;
    b.updateStatus(v(1), 5, 3);
    ASSERT_TRUE(b.undoStatus());
    // The history is already empty after the undo, yet the restart still reports success and must
    // drop the undone move, or a later redo would put it back on the cleared board.
    ASSERT_TRUE(b.clearStatus());
    EXPECT_FALSE(b.redoStatus());
    EXPECT_EQ(b.answerPos(3), v(0));

    b.updateStatus(v(1), 5, 3);
    ASSERT_TRUE(b.undoStatus());
    b.loadProblem(problem(2, 2));
    EXPECT_FALSE(b.redoStatus());
    EXPECT_TRUE(b.operationStatus().empty());

    // Redo lives in memory only: the saved history holds what is on the board.
    b.updateStatus(v(1), 1, 0);
    b.updateStatus(v(2), 2, 1);
    ASSERT_TRUE(b.undoStatus());
    const Value::Array saved = b.saveHistory(true);
    // Element 0 is the header and element 1 the text of the moves. The undone move at position 1
    // is missing from that text.
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(*saved[1].string(), "0,0,1,1");
}

TEST(BoardDataTest, HistoryLinesRecordOldAndNewValuesAndTime) {
    BoardData b;
    // updateStatus takes the value, the time and the position in that order, while a history line
    // is written as position, old value, new value, time, with "@" between lines.
    b.updateStatus(v(1), 40, 12);
    ASSERT_EQ(b.operationStatus().size(), 1u);
    const HistoryLine& line = b.operationStatus()[0];
    EXPECT_EQ(line.position(), 12);
    EXPECT_EQ(line.oldStatus(), v(0));
    EXPECT_EQ(line.newStatus(), v(1));
    EXPECT_EQ(line.time(), 40);
    EXPECT_EQ(line.description(), "12[40]: 0->1");
    b.updateStatus(v(2), 41, 13);
    EXPECT_EQ(b.historyText(), "12,0,1,40@13,0,2,41");
}

TEST(BoardDataTest, ClearEmptiesAnswerAndHistoryButKeepsProblem) {
    BoardData b;
    auto p = problem(3, 2);
    b.loadProblem(p);
    b.updateStatus(v(1), 1, 0);
    // Position 5 is the last of the 3 x 2 board's six cells, so the restart is checked at both
    // ends of the answer.
    b.updateStatus(v(2), 2, 5);
    EXPECT_TRUE(b.clearStatus());
    for (const auto& s : b.status()) {
        EXPECT_EQ(s, v(0));
    }
    EXPECT_TRUE(b.operationStatus().empty());
    EXPECT_EQ(b.problem(), p);
}

TEST(BoardDataTest, SaveHistoryHeaderAndText) {
    BoardData b;
    b.loadProblem(problem(3, 3, 77));
    const auto headerOnly = b.saveHistory(false);
    ASSERT_EQ(headerOnly.size(), 1u);
    // The header holds the collection, the puzzle id, whether moves follow, and the saved clock.
    // The third field repeats the argument of saveHistory: false here, true below.
    EXPECT_EQ(headerOnly[0], Value(Value::Array{Value("easy"), Value(3), Value(false), Value(77)}));
    const auto empty = b.saveHistory(true);
    // Asking for the moves of an unplayed board still gives two elements, so a reader can rely on
    // element 1 being there.
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[0].array()->at(2), Value(true));
    EXPECT_EQ(empty[1], Value(""));
}

TEST(BoardDataTest, SaveThenLoadReproducesTheGame) {
    auto p = problem(4, 4, 123);
    BoardData a;
    a.loadProblem(p);
    a.updateStatus(v(1), 3, 5);
    a.updateStatus(v(2), 4, 6);
    // Position 5 goes back to 0, which is recorded as a move like any other: the history has three
    // lines although only position 6 still holds a value.
    a.updateStatus(v(0), 9, 5);
    const auto saved = a.saveHistory(true);

    BoardData b;
    // The result is the saved clock, 123, not the time of the last move, which is 9.
    EXPECT_EQ(b.loadProblem(p, saved), 123);
    EXPECT_EQ(b.status(), a.status());
    EXPECT_EQ(b.operationStatus(), a.operationStatus());
    EXPECT_EQ(b.historyText(), a.historyText());
}

struct HistoryCase {
    const char* text;
    std::size_t lines;
    int lastTime;
};

// GoogleTest finds this by its name and argument types and uses it to print the parameter;
// otherwise it would dump the bytes of the struct.
void PrintTo(const HistoryCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class LoadHistoryTest : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(LoadHistoryTest, SkipsWhatCannotBeReplayed) {
    BoardData b;
    b.loadProblem(problem(3, 3));
    // The header is left empty because loadHistory replays from element 1 alone.
    const Value::Array saved{Value(Value::Array{}), Value(GetParam().text)};
    // The result is the time of the last line that was replayed, with a negative time returned as
    // 0.
    EXPECT_EQ(b.loadHistory(saved), GetParam().lastTime) << GetParam().text;
    EXPECT_EQ(b.operationStatus().size(), GetParam().lines) << GetParam().text;
    EXPECT_EQ(b.status().size(), 9u);
}

// A bad line is skipped by itself and the rest still replays. On this 3 x 3 board positions run
// from 0 to 8, so "9,0,1,3@-1,0,1,3@4,0,1,8" loses its first two lines, keeps the third and
// returns 8. The number 99999999999 does not fit an int, so that line is dropped too.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadHistoryTest,
    ::testing::Values(HistoryCase{"5,0,1,3@@6,0,2,-4", 2, 0},             // negative last time
                      HistoryCase{"5,0,1,3@6,0,2,4@", 2, 4},              // trailing separator
                      HistoryCase{"", 0, 0}, HistoryCase{"5,0,1", 0, 0},  // fewer than four fields
                      HistoryCase{"5,0,1,3,extra", 1, 3},                 // extra fields ignored
                      HistoryCase{"x,0,1,3@5,0,1,2", 1, 2},               // a field not a number
                      HistoryCase{"5,0,one,3", 0, 0},
                      HistoryCase{"9,0,1,3@-1,0,1,3@4,0,1,8", 1, 8},  // outside the answer
                      HistoryCase{"99999999999,0,1,3", 0, 0},
                      HistoryCase{"2,0,-7,1", 1, 1}));  // replayed unvalidated

TEST(BoardDataTest, LoadHistoryValuesAreSignedIntegers) {
    BoardData b;
    b.loadProblem(problem(3, 3));
    b.loadHistory({Value(Value::Array{}), Value("2,0,1,1")});
    EXPECT_EQ(b.answerPos(2), v(1));
    EXPECT_EQ(b.answerPos(2).text(), "1");
}

TEST(BoardDataTest, NullOrMalformedHistoryLoadsNoMoves) {
    BoardData b;
    // With no history at all the clock starts at 0, even though the problem has 50 saved.
    EXPECT_EQ(b.loadProblem(problem(3, 3, 50), std::nullopt), 0);
    EXPECT_TRUE(b.operationStatus().empty());
    // Element 1 missing, or not a string: no moves, the saved clock still applies.
    EXPECT_EQ(b.loadProblem(problem(3, 3, 50), Value::Array{Value(Value::Array{})}), 50);
    EXPECT_TRUE(b.operationStatus().empty());
    EXPECT_EQ(b.loadProblem(problem(3, 3, 50), Value::Array{Value(1), Value(2)}), 50);
    EXPECT_TRUE(b.operationStatus().empty());
}

TEST(BoardDataTest, RefusesSizesAScreenCannotShow) {
    // Each side may run from 0 to 100. Every size gets a fresh board, so the 10 x 10 seen
    // afterwards is the default that a refused load leaves in place.
    for (auto [w, h] : {std::pair{-1, 3}, {3, -1}, {101, 3}, {3, 101}}) {
        BoardData b;
        EXPECT_FALSE(b.loadProblem(problem(w, h))) << w << "x" << h;
        EXPECT_EQ(b.width(), 10);
        EXPECT_EQ(b.status().size(), 100u);
    }
    BoardData b;
    EXPECT_TRUE(b.loadProblem(problem(100, 100)));
    EXPECT_TRUE(b.loadProblem(problem(0, 0)));
    EXPECT_TRUE(b.status().empty());
}

class UpdateCompleteTest : public ::testing::Test {
protected:
    // The badge number is shared by the whole process: each test starts from 5 so that a drop to 4
    // can be seen, and it is put back to 0 so nothing carries over to other tests.
    void SetUp() override { ApplicationBadge::setNumber(5); }
    void TearDown() override { ApplicationBadge::setNumber(0); }
};

TEST_F(UpdateCompleteTest, FirstSolveSetsBestsAndLowersBadge) {
    auto p = problem(10, 10, 33);
    // -1 stands for no value yet. It must not take part as a number: as a best it would beat any
    // real solve, and adding one to a count of -1 would give 0 instead of 1.
    p->setBestStep(-1);
    p->setBestTime(-1);
    p->setCompleteCount(-1);
    BoardData b;
    b.loadProblem(p);
    for (int i = 0; i < 7; ++i) {
        b.updateStatus(v(1), i, i);
    }
    b.updateComplete(90);
    // The step count is the number of lines in the history, here the seven moves made above.
    EXPECT_EQ(p->bestStep(), 7);
    EXPECT_EQ(p->bestTime(), 90);
    EXPECT_EQ(p->completeCount(), 1);
    EXPECT_EQ(p->status(), 2);
    EXPECT_EQ(p->saveTimerCount(), -1);
    EXPECT_EQ(ApplicationBadge::number(), 4);

    b.updateStatus(v(1), 7, 7);
    b.updateStatus(v(1), 8, 8);
    // Nine moves and a time of 120 are both worse than 7 and 90, so only the solve count rises.
    // The badge went down with the first solve and stays at 4.
    b.updateComplete(120);
    EXPECT_EQ(p->bestStep(), 7);
    EXPECT_EQ(p->bestTime(), 90);
    EXPECT_EQ(p->completeCount(), 2);
    EXPECT_EQ(ApplicationBadge::number(), 4);
}

TEST_F(UpdateCompleteTest, BetterSolveImprovesBests) {
    auto p = problem(10, 10);
    p->setBestStep(20);
    p->setBestTime(300);
    // A count of 0 must lead to 1 just as -1 does.
    p->setCompleteCount(0);  // saved as unfinished before the first solve
    BoardData b;
    b.loadProblem(p);
    b.updateStatus(v(1), 1, 1);
    b.updateComplete(100);
    EXPECT_EQ(p->bestStep(), 1);
    EXPECT_EQ(p->bestTime(), 100);
    EXPECT_EQ(p->completeCount(), 1);
}

TEST_F(UpdateCompleteTest, SolveCountAtTheEndOfTheIntRangeStaysThere) {
    auto p = problem(10, 10);
    p->setCompleteCount(std::numeric_limits<int>::max());
    BoardData b;
    b.loadProblem(p);
    // Adding one to the largest int would overflow, which is undefined behaviour for signed
    // numbers, so the count has to stop there.
    b.updateComplete(10);
    EXPECT_EQ(p->completeCount(), std::numeric_limits<int>::max());
}

TEST(BoardDataTest, ScanBoolArray) {
    // The result is the index of the first true, 2 here although index 3 is true as well; -1 means
    // there is none.
    EXPECT_EQ(BoardData::scanBoolArray({false, false, true, true}), 2);
    EXPECT_EQ(BoardData::scanBoolArray({}), -1);
    EXPECT_EQ(BoardData::scanBoolArray({false, false}), -1);
}

// Records are compared by identity and carried in lists, as the shape genres need.
struct Shape : StatusRecord {
    explicit Shape(std::string t) : t_(std::move(t)) {}
    std::string text() const override { return t_; }
    std::string t_;
};

TEST(CellStatusTest, RecordsCompareByIdentity) {
    auto a = std::make_shared<Shape>("0-0-1-1");
    auto b = std::make_shared<Shape>("0-0-1-1");
    EXPECT_EQ(CellStatus::record(a), CellStatus::record(a));
    // The two shapes have the same text but are separate objects, so they differ; comparing by
    // text would take one for the other.
    EXPECT_NE(CellStatus::record(a), CellStatus::record(b));
    // The null marker is a status of its own and must not be mistaken for an empty cell holding 0.
    EXPECT_NE(CellStatus::nullMarker(), CellStatus::integer(0));
    EXPECT_TRUE(CellStatus::nullMarker().isNullMarker());
    EXPECT_EQ(CellStatus::nullMarker().text(), "");
    EXPECT_EQ(CellStatus::records({a, b}).text(), "0-0-1-1 0-0-1-1");
    EXPECT_EQ(CellStatus::records({}).text(), "");
    // The typed pointer that comes back is the very object put in, not a copy, so identity
    // survives the round trip.
    EXPECT_EQ(CellStatus::record(a).recordAs<Shape>(), a);
    EXPECT_EQ(CellStatus::integer(-3).text(), "-3");
}

}  // namespace
}  // namespace lumisk
