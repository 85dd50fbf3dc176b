// The number-shading genre's tap cycle.
#include "genres/ennolt/ennolt_touch_model.h"

namespace lumisk {

int EnnoltTouchModel::tapStatus(const EnnoltBoardData& board, int x, int y, bool reversed) const {
    // The list is in tap order, not numeric order: status 0 goes to 2, then 1, then 0.
    return tapCycle(board.answerStateX(x, y),
                    {EnnoltBoardData::kEmpty, EnnoltBoardData::kKabe, EnnoltBoardData::kDot},
                    reversed);
}

}  // namespace lumisk
