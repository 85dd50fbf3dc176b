// The light-and-block genre's touch model: its tap cycle (an open cell cycles empty -> light ->
// dot, a numbered block toggles its check, the other way round when reversed), its drag filter (a
// clearing drag empties every open cell it enters, a dotting drag dots those without a light; other
// drags paint nothing), and the keyboard cursor over its cells. No Qt.
#pragma once

#include "core/touch_model.h"
#include "genres/lumisk/lumisk_board_data.h"

namespace lumisk {

class LumiskTouchModel final : public CellTouchModel<LumiskBoardData> {
public:
    int tapStatus(const LumiskBoardData& board, int x, int y, bool reversed) const override;
    bool dragAccepts(const LumiskBoardData& board, int mode, int from, int to,
                     bool editing) const override;
};

}  // namespace lumisk
