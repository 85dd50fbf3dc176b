// The room-shading genre's touch model: its tap cycle (a cell cycles undecided -> shaded -> dot, the other way
// round when reversed) and the keyboard cursor over its cells. No Qt.
#pragma once

#include "core/touch_model.h"
#include "genres/stovid/stovid_board_data.h"

namespace lumisk {

class StovidTouchModel final : public CellTouchModel<StovidBoardData> {
public:
    int tapStatus(const StovidBoardData& board, int x, int y, bool reversed) const override;
};

}  // namespace lumisk
