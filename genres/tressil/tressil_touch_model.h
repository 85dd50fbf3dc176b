// The single-loop genre's touch model: the edge cycle (empty -> line -> cross, the other
// way round when reversed) and the keyboard cursor, which walks the edges of the grid.
// The cursor is one edge with a marked end, its head. An arrow along the edge moves it one
// edge that way, the head at the leading end; at the board's border it only moves the head
// to that end. An arrow across the edge turns at the head onto the edge that leaves the
// head's grid point that way. So every edge can be reached, and following the loop with
// the arrows walks along it.
// Touches pick an edge near the middle of its cell side (for a mouse pointer, also the
// nearest edge), and drag the tap's status on: a drag writes it to every further edge it
// passes, crosses only onto empty edges, and nothing while the board shows the errors of a
// check. No Qt.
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
    // The answers of sideNear(): which side's midpoint a point in a cell is near.
    static constexpr int kSideNone = -1;
    static constexpr int kSideTop = 1;
    static constexpr int kSideLeft = 3;
    static constexpr int kSideRight = 5;
    static constexpr int kSideBottom = 7;

    // Where a touch is: in view points from grid point (0, 0), on a grid of `cell`-point
    // cells; `pointer` for a mouse pointer, false for a finger.
    struct TouchPoint {
        float x = 0;
        float y = 0;
        unsigned cell = 0;
        bool pointer = false;
    };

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

    // Which side midpoint of a c-point cell the offset (x, y) inside it lies within a
    // quarter cell of: kSideTop, kSideLeft, kSideRight, kSideBottom, or kSideNone. A
    // negative offset is taken one cell on (the cell before the grid).
    static int sideNear(unsigned c, float x, float y);
    // The edge under the point (x, y), in points from grid point (0, 0) on a grid of c-point
    // cells, by the quarter-cell rule: -1 when no edge of the board has its midpoint near
    // enough, or c is 0.
    static int edgeUnder(const TressilBoardData& board, float x, float y, unsigned c);
    // The edge a touch acts on: edgeUnder(), or for a mouse pointer where that finds none,
    // the nearest edge within half a cell; on a grid point a drag (`dragging`) keeps the
    // direction of the edge it last wrote.
    int edgeOfTouch(const TressilBoardData& board, const TouchPoint& touch, bool dragging) const;

    // The drag filter: whether a drag writing `mode`, whose last edge was `from`, writes the
    // edge `to` (not -1, and not `from`). `editing` is false while the board shows the errors
    // of a check: then no drag writes.
    static bool dragAccepts(const TressilBoardData& board, int mode, int from, int to,
                            bool editing);
    // Whether the touches' drag would write the edge at `position` now (-1 for none).
    bool dragTakes(const TressilBoardData& board, int position, bool editing) const;

    // A touch going down: the tap on its edge (of the reversed cycle when `reversed`: shift
    // mode held, or the right button) starts the drag and is its move (status and pos). On
    // no edge it starts nothing, and forgets the last touch's mode.
    TouchResult touchDown(const TressilBoardData& board, const TouchPoint& touch, bool reversed);
    // The touch moved, or lifted: the drag's mode on the edge it is on when the filter takes
    // the edge.
    TouchResult touchMoved(const TressilBoardData& board, const TouchPoint& touch, bool editing);
    TouchResult touchUp(const TressilBoardData& board, const TouchPoint& touch, bool editing) {
        return touchMoved(board, touch, editing);
    }
    // The touches' drag: its mode and the edge it last wrote.
    const PaintDrag& drag() const { return drag_; }
    PaintDrag& drag() { return drag_; }

    // What `key` does: arrows walk the cursor (the first shows it on the top edge of the top
    // left cell, head on its right end); a tap asks for tapStatus() on the cursor's edge
    // (the move carries status and pos); a tap while the cursor is hidden only shows it.
    // kCancel is not handled. A tap also becomes the drag's mode and edge.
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

    // dragAccepts() on `board`, as the drag asks it (the board must outlive the filter).
    static PaintDrag::Filter filterOn(const TressilBoardData& board, bool editing);
    // The move writing the drag's mode on the edge at `position`, when there is one.
    TouchResult moveAt(std::optional<int> position) const;

    bool shown_ = false;
    GridPoint tail_{0, 0};
    GridPoint head_{1, 0};
    PaintDrag drag_;
};

}  // namespace lumisk
