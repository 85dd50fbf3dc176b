// The room-shading genre's tap cycle and drag filter.
#include "genres/stovid/stovid_touch_model.h"

namespace lumisk {

// Passes the cell's current status and the cycle order to tapCycle without changing the board; x
// and y must lie on it.
int StovidTouchModel::tapStatus(const StovidBoardData& board, int x, int y, bool reversed) const {
    return tapCycle(board.answerStateX(x, y),
                    {StovidBoardData::kUndecided, StovidBoardData::kBlock, StovidBoardData::kMaru},
                    reversed);
}

bool StovidTouchModel::dragAccepts(const StovidBoardData& board, int, int from, int to,
                                   bool) const {
    const int w = board.width();
    const int x = to % w;
    const int y = to / w;
    switch (board.answerStateX(x, y)) {
        case StovidBoardData::kUndecided:
        case StovidBoardData::kMaru:
            return true;
        case StovidBoardData::kBlock: {
            // A shaded cell straight beside the last painted cell is passed over; one
            // reached diagonally, or two steps along a line, is painted.
            const int steps = (x - from % w) + (y - from / w);
            return steps % 2 == 0;
        }
        default:
            return false;
    }
}

}  // namespace lumisk
