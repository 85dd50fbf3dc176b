// The number-shading genre's touch model: its tap cycle (a cell cycles empty -> shaded -> dot, the other way
// round when reversed) and the keyboard cursor over its cells. No Qt.
#pragma once

#include "core/touch_model.h"
#include "genres/ennolt/ennolt_board_data.h"

namespace lumisk {

class EnnoltTouchModel final : public CellTouchModel<EnnoltBoardData> {
public:
    int tapStatus(const EnnoltBoardData& board, int x, int y, bool reversed) const override;
};

}  // namespace lumisk
