// The light-and-block genre's touch model: its tap cycle (an open cell cycles empty -> light -> dot, a numbered block toggles its check, the other way
// round when reversed) and the keyboard cursor over its cells. No Qt.
#pragma once

#include "core/touch_model.h"
#include "genres/lumisk/lumisk_board_data.h"

namespace lumisk {

class LumiskTouchModel final : public CellTouchModel<LumiskBoardData> {
public:
    int tapStatus(const LumiskBoardData& board, int x, int y, bool reversed) const override;
};

}  // namespace lumisk
