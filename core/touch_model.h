// The input side of a board, shared by every genre's touch model: the keys a board hears,
// the cell cursor they move and what a key asks of the board; the touch steps a board hears
// and the drag that paints one status across its places. A genre's touch model
// (genres/<genre>/<genre>_touch_model.h) holds its tap cycle and its drag filter, and turns
// keys and touches into moves in the form its rules take them (MoveRequest); the board views
// only convert key and touch events and apply the moves. Plain C++: no drawing, no windows.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "core/board_data.h"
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

// What a touch step (a touch going down, moving, lifting or taken away) did. `move`, when
// present, is to be made at once through the view's move path (its time is left 0 for the
// caller to stamp). `click`: the step is answered with the click even though no move may
// change the board (the rectangle genre clicks at every step its rectangle follows; the
// other genres click for a move that changed the board alone). `redraw`: the touch model's
// own drawing changed (the rectangle under way), so the board is drawn again.
struct TouchResult {
    std::optional<MoveRequest> move;
    bool click = false;
    bool redraw = false;
};

// A drag that paints one status across the places of a board (its cells, or the edges of
// the loop genre). A touch going down on a place takes the status its tap applies there as
// its mode, and applies it there (a mode of -1, a tap that means nothing there, applies 0,
// which the rules refuse or take as "clear", as a tap does). As the touch moves on, and
// where it lifts, each further place the genre's filter accepts gets the mode too, and
// becomes the place the filter measures from. A touch that goes down on no place has no
// mode and paints nothing, also when it is then dragged onto the board.
class PaintDrag {
public:
    // The genre's filter: whether a drag painting `mode` whose last place was `from` paints
    // `to` as it goes on. Asked only while there is a mode, for a place (not -1) other
    // than `from`.
    using Filter = std::function<bool(int mode, int from, int to)>;

    // The status the touch applies; -1 for none.
    int mode() const { return mode_; }
    void setMode(int mode) { mode_ = mode; }
    // The place the mode was last applied at; it stays after the touch lifts.
    int position() const { return position_; }
    void setPosition(int position) { position_ = position; }
    // Forgets the mode: nothing is painted until the next touch goes down.
    void reset() { mode_ = -1; }

    // A touch going down on `position` (-1 for none) whose tap applies `mode` there: the
    // place to apply max(mode, 0) at, or nothing (and no mode) for no place.
    std::optional<int> press(int position, int mode);
    // Whether the drag would paint `position` (-1 for none) now: there is a mode, the place
    // is not the last one, and `accepts` takes it.
    bool takes(int position, const Filter& accepts) const;
    // The touch moved, or lifted, onto `position` (-1 for none): the place to apply the
    // mode at, when takes() it; otherwise nothing.
    std::optional<int> dragTo(int position, const Filter& accepts);

private:
    int mode_ = -1;
    int position_ = 0;
};

// What every cell genre's touch model does, over the board as the common rules base: the
// tap cycle and the drag filter (which CellTouchModel<Data> asks of the genre in its own
// rules type), the cursor that keys move, and the drag that touches paint. Touches name the
// cell under them by its position x + y * width, -1 for a point off the board; the moves
// they give carry status, x and y, like a tap's. The board views hold one through this
// class, so their touch and key handling is written once.
class CellTouchModelBase {
public:
    virtual ~CellTouchModelBase() = default;

    // The genre's tap cycle on cell (x, y) of `board`; see CellTouchModel::tapStatus().
    virtual int tapStatusOn(const BoardData& board, int x, int y, bool reversed) const = 0;
    // The genre's drag filter; see CellTouchModel::dragAccepts().
    virtual bool dragAcceptsOn(const BoardData& board, int mode, int from, int to,
                               bool editing) const = 0;

    // What `key` does on `board`; a tap's move carries status, x and y. A tap also becomes
    // the drag's mode and place, as a touch going down there would.
    KeyResult keyPress(const BoardData& board, BoardKey key);

    // A touch going down on cell `position`: the tap there (of the reversed cycle when
    // `reversed`: shift mode held, or the right button) starts the drag and is its move.
    // Off the board it starts nothing, and forgets the last touch's mode.
    TouchResult touchDown(const BoardData& board, int position, bool reversed);
    // The touch moved, or lifted, onto cell `position`: the drag's mode there when the
    // filter takes the cell. `editing` is false while the board shows the errors of a check.
    TouchResult touchMoved(const BoardData& board, int position, bool editing);
    TouchResult touchUp(const BoardData& board, int position, bool editing) {
        return touchMoved(board, position, editing);
    }

    const CellCursor& cursor() const { return cursor_; }
    CellCursor& cursor() { return cursor_; }
    const PaintDrag& drag() const { return drag_; }
    PaintDrag& drag() { return drag_; }

private:
    // The move applying the drag's mode at `position`, when there is one.
    TouchResult moveAt(const BoardData& board, std::optional<int> position) const;

    CellCursor cursor_;
    PaintDrag drag_;
};

// A genre's touch model on cells: its tap cycle and drag filter over the board of `Data`
// (the genre's rules class), with the cursor and the drag of CellTouchModelBase. The board
// handed to the base's calls must be a `Data`.
template <class Data>
class CellTouchModel : public CellTouchModelBase {
public:
    // The status a tap on (x, y) applies: the next in the genre's cycle, or the previous one
    // when `reversed` (shift mode held, the right button, Shift+Space); -1 for none.
    virtual int tapStatus(const Data& board, int x, int y, bool reversed) const = 0;
    // The genre's drag filter: whether a drag painting `mode`, whose last cell was `from`,
    // paints cell `to` (both on the board, and not the same). `editing` is false while the
    // board shows the errors of a check.
    virtual bool dragAccepts(const Data& board, int mode, int from, int to, bool editing) const = 0;

    int tapStatusOn(const BoardData& board, int x, int y, bool reversed) const final {
        return tapStatus(static_cast<const Data&>(board), x, y, reversed);
    }
    bool dragAcceptsOn(const BoardData& board, int mode, int from, int to,
                       bool editing) const final {
        return dragAccepts(static_cast<const Data&>(board), mode, from, to, editing);
    }
};

}  // namespace lumisk
