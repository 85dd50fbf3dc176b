// The light-and-block genre's tap cycle.
#include "genres/lumisk/lumisk_touch_model.h"

namespace lumisk {

int LumiskTouchModel::tapStatus(const LumiskBoardData& board, int x, int y, bool reversed) const {
    if (board.isBlockX(x, y)) {
        // A numbered block toggles its check; the tap on a checked one applies 0.
        return board.blockNumberX(x, y) >= 0 && board.answerStateX(x, y) == LumiskBoardData::kEmpty
                   ? LumiskBoardData::kNumberCheck
                   : -1;
    }
    const int next = tapCycle(board.answerStateX(x, y),
                              {LumiskBoardData::kEmpty, LumiskBoardData::kLight, LumiskBoardData::kDot},
                              reversed);
    return next < 0 ? LumiskBoardData::kEmpty : next;
}

}  // namespace lumisk
