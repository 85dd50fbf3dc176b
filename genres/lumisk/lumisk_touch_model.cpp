// The light-and-block genre's tap cycle and drag filter.
#include "genres/lumisk/lumisk_touch_model.h"

namespace lumisk {

int LumiskTouchModel::tapStatus(const LumiskBoardData& board, int x, int y, bool reversed) const {
    if (board.isBlockX(x, y)) {
        // A numbered block toggles its check; the tap on a checked one applies 0.
        return board.blockNumberX(x, y) >= 0 && board.answerStateX(x, y) == LumiskBoardData::kEmpty
                   ? LumiskBoardData::kNumberCheck
                   : -1;
    }
    const int next = tapCycle(
        board.answerStateX(x, y),
        {LumiskBoardData::kEmpty, LumiskBoardData::kLight, LumiskBoardData::kDot}, reversed);
    return next < 0 ? LumiskBoardData::kEmpty : next;
}

bool LumiskTouchModel::dragAccepts(const LumiskBoardData& board, int mode, int, int to,
                                   bool) const {
    const int w = board.width();
    const int x = to % w;
    const int y = to / w;
    if (board.isBlockX(x, y)) {
        return false;
    }
    if (mode == LumiskBoardData::kEmpty) {
        return true;
    }
    if (mode == LumiskBoardData::kDot) {
        return !board.isLightX(x, y);
    }
    return false;
}

}  // namespace lumisk
