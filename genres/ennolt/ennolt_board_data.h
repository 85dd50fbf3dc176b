// Rules of the number-shading genre (puzzle id 15): parsing the question into one number
// per cell, the queries the board view draws and filters touches with, move validation,
// and the completion check (no repeated number among the unshaded cells of a line, no
// neighbouring shaded cells, one connected group of unshaded cells).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/board_data.h"

namespace lumisk {

class EnnoltBoardData : public BoardData {
public:
    // Cell statuses; any other value is accepted by a move and counts as unshaded.
    static constexpr int kEmpty = 0;
    static constexpr int kDot = 1;
    static constexpr int kKabe = 2;

    EnnoltBoardData();

    // One value per cell from space-separated tokens, each read as a leading decimal
    // integer (blanks skipped, optional sign, clamped to 32 bits; no digits reads 0) and
    // kept as an unsigned 32-bit number, so "-1" is 4294967295. Extra tokens are ignored;
    // cells without a token (a short or missing question string) hold 0, so every cell
    // has a value.
    std::optional<std::vector<std::int64_t>> parseQuestion(const Problem& problem) override;

    // Queries; callers keep x and y inside the board.
    std::uint32_t questionNumberX(int x, int y) const {
        return static_cast<std::uint32_t>(questionX(x, y));
    }
    int getPosX(int x, int y) const { return x + y * width(); }
    int answerStateX(int x, int y) const {
        return static_cast<int>(answerPos(getPosX(x, y)).integerValue());
    }
    bool isEmptyX(int x, int y) const { return answerStateX(x, y) == kEmpty; }
    bool isDotX(int x, int y) const { return answerStateX(x, y) == kDot; }
    bool isKabeX(int x, int y) const { return answerStateX(x, y) == kKabe; }

    using BoardData::updateStatus;
    // Records a move to any status; false (and nothing recorded) when the cell already
    // holds it. Callers keep x and y inside the board.
    bool updateStatus(int status, int time, int x, int y);

    // The position of (x, y) followed by every unshaded cell after it along the row
    // (`direction` true) or down the column (false) with the same number; nothing when
    // there is no such cell. (x, y) itself is not tested for shading.
    std::optional<std::vector<int>> checkSameNumberX(int x, int y, bool direction) const;
    // Clears the flags of the group of set flags connected to `position` (breadth first,
    // orthogonal neighbours). A position of -1 does nothing.
    void deleteOneArea(std::vector<bool>& flags, int position) const;
    // The positions whose flag is set, in increasing order; nothing when none is set.
    static std::optional<std::vector<int>> errorArea(std::vector<bool> flags);

    // Nothing when solved. Otherwise the first failing test alone, in this order: the
    // first repeated number of a row (its unshaded cells with that number, left to right),
    // of a column (top to bottom), the first pair of neighbouring shaded cells in reading
    // order ([p, p + 1] before [p, p + width]), or every unshaded cell cut off from the
    // group of the first unshaded cell.
    CompletionResult compleateCheck() override;

protected:
    // Counts the numbers repeated among the unshaded cells of a row or column (one per
    // line and number) and the pairs of touching shaded cells; a cell change updates its
    // row, its column and its four neighbours. When both are 0, one fill tests the
    // unshaded cells' connection.
    std::unique_ptr<CheckTracker> makeCheckTracker() override;

private:
    // Each cell's number replaced by its rank among the board's distinct numbers, so that
    // a check can count numbers in a small array; rebuilt after the question is parsed.
    const std::vector<int>& valueRanks();
    // The first repeated number along one line of `count` cells from `start` in steps of
    // `step`, given each cell's rank and shaded flag: the positions of its unshaded cells,
    // or an empty list.
    std::vector<int> firstRepeatInLine(const std::vector<int>& rank,
                                       const std::vector<unsigned char>& shaded, int start,
                                       int step, int count);

    // Whether the ranks belong to the loaded board, the ranks, and scratch counts per rank
    // (all zero between uses).
    bool ranksValid_ = false;
    std::vector<int> valueRank_;
    std::vector<int> rankCount_;
};

}  // namespace lumisk
