// The wall-and-island genre's tap cycle.
#include "genres/morvane/morvane_touch_model.h"

namespace lumisk {

// Picks the status a tap should apply, reading the board without changing it; -1 means the cell is
// numbered and stays as it is.
int MorvaneTouchModel::tapStatus(const MorvaneBoardData& board, int x, int y, bool reversed) const {
    if (board.isQuestionX(x, y)) {
        return -1;
    }
    return tapCycle(board.answerStateX(x, y),
                    {MorvaneBoardData::kEmpty, MorvaneBoardData::kWall, MorvaneBoardData::kDot},
                    reversed);
}

}  // namespace lumisk
