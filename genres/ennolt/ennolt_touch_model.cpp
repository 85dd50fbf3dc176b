// The number-shading genre's tap cycle and drag filter.
#include "genres/ennolt/ennolt_touch_model.h"

namespace lumisk {

int EnnoltTouchModel::tapStatus(const EnnoltBoardData& board, int x, int y, bool reversed) const {
    // The list is in tap order, not numeric order: status 0 goes to 2, then 1, then 0.
    return tapCycle(board.answerStateX(x, y),
                    {EnnoltBoardData::kEmpty, EnnoltBoardData::kKabe, EnnoltBoardData::kDot},
                    reversed);
}

bool EnnoltTouchModel::dragAccepts(const EnnoltBoardData& board, int mode, int from, int to,
                                   bool) const {
    const int w = board.width();
    const int x = to % w;
    const int y = to / w;
    switch (mode) {
        case EnnoltBoardData::kKabe: {
            // Both positions lie inside a board of at most kMaxBoardSide squared cells.
            const int steps = (x + y) - (from % w + from / w);
            return steps % 2 == 0;
        }
        case EnnoltBoardData::kDot:
            return !board.isKabeX(x, y);
        case EnnoltBoardData::kEmpty:
            return true;
        default:
            return false;
    }
}

}  // namespace lumisk
