// The single-loop genre's touch model: the edge cycle (empty -> line -> cross, the other
// way round when reversed) and the keyboard cursor, which walks the edges of the grid.
// The cursor is one edge with a marked end, its head. An arrow along the edge moves it one
// edge that way, the head at the leading end; at the board's border it only moves the head
// to that end. An arrow across the edge turns at the head onto the edge that leaves the
// head's grid point that way. So every edge can be reached, and following the loop with
// the arrows walks along it. No Qt.
#pragma once

#include <algorithm>

#include "core/touch_model.h"
#include "genres/tressil/tressil_board_data.h"

namespace lumisk {

struct GridPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GridPoint&) const = default;
};

class TressilTouchModel {
public:
    // The status a tap on the edge at `position` starts: the next in the cycle, -1 for an
    // entry that holds no edge status.
    static int tapStatus(const TressilBoardData& board, int position, bool reversed);

    // The edge whose segment lies nearest to the point (x, y), given in cells from grid point
    // (0, 0); a tie (on a grid point) goes to an edge of direction `preferred`, so a drag
    // through a grid point goes on the way it went. -1 when no edge lies within half a cell
    // (or the point is not a number). A mouse pointer takes it where the quarter-cell rule
    // around the edges' midpoints finds none.
    static int nearestEdge(const TressilBoardData& board, float x, float y,
                           int preferred = TressilBoardData::kHorizontal);

    // What `key` does: arrows walk the cursor (the first shows it on the top edge of the top
    // left cell, head on its right end); a tap asks for tapStatus() on the cursor's edge
    // (the move carries status and pos); a tap while the cursor is hidden only shows it.
    // kCancel is not handled.
    KeyResult keyPress(const TressilBoardData& board, BoardKey key);

    bool cursorShown() const { return shown_; }
    // The cursor's edge: its grid point, direction (TressilBoardData::kHorizontal or
    // kVertical) and position. Meaningful while the cursor is shown.
    int cursorX() const { return std::min(tail_.x, head_.x); }
    int cursorY() const { return std::min(tail_.y, head_.y); }
    int cursorDirection() const {
        return tail_.y == head_.y ? TressilBoardData::kHorizontal : TressilBoardData::kVertical;
    }
    int cursorPosition(const TressilBoardData& board) const {
        return board.getPosX(cursorX(), cursorY(), cursorDirection());
    }
    const GridPoint& head() const { return head_; }

private:
    // Shows the cursor at its home when it is hidden or off the board; false for a board
    // without edges.
    bool ensureShown(const TressilBoardData& board);
    void moveCursor(const TressilBoardData& board, BoardKey key);

    bool shown_ = false;
    GridPoint tail_{0, 0};
    GridPoint head_{1, 0};
};

}  // namespace lumisk
