// The wall-and-island genre's tap cycle and drag filter.
#include "genres/morvane/morvane_touch_model.h"

namespace lumisk {

// Decides what status a tap gives a cell and which cells a drag may paint; both turn question
// cells away, so neither changes a numbered cell.
int MorvaneTouchModel::tapStatus(const MorvaneBoardData& board, int x, int y, bool reversed) const {
    if (board.isQuestionX(x, y)) {
        return -1;
    }
    return tapCycle(board.answerStateX(x, y),
                    {MorvaneBoardData::kEmpty, MorvaneBoardData::kWall, MorvaneBoardData::kDot},
                    reversed);
}

bool MorvaneTouchModel::dragAccepts(const MorvaneBoardData& board, int mode, int, int to,
                                    bool editing) const {
    const int w = board.width();
    // The target is a row-major index: on a board 10 wide, 23 is column 3, row 2.
    if (board.isQuestionX(to % w, to / w) || !editing) {
        return false;
    }
    return mode == MorvaneBoardData::kEmpty || mode == MorvaneBoardData::kDot ||
           mode == MorvaneBoardData::kWall;
}

}  // namespace lumisk
