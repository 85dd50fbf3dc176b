// Rules of the single-loop genre (puzzle id 11): the question's numbered cells, the answer
// held per edge of the grid (not per cell), the integer move on an edge, the counts around
// cells and grid points, the loop search and the completion check. No drawing here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/board_data.h"

namespace lumisk {

// One rule violation found by the check. `position` is a cell position for a number
// error, a grid point position for a point error and an edge position for a loop error.
class TressilError : public ErrorRecord {
public:
    static constexpr int kNumberError = 0;
    static constexpr int kPointError = 1;
    static constexpr int kLoopError = 2;

    // The first argument is the type, whatever its label says.
    static std::shared_ptr<const TressilError> errorWithPosition(int type, int position) {
        return std::make_shared<const TressilError>(type, position);
    }
    TressilError(int type, int position) : type_(type), position_(position) {}

    int type() const { return type_; }
    int position() const { return position_; }

    bool isEqual(const ErrorRecord& other) const override;
    // position OR (type shifted left by 16 bits).
    std::size_t hash() const override;
    std::vector<std::pair<std::string, int>> fields() const override;

private:
    int type_;
    int position_;
};

// A set of edge positions of one board: a flag per position and a member count, so that
// membership, insertion and removal are constant time.
class TressilLineSet {
public:
    explicit TressilLineSet(int answerSize) : flags_(answerSize > 0 ? answerSize : 0, 0) {}
    bool contains(int position) const {
        return position >= 0 && position < static_cast<int>(flags_.size()) && flags_[position];
    }
    void insert(int position);
    void erase(int position);
    bool empty() const { return count_ == 0; }
    int size() const { return count_; }
    // The members in ascending order.
    std::vector<int> members() const;

private:
    std::vector<unsigned char> flags_;
    int count_ = 0;
};

class TressilBoardData : public BoardData {
public:
    // Edge statuses.
    static constexpr int kEmpty = 0;
    static constexpr int kCross = 1;
    static constexpr int kLine = 2;
    // The question value of a cell without a number.
    static constexpr int kNoNumber = 9;
    // Edge directions.
    static constexpr int kVertical = 0;
    static constexpr int kHorizontal = 1;

    TressilBoardData();

    // One value per cell: (character code - 48) cut to 16 bits, read unsigned. No question
    // string makes every cell a cell without a number, and so do the cells a short string
    // does not reach.
    std::optional<std::vector<std::int64_t>> parseQuestion(const Problem& problem) override;
    // One entry per edge: (2 x width + 2) x (height + 1).
    int answerSize(const Problem& problem) override;
    // Accepts a saved line only on an edge of the board: the entries of the horizontal
    // edges of the last grid column and the vertical edges of the last grid row stay 0.
    bool canReplay(const HistoryLine& line) override;

    // Queries; callers keep coordinates inside the board (cells 0..width-1 x 0..height-1,
    // grid points 0..width x 0..height).
    bool isQuestionX(int x, int y) const { return questionX(x, y) < 5; }
    // Any non-zero direction counts as horizontal.
    int getPosX(int x, int y, int direction) const {
        return 2 * (x + y * (width() + 1)) + (direction != 0 ? 1 : 0);
    }
    // Whether an edge position names an edge of the board (not one of the entries outside).
    bool isEdgeOnBoard(int position) const;
    int edgeStatusPos(int position) const {
        return static_cast<int>(answerPos(position).integerValue());
    }
    // How many of the cell's four sides are lines.
    unsigned countSurroundsLineX(int x, int y) const;
    // How many of the edges meeting at the grid point are lines.
    unsigned countPointLineX(int x, int y) const;

    using BoardData::updateStatus;
    // Sets an edge's status; false (and nothing recorded) when it already has it.
    bool updateStatus(int status, int time, int position);

    // Loop step: pushes `position` onto `stack` when the set holds it and the stack does not.
    static void loopCheck(const TressilLineSet& lines, std::vector<int>& stack, int position);
    // Removes from `lines` every line edge connected to `start` through shared grid points
    // (`start` included).
    void removeLoop(TressilLineSet& lines, int start) const;

    // Nothing when solved. Otherwise the first number error in reading order, or else the
    // first point error, or else a loop error for every line edge off the loop that holds
    // the lowest line edge position (in ascending position order).
    CompletionResult compleateCheck() override;

protected:
    // Counts the numbered cells with another number of lines and the grid points that
    // meet one line or more than two; an edge change updates its two cells and its two
    // points. When both counts are 0, the single-loop test walks the loop once.
    std::unique_ptr<CheckTracker> makeCheckTracker() override;
};

}  // namespace lumisk
