// The board state every genre's rules build on: the problem being played, its parsed
// question, the player's answer (one cell status value per position) and the move
// history that produced it, with the move primitive, undo and redo, restart, the history
// text and the bookkeeping of a solve. Genres override the hooks marked virtual.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/cell_status.h"
#include "core/check_element.h"
#include "core/check_tracker.h"
#include "core/history_line.h"
#include "core/problem.h"
#include "core/value.h"

namespace lumisk {

// The largest board side a screen can show; larger or negative sizes are not loaded.
inline constexpr int kMaxBoardSide = 100;

class BoardData {
public:
    // Holds the default problem (puzzle id 0, 10 x 10, level 1, no texts) under the base
    // hooks. A derived class calls loadProblem(nullptr) at the end of its own constructor
    // so that a fresh object holds the default problem under its hooks.
    BoardData();
    virtual ~BoardData() = default;
    BoardData(const BoardData&) = delete;
    BoardData& operator=(const BoardData&) = delete;

    // The problem every fresh board starts with.
    static std::shared_ptr<Problem> defaultProblem();
    // Whether a problem's size can be loaded: both sides from 0 to kMaxBoardSide.
    static bool canLoad(const Problem& problem);

    // Replaces the whole state with the given problem (the default problem when null):
    // parses its question, fills the answer with empty values, empties the history.
    // A problem that canLoad() refuses is not taken: the default problem is loaded in its
    // place and the result is false.
    bool loadProblem(std::shared_ptr<Problem> problem);
    // loadProblem(), then, when both arguments are present, the saved moves; returns the
    // clock value to restart at (the problem's saveTimerCount), or 0 when no history was
    // given.
    int loadProblem(std::shared_ptr<Problem> problem, const std::optional<Value::Array>& history);
    // Replays element 1 (the history text) of a saved history array without validating the
    // moves. Pieces that do not parse, and pieces whose position lies outside the answer,
    // are skipped. Returns the time of the last line applied, 0 when none was or it was
    // negative.
    int loadHistory(const Value::Array& history);

    // Hooks.
    virtual std::optional<std::vector<std::int64_t>> parseQuestion(const Problem& problem);
    virtual int answerSize(const Problem& problem);
    virtual CellStatus emptyStatus();
    virtual CompletionResult compleateCheck();
    // Reads one piece of a history text; nothing when it has fewer than four fields or a
    // field is not a number.
    virtual std::optional<HistoryLine> parseHistoryLine(std::string_view text);
    virtual std::string packHistoryLine(const HistoryLine& line);
    virtual void stateUpdateByHistoryLine(const HistoryLine& line, bool undo);
    // Whether a parsed history line may be replayed on this board. The base accepts a line
    // whose position lies inside the answer; genres that write more than one position
    // check what they write.
    virtual bool canReplay(const HistoryLine& line);

    // The question value of a cell. Callers keep x and y inside the board.
    std::int64_t questionX(int x, int y) const { return board_[x + y * width()]; }
    // The answer at a position. Callers keep the position inside the answer.
    const CellStatus& answerPos(int position) const { return status_[position]; }
    // Replaces one value of the answer; records nothing. Every change of the answer after
    // loading passes here, so the incremental check sees it.
    void statusUpdate(CellStatus value, int position) {
        if (tracker_) {
            const CellStatus before = std::exchange(status_[position], std::move(value));
            tracker_->changed(*this, position, before);
        } else {
            status_[position] = std::move(value);
        }
    }
    // The move primitive: records a line from the current value to `value`, applies it,
    // returns true. Genres refuse moves that change nothing before calling it.
    bool updateStatus(CellStatus value, int time, int position);

    // Appends a new move's line. What undo had taken back can no longer be redone.
    void addHistory(HistoryLine line);
    // Removes and returns the newest line; nothing when the history is empty. The line is
    // not kept for redo.
    std::optional<HistoryLine> popHistory();
    // Takes back the newest move and keeps it for redo; false when there is none.
    bool undoStatus();
    // Makes again the move undone last, as it was first made (same line, same time); false
    // when there is none. Moves taken back by several undos come back in the order they
    // were first made, until a new move or a restart drops them. Only memory holds them:
    // the history text and the saved history never show them.
    bool redoStatus();
    bool canUndo() const { return !operationStatus_.empty(); }
    bool canRedo() const { return !redoLines_.empty(); }
    // Restart: every position empty again, the history and the moves to redo emptied.
    // Always true.
    bool clearStatus();
    // The saved history array: [[collection, cono, flag, saveTimerCount]] and, when the
    // flag is true, the history text.
    Value::Array saveHistory(bool withHistory);
    // The history text: every line through packHistoryLine(), joined with "@".
    std::string historyText();
    // Records a solve at clock value `time` in the problem record (and the icon badge).
    void updateComplete(int time);

    // Called after every change of the answer made through this object on the player's
    // behalf: a move, an undo, a redo, a restart. Loading a problem or its saved moves calls
    // nothing. The game screen saves the game from here; the listener must not change the board.
    void setChangeListener(std::function<void()> listener) {
        changeListener_ = std::move(listener);
    }

    // The incremental check: the same verdict as isSolved(compleateCheck()). The first call
    // builds the genre's counters (CheckTracker) from the whole answer; from then on each
    // change of a position updates them, so a call after one move costs about what the move
    // touched, plus the genre's global rules when every local rule holds. Loading a problem
    // drops the counters; the next call builds them again. A genre without counters runs
    // compleateCheck().
    bool checkSolved();
    // The offending places the counters know (CheckTracker::brokenCount()): 0 whenever the
    // board is solved. A genre without counters answers 0 when solved, else 1.
    int checkBrokenCount();

    // The index of the first true element; -1 when there is none.
    static int scanBoolArray(const std::vector<bool>& flags);

    const std::shared_ptr<Problem>& problem() const { return problem_; }
    int width() const { return problem_->width(); }
    int height() const { return problem_->height(); }
    const std::vector<std::int64_t>& board() const { return board_; }
    bool hasBoard() const { return hasBoard_; }
    const std::vector<CellStatus>& status() const { return status_; }
    const std::vector<HistoryLine>& operationStatus() const { return operationStatus_; }

protected:
    // The genre's counters for checkSolved(); the base has none.
    virtual std::unique_ptr<CheckTracker> makeCheckTracker() { return nullptr; }

    // Tells the change listener; a genre that records a move without updateStatus() calls it
    // once the move is applied.
    void boardChanged() {
        if (changeListener_) {
            changeListener_();
        }
    }

private:
    void loadState(std::shared_ptr<Problem> problem);
    // The counters of checkSolved(), built on its first call; nullptr when not in use or
    // when the genre has none (then `trackerMissing_`).
    CheckTracker* tracker();

    std::shared_ptr<Problem> problem_;
    std::vector<std::int64_t> board_;
    bool hasBoard_ = false;
    std::vector<CellStatus> status_;
    std::vector<HistoryLine> operationStatus_;
    std::function<void()> changeListener_;
    // The lines undo took back, the most recently undone last.
    std::vector<HistoryLine> redoLines_;
    std::unique_ptr<CheckTracker> tracker_;
    bool trackerMissing_ = false;
};

}  // namespace lumisk
