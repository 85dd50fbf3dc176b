// The number-shading genre's touch model: its tap cycle (a cell cycles empty -> shaded -> dot,
// the other way round when reversed), its drag filter (a shading drag shades every second cell
// along its way, those an even number of steps x + y from the last one it shaded; a dotting
// drag passes over shaded cells; a clearing drag empties every cell), and the keyboard cursor
// over its cells. No Qt.
#pragma once

#include "core/touch_model.h"
#include "genres/ennolt/ennolt_board_data.h"

namespace lumisk {

class EnnoltTouchModel final : public CellTouchModel<EnnoltBoardData> {
public:
    int tapStatus(const EnnoltBoardData& board, int x, int y, bool reversed) const override;
    bool dragAccepts(const EnnoltBoardData& board, int mode, int from, int to,
                     bool editing) const override;
};

}  // namespace lumisk
