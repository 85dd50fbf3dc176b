// The rectangle-division genre's touch model: the rectangle a touch (or Space) going down on
// a cell starts, the touches' rectangles and the keyboard's. A touch spans a rectangle from
// where it went down (or from the far corner of the rectangle it went down in) to where it
// lifts; lifted on its own cell without having left it, it is a tap. Space starts a
// rectangle at the cursor, the arrows stretch it (its far corner follows the cursor), Space
// again places it and Escape drops it. Space twice on one cell is a tap. A tap places a
// one-cell rectangle, or removes the rectangle there. No Qt.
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
    // Drops the rectangle the keys have under way, if any.
    void cancel() { pending_.reset(); }

    // Touches. `position` is the cell under the touch (a point off the board falls to the
    // nearest border cell), -1 for none; such a step does nothing. `editing` is false while
    // the board shows the errors of a check: the board is frozen, so a touch starts,
    // stretches and makes nothing. A step the touch's rectangle follows clicks and redraws.
    //
    // A touch going down takes over from a rectangle the keys had under way and starts its
    // own, startArea() at the cell.
    TouchResult touchDown(const QuibraBoardData& board, int position, bool editing);
    // The touch moved onto another cell: the far corner of its rectangle follows.
    TouchResult touchMoved(const QuibraBoardData& board, int position, bool editing);
    // The touch lifted on `position`: the move, as keyPress() gives it (a tap when the touch
    // never left the cell it went down on; otherwise its rectangle, ending here). A touch that
    // started no rectangle makes none.
    TouchResult touchUp(const QuibraBoardData& board, int position, bool editing);
    // The platform took the touch away: its rectangle is dropped without a move (a redraw
    // when there was one).
    TouchResult touchCancelled();
    // Drops the touch's rectangle, if any.
    void dropTouch();

    const CellCursor& cursor() const { return cursor_; }
    // The rectangle the keys have under way; null when none is.
    const AreaRef& pendingArea() const { return pending_; }
    // The rectangle the touch has under way; null when no touch is.
    const AreaRef& touchArea() const { return touchArea_; }
    void setTouchArea(AreaRef area) { touchArea_ = std::move(area); }
    // The cell where the current touch went down; -1 once the touch has left that cell or
    // ended.
    int touchStart() const { return touchStart_; }
    void setTouchStart(int position) { touchStart_ = position; }
    // The cell the touch was last handled on.
    int touchPosition() const { return touchPosition_; }
    void setTouchPosition(int position) { touchPosition_ = position; }

private:
    CellCursor cursor_;
    AreaRef pending_;
    // The cell where the rectangle under way was started, and whether the cursor has left
    // it since.
    int startPos_ = -1;
    bool moved_ = false;
    // The touch's rectangle, the cell it went down on and the cell it was last handled on.
    AreaRef touchArea_;
    int touchStart_ = -1;
    int touchPosition_ = 0;
};

}  // namespace lumisk
