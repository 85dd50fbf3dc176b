// The rectangle-division genre's touch model: the rectangle a touch (or Space) going down on
// a cell starts, and the keyboard's rectangles. Space starts a rectangle at the cursor, the
// arrows stretch it (its far corner follows the cursor), Space again places it and Escape
// drops it. Space twice on one cell is a tap: it places a one-cell rectangle, or removes the
// rectangle there. No Qt.
#pragma once

#include "core/touch_model.h"
#include "genres/quibra/quibra_board_data.h"

namespace lumisk {

class QuibraTouchModel {
public:
    // The rectangle a touch going down on `position` starts: from the far corner of the
    // rectangle already there (on each axis; a tie takes its end corner's) to the touched
    // cell, or the touched cell alone.
    static AreaRef startArea(const QuibraBoardData& board, int position);

    // What `key` does. Arrows move the cursor (the first shows it on the top-left cell) and
    // stretch the rectangle under way; kTap and kReverseTap start or end one (a tap while
    // the cursor is hidden only shows it); kCancel drops the rectangle under way and is not
    // handled when there is none. Ending gives the move: `area` (start corner first) with x
    // and y its start corner, or no area with x and y the cell whose rectangle goes.
    KeyResult keyPress(const QuibraBoardData& board, BoardKey key);
    // Drops the rectangle under way, if any.
    void cancel() { pending_.reset(); }

    const CellCursor& cursor() const { return cursor_; }
    // The rectangle under way; null when none is.
    const AreaRef& pendingArea() const { return pending_; }

private:
    CellCursor cursor_;
    AreaRef pending_;
    // The cell where the rectangle under way was started, and whether the cursor has left
    // it since.
    int startPos_ = -1;
    bool moved_ = false;
};

}  // namespace lumisk
