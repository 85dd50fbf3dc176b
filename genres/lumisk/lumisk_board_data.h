// Rules of the light-and-block genre (puzzle id 14): parsing the question into open
// cells and blocks, the queries the board view draws and filters touches with, move
// validation, and the completion check.
#pragma once

#include "core/board_data.h"

namespace lumisk {

class LumiskBoardData : public BoardData {
public:
    // Cell statuses.
    static constexpr int kEmpty = 0;
    static constexpr int kLight = 1;
    static constexpr int kDot = 2;
    static constexpr int kNumberCheck = 3;
    // Question values: 0-4 numbered blocks, 5 a block without a number, 6 and above open.
    static constexpr int kPlainBlock = 5;
    static constexpr int kOpenCell = 9;

    LumiskBoardData();

    // One value per cell: (character - 48) cut to 16 bits; a question string shorter than
    // the board leaves the remaining cells open, no question string makes every cell open.
    std::optional<std::vector<std::int64_t>> parseQuestion(const Problem& problem) override;

    // Queries; callers keep x and y inside the board.
    int blockNumberX(int x, int y) const;  // the clue 0-4, or -1
    bool isBlockX(int x, int y) const { return questionX(x, y) <= kPlainBlock; }
    int getPosX(int x, int y) const { return x + y * width(); }
    int answerStateX(int x, int y) const {
        return static_cast<int>(answerPos(getPosX(x, y)).integerValue());
    }
    bool isEmptyX(int x, int y) const { return answerStateX(x, y) == kEmpty; }
    bool isLightX(int x, int y) const { return answerStateX(x, y) == kLight; }
    bool isDotX(int x, int y) const { return answerStateX(x, y) == kDot; }
    bool isNumberCheckX(int x, int y) const { return answerStateX(x, y) == kNumberCheck; }
    // Whether a light on another cell sees this one along its row or column.
    bool isOtherLightAreaX(int x, int y) const;
    // Whether the cell is lit: false for blocks.
    bool isLightAreaX(int x, int y) const;
    // How many orthogonal neighbours hold a light.
    unsigned surroundsLightX(int x, int y) const;

    using BoardData::updateStatus;
    // Validates and records a move; false (and nothing recorded) when refused.
    bool updateStatus(int status, int time, int x, int y);

    // Nothing when solved; otherwise the position of the first failing cell in reading order.
    CompletionResult compleateCheck() override;

protected:
    // Counts the failing cells of compleateCheck(): a light change updates the cells of its
    // row and column runs and the neighbouring blocks. The rules are all local.
    std::unique_ptr<CheckTracker> makeCheckTracker() override;
};

}  // namespace lumisk
