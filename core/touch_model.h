// The keyboard's side of a board, shared by every genre's touch model: the keys a board
// hears, the cell cursor they move and what a key asks of the board. A genre's touch model
// (genres/<genre>/<genre>_touch_model.h) holds its tap cycle and turns keys into moves in
// the form its rules take them (MoveRequest); the board views only convert key events and
// forward them. Plain C++: no drawing, no windows.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "core/genre_rules.h"

namespace lumisk {

enum class BoardKey {
    kLeft,
    kRight,
    kUp,
    kDown,
    // A tap at the cursor (Space, Return).
    kTap,
    // The tap of the reversed cycle, as with shift mode held (Shift+Space, X).
    kReverseTap,
    // Drops what the keys have under way (Escape).
    kCancel
};

inline bool isArrow(BoardKey key) {
    return key == BoardKey::kLeft || key == BoardKey::kRight || key == BoardKey::kUp ||
           key == BoardKey::kDown;
}

// What a key did. `handled` is false for a key that means nothing to the board now (it is
// left to the screen: Escape with nothing under way asks to quit); when it is true the
// board is drawn again. `move`, when present, is to be made at once through the view's
// move path (its time is left 0 for the caller to stamp).
struct KeyResult {
    bool handled = false;
    std::optional<MoveRequest> move;
};

// The tap cycle of three statuses: cycle[0] -> cycle[1] -> cycle[2] -> cycle[0], the other
// way round when `reversed`; -1 for a status outside the cycle.
int tapCycle(int status, const std::array<int, 3>& cycle, bool reversed);

// A cursor on the cells of a board: hidden until the first key, then shown on cell (0, 0).
class CellCursor {
public:
    bool shown() const { return shown_; }
    int x() const { return x_; }
    int y() const { return y_; }
    // The cell's position, x + y * width.
    int position(int width) const { return x_ + y_ * width; }

    // Shows the cursor at (0, 0) when it is hidden, otherwise moves it one cell the way of
    // an arrow, stopping at the board's edges. False (nothing changes) for a board without
    // cells and for keys that are not arrows. A cursor left outside a board (one loaded
    // since) is brought back inside first.
    bool move(BoardKey key, int width, int height);
    // Shows the cursor where it is, inside the board; false for a board without cells.
    bool show(int width, int height);
    void hide() { shown_ = false; }

private:
    bool shown_ = false;
    int x_ = 0;
    int y_ = 0;
};

// The keys of a board whose places are cells: arrows move the cursor; a tap asks for the
// status `tapStatus(x, y, reversed)` at the cursor (a negative status, a tap that means
// nothing there, asks for 0, which the rules refuse or take as "clear", as a touch does).
// A tap while the cursor is hidden only shows it. kCancel is not handled.
KeyResult cellKeyPress(CellCursor& cursor, BoardKey key, int width, int height,
                       const std::function<int(int x, int y, bool reversed)>& tapStatus);

// A genre's touch model on cells: its tap cycle, and the cursor that keys move over the
// board of `Data` (the genre's rules class).
template <class Data>
class CellTouchModel {
public:
    virtual ~CellTouchModel() = default;

    // The status a tap on (x, y) applies: the next in the genre's cycle, or the previous one
    // when `reversed` (shift mode held, the right button, Shift+Space); -1 for none.
    virtual int tapStatus(const Data& board, int x, int y, bool reversed) const = 0;

    // What `key` does on `board`; a tap's move carries status, x and y.
    KeyResult keyPress(const Data& board, BoardKey key) {
        return cellKeyPress(cursor_, key, board.width(), board.height(),
                            [&](int x, int y, bool reversed) {
                                return tapStatus(board, x, y, reversed);
                            });
    }

    const CellCursor& cursor() const { return cursor_; }
    CellCursor& cursor() { return cursor_; }

private:
    CellCursor cursor_;
};

}  // namespace lumisk
