// The rectangle-division genre's starting rectangle, and the rectangles of touches and keys.
#include "genres/quibra/quibra_touch_model.h"

#include <cstdlib>

namespace lumisk {

// The rectangle returned starts at the corner that stays fixed and ends at the touched cell, which
// is why keyPress() and touchMoved() can stretch it by replacing the end alone. `position` must
// not be negative; touchDown() rejects -1 before calling.
AreaRef QuibraTouchModel::startArea(const QuibraBoardData& board, int position) {
    const int w = board.width();
    const int x = position % w;
    const int y = position / w;
    if (const QuibraArea* area = board.areaAtPos(position)) {
        // The far corner on each axis; a tie takes the end corner's.
        const long long sx = area->sx();
        // Signed 64-bit values let the differences below go negative without wrapping.
        const long long ex = area->ex();
        const long long sy = area->sy();
        const long long ey = area->ey();
        // In a rectangle over columns 2 to 5, a touch on column 3 is 1 from the start and 2 from
        // the end, so 5 stays fixed. Over columns 2 to 4 both distances are 1, the test fails and
        // the end, 4, is taken.
        const long long farX = std::llabs(sx - x) > std::llabs(ex - x) ? sx : ex;
        const long long farY = std::llabs(sy - y) > std::llabs(ey - y) ? sy : ey;
        return QuibraArea::initAreaSx(static_cast<std::int32_t>(farX),
                                      static_cast<std::int32_t>(farY),
                                      static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    }
    return QuibraArea::initAreaSx(x, y, static_cast<std::uint32_t>(x),
                                  static_cast<std::uint32_t>(y));
}

KeyResult QuibraTouchModel::keyPress(const QuibraBoardData& board, BoardKey key) {
    const int w = board.width();
    const int h = board.height();
    KeyResult result;
    if (key == BoardKey::kCancel) {
        // Read before the reset, which would otherwise make this false every time.
        result.handled = pending_ != nullptr;
        pending_.reset();
        return result;
    }
    if (isArrow(key)) {
        result.handled = cursor_.move(key, w, h);
        if (result.handled && pending_) {
            const int p = cursor_.position(w);
            // Once set, this stays set until a new rectangle starts, so going away and coming back
            // to the first cell still places a rectangle instead of counting as a tap.
            moved_ = moved_ || p != startPos_;
            pending_ = QuibraArea::initAreaSx(pending_->sx(), pending_->sy(),
                                              static_cast<std::uint32_t>(cursor_.x()),
                                              static_cast<std::uint32_t>(cursor_.y()));
        }
        return result;
    }
    // Taken before show(), so that the press that reveals the cursor can be told from one that
    // acts on a cell.
    const bool wasShown = cursor_.shown();
    result.handled = cursor_.show(w, h);
    if (!result.handled || !wasShown) {
        return result;
    }
    const int x = cursor_.x();
    const int y = cursor_.y();
    const int p = cursor_.position(w);
    if (!pending_) {
        pending_ = startArea(board, p);
        startPos_ = p;
        moved_ = false;
        return result;
    }
    MoveRequest move;
    // For a tap the pending rectangle is ignored: it may span most of a placed one, while the move
    // concerns the cursor's cell alone.
    if (!moved_) {
        move.x = x;
        move.y = y;
        if (board.areaAtPos(p) == nullptr) {
            move.area = std::array<int, 4>{x, y, x, y};
        }
    } else {
        // The start corner comes from the pending rectangle, not from startPos_, since it may be
        // the far corner of a rectangle that was already there.
        move.x = pending_->sx();
        move.y = pending_->sy();
        move.area = std::array<int, 4>{pending_->sx(), pending_->sy(), x, y};
    }
    pending_.reset();
    result.move = move;
    return result;
}

TouchResult QuibraTouchModel::touchDown(const QuibraBoardData& board, int position, bool editing) {
    TouchResult result;
    if (position < 0) {
        return result;
    }
    // The keys' rectangle goes even when the board is frozen.
    pending_.reset();
    touchStart_ = position;
    touchPosition_ = position;
    // Frozen, no rectangle is started, so none is left behind by a lift that is refused.
    touchArea_ = editing ? startArea(board, position) : nullptr;
    result.click = editing;
    result.redraw = editing;
    return result;
}

TouchResult QuibraTouchModel::touchMoved(const QuibraBoardData& board, int position, bool editing) {
    TouchResult result;
    // Movement inside one cell ends here, so a click is given per cell entered and not per event.
    if (position < 0 || !editing || position == touchPosition_ || !touchArea_) {
        return result;
    }
    const int w = board.width();
    // Leaving the cell is final: no position equals -1, so returning to the first cell no longer
    // makes a tap.
    touchStart_ = -1;
    touchPosition_ = position;
    touchArea_ = QuibraArea::initAreaSx(touchArea_->sx(), touchArea_->sy(),
                                        static_cast<std::uint32_t>(position % w),
                                        static_cast<std::uint32_t>(position / w));
    result.click = true;
    result.redraw = true;
    return result;
}

TouchResult QuibraTouchModel::touchUp(const QuibraBoardData& board, int position, bool editing) {
    TouchResult result;
    if (position < 0 || !editing) {
        return result;
    }
    if (!touchArea_) {
        touchStart_ = -1;
        return result;
    }
    touchPosition_ = position;
    const int w = board.width();
    const int x = position % w;
    const int y = position / w;
    MoveRequest move;
    // A lift on another cell fails this test even if no touchMoved() came before it, and so makes
    // a rectangle.
    if (touchStart_ == position) {
        move.x = x;
        move.y = y;
        if (board.areaAtPos(position) == nullptr) {
            move.area = std::array<int, 4>{x, y, x, y};
        }
    } else {
        move.x = touchArea_->sx();
        move.y = touchArea_->sy();
        move.area = std::array<int, 4>{move.x, move.y, x, y};
    }
    result.move = move;
    result.click = true;
    result.redraw = true;
    // Comes last because the move above reads touchArea_ and touchStart_.
    dropTouch();
    return result;
}

TouchResult QuibraTouchModel::touchCancelled() {
    TouchResult result;
    // Must be read before dropTouch() clears the rectangle.
    result.redraw = touchArea_ != nullptr;
    dropTouch();
    return result;
}

void QuibraTouchModel::dropTouch() {
    touchArea_.reset();
    touchStart_ = -1;
}

}  // namespace lumisk
