// The room-shading genre's tap cycle.
#include "genres/stovid/stovid_touch_model.h"

namespace lumisk {

// Passes the cell's current status and the cycle order to tapCycle without changing the board; x
// and y must lie on it.
int StovidTouchModel::tapStatus(const StovidBoardData& board, int x, int y, bool reversed) const {
    return tapCycle(board.answerStateX(x, y),
                    {StovidBoardData::kUndecided, StovidBoardData::kBlock, StovidBoardData::kMaru},
                    reversed);
}

}  // namespace lumisk
