// The wall-and-island genre's touch model: its tap cycle (a plain cell cycles empty -> wall ->
// dot, the other way round when reversed; numbered cells take no tap), its drag filter (a drag
// paints the touch-down's status onto every plain cell it enters, and nothing while the board
// shows the errors of a check), and the keyboard cursor over its cells. No Qt.
#pragma once

#include "core/touch_model.h"
#include "genres/morvane/morvane_board_data.h"

namespace lumisk {

class MorvaneTouchModel final : public CellTouchModel<MorvaneBoardData> {
public:
    int tapStatus(const MorvaneBoardData& board, int x, int y, bool reversed) const override;
    bool dragAccepts(const MorvaneBoardData& board, int mode, int from, int to,
                     bool editing) const override;
};

}  // namespace lumisk
