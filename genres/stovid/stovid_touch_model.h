// The room-shading genre's touch model: its tap cycle (a cell cycles undecided -> shaded -> dot,
// the other way round when reversed), its drag filter (a drag paints its status onto every cell it
// enters, passing over shaded cells that sit straight beside the last cell it painted), and the
// keyboard cursor over its cells. No Qt.
#pragma once

#include "core/touch_model.h"
#include "genres/stovid/stovid_board_data.h"

namespace lumisk {

class StovidTouchModel final : public CellTouchModel<StovidBoardData> {
public:
    int tapStatus(const StovidBoardData& board, int x, int y, bool reversed) const override;
    bool dragAccepts(const StovidBoardData& board, int mode, int from, int to,
                     bool editing) const override;
};

}  // namespace lumisk
