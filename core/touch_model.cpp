// The cell cursor and the keys of cell boards; the painting drag.
#include "core/touch_model.h"

#include <algorithm>

namespace lumisk {

// Turns keys and touches on a board of cells into move requests, without changing the board
// itself. Arrow keys only move the cursor, while taps and touches ask the genre's tapStatusOn for
// a status. Key taps and touches leave their status and place in the same drag_, which later
// touchMoved calls measure from. Each drag step must pass the genre's filter before moveAt turns
// its position into a cell.
int tapCycle(int status, const std::array<int, 3>& cycle, bool reversed) {
    for (int i = 0; i < 3; ++i) {
        if (cycle[i] == status) {
            // Adding 2 modulo 3 steps back without a negative index: from i = 0 it gives 2, the
            // last entry.
            return cycle[(i + (reversed ? 2 : 1)) % 3];
        }
    }
    return -1;
}

bool CellCursor::show(int width, int height) {
    // std::clamp needs an upper bound not below 0, so a board without cells must be turned away
    // first.
    if (width <= 0 || height <= 0) {
        return false;
    }
    x_ = std::clamp(x_, 0, width - 1);
    y_ = std::clamp(y_, 0, height - 1);
    shown_ = true;
    return true;
}

bool CellCursor::move(BoardKey key, int width, int height) {
    if (!isArrow(key)) {
        return false;
    }
    // An arrow forgets where the cursor was hidden and restarts at (0, 0); a tap reveals it at its
    // old cell.
    if (!shown_) {
        x_ = 0;
        y_ = 0;
        return show(width, height);
    }
    // Clamps before stepping: x = 9 on a board 5 wide becomes 4, and kLeft then gives 3.
    if (!show(width, height)) {
        return false;
    }
    switch (key) {
        case BoardKey::kLeft:
            x_ = std::max(x_ - 1, 0);
            break;
        case BoardKey::kRight:
            x_ = std::min(x_ + 1, width - 1);
            break;
        case BoardKey::kUp:
            y_ = std::max(y_ - 1, 0);
            break;
        default:
            y_ = std::min(y_ + 1, height - 1);
            break;
    }
    return true;
}

KeyResult cellKeyPress(CellCursor& cursor, BoardKey key, int width, int height,
                       const std::function<int(int x, int y, bool reversed)>& tapStatus) {
    KeyResult result;
    if (isArrow(key)) {
        result.handled = cursor.move(key, width, height);
        return result;
    }
    if (key != BoardKey::kTap && key != BoardKey::kReverseTap) {
        return result;
    }
    // Must be read before show(), which sets the flag.
    const bool wasShown = cursor.shown();
    result.handled = cursor.show(width, height);
    if (!result.handled || !wasShown) {
        return result;
    }
    MoveRequest move;
    move.status = std::max(tapStatus(cursor.x(), cursor.y(), key == BoardKey::kReverseTap), 0);
    move.x = cursor.x();
    move.y = cursor.y();
    result.move = move;
    return result;
}

std::optional<int> PaintDrag::press(int position, int mode) {
    if (position < 0) {
        mode_ = -1;
        return std::nullopt;
    }
    mode_ = mode;
    position_ = position;
    return position;
}

bool PaintDrag::takes(int position, const Filter& accepts) const {
    // The order matters: the filter runs only once a mode and a new, real place are certain.
    return mode_ != -1 && position >= 0 && position != position_ &&
           accepts(mode_, position_, position);
}

std::optional<int> PaintDrag::dragTo(int position, const Filter& accepts) {
    if (!takes(position, accepts)) {
        return std::nullopt;
    }
    position_ = position;
    return position;
}

namespace {

bool onBoard(const BoardData& board, int position) {
    // A positive width also protects callers that divide by it. A 5 x 4 board accepts 0 to 19.
    return position >= 0 && board.width() > 0 && position < board.width() * board.height();
}

}  // namespace

KeyResult CellTouchModelBase::keyPress(const BoardData& board, BoardKey key) {
    KeyResult result = cellKeyPress(
        cursor_, key, board.width(), board.height(),
        [&](int x, int y, bool reversed) { return tapStatusOn(board, x, y, reversed); });
    if (result.move) {
        drag_.setMode(result.move->status);
        drag_.setPosition(result.move->x + result.move->y * board.width());
    }
    return result;
}

TouchResult CellTouchModelBase::touchDown(const BoardData& board, int position, bool reversed) {
    if (!onBoard(board, position)) {
        position = -1;
    }
    const int w = board.width();
    // Testing the position first avoids dividing by a zero width.
    const int mode = position < 0 ? -1 : tapStatusOn(board, position % w, position / w, reversed);
    // press() runs before moveAt(), which therefore reads the new mode.
    return moveAt(board, drag_.press(position, mode));
}

TouchResult CellTouchModelBase::touchMoved(const BoardData& board, int position, bool editing) {
    if (!onBoard(board, position)) {
        position = -1;
    }
    return moveAt(board, drag_.dragTo(position, [&](int mode, int from, int to) {
        return dragAcceptsOn(board, mode, from, to, editing);
    }));
}

TouchResult CellTouchModelBase::moveAt(const BoardData& board, std::optional<int> position) const {
    TouchResult result;
    if (position) {
        MoveRequest move;
        move.status = std::max(drag_.mode(), 0);
        // On a board 5 wide, position 7 gives x = 2, y = 1.
        move.x = *position % board.width();
        move.y = *position / board.width();
        result.move = move;
    }
    return result;
}

}  // namespace lumisk
