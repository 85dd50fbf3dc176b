// The single-loop genre's edge cycle, edge-walking cursor, edge picking and drag filter.
#include "genres/tressil/tressil_touch_model.h"

#include <cmath>

namespace lumisk {

namespace {

using T = TressilBoardData;

// Both upper bounds are inclusive because a row of w cells has w + 1 grid points: on a board 3
// cells wide, x runs from 0 to 3.
bool onGrid(const TressilBoardData& board, const GridPoint& p) {
    return p.x >= 0 && p.y >= 0 && p.x <= board.width() && p.y <= board.height();
}

// The result may lie off the grid, so moveCursor() tests it with onGrid() before keeping it. The
// default case stands for the down arrow, so keys that are no arrows have to be sorted out
// beforehand, as keyPress() does.
GridPoint step(const GridPoint& p, BoardKey key) {
    switch (key) {
        case BoardKey::kLeft:
            return {p.x - 1, p.y};
        case BoardKey::kRight:
            return {p.x + 1, p.y};
        case BoardKey::kUp:
            return {p.x, p.y - 1};
        default:
            return {p.x, p.y + 1};
    }
}

}  // namespace

int TressilTouchModel::tapStatus(const TressilBoardData& board, int position, bool reversed) {
    return tapCycle(board.edgeStatusPos(position), {T::kEmpty, T::kLine, T::kCross}, reversed);
}

int TressilTouchModel::nearestEdge(const TressilBoardData& board, float x, float y, int preferred) {
    const int w = board.width();
    const int h = board.height();
    // More than a cell off the grid is too far anyway; this also keeps NaN and huge values
    // away from the conversions to int.
    if (!(x > -1 && y > -1 && x < static_cast<float>(w + 1) && y < static_cast<float>(h + 1))) {
        return -1;
    }
    // Squared distance from the point to a segment from (ax, ay) one cell along.
    auto distance2 = [&](float ax, float ay, bool horizontal) {
        const float along = horizontal ? x - ax : y - ay;
        const float across = horizontal ? y - ay : x - ax;
        // Zero while the point lies beside the segment, otherwise the distance past its nearer
        // end, so the sum below measures to the segment and not to the endless line through it.
        const float outside = std::max({0.0f, -along, along - 1});
        return outside * outside + across * across;
    };
    int best = -1;
    float bestDistance = 0.25f;  // half a cell, squared
    if (w > 0) {
        // Rounding down picks the segment along a line, rounding to the nearest picks the line,
        // and the clamps bring points just outside back to the border. At (1.3, 0.9) the
        // horizontal edge from (1, 1) has squared distance 0.01 and the vertical one from (1, 0)
        // has 0.09, so the horizontal one is returned.
        const int gx = std::clamp(static_cast<int>(std::floor(x)), 0, w - 1);
        const int gy = std::clamp(static_cast<int>(std::lround(y)), 0, h);
        const float d = distance2(static_cast<float>(gx), static_cast<float>(gy), true);
        if (d <= bestDistance) {
            best = board.getPosX(gx, gy, T::kHorizontal);
            bestDistance = d;
        }
    }
    if (h > 0) {
        const int gx = std::clamp(static_cast<int>(std::lround(x)), 0, w);
        const int gy = std::clamp(static_cast<int>(std::floor(y)), 0, h - 1);
        const float d = distance2(static_cast<float>(gx), static_cast<float>(gy), false);
        // On a grid point both candidates stand at 0, in the centre of a cell both at 0.25; the
        // horizontal one found first then stays unless the vertical direction is preferred.
        // Without a horizontal candidate, a vertical edge at exactly half a cell still counts.
        const bool tieGoesHere = preferred == T::kVertical || best < 0;
        if (d < bestDistance || (tieGoesHere && d <= bestDistance)) {
            best = board.getPosX(gx, gy, T::kVertical);
        }
    }
    return best;
}

bool TressilTouchModel::ensureShown(const TressilBoardData& board) {
    const int w = board.width();
    const int h = board.height();
    // One dimension of 0 still leaves edges: a board 0 wide and 3 high has three vertical ones in
    // a single column.
    if (w <= 0 && h <= 0) {
        return false;
    }
    // A cursor kept from a larger board may stand outside this one, so both ends are checked even
    // when it is already shown.
    if (!shown_ || !onGrid(board, tail_) || !onGrid(board, head_)) {
        // Home: the top edge of the top-left cell, or the left one on a board one point wide.
        tail_ = {0, 0};
        head_ = w > 0 ? GridPoint{1, 0} : GridPoint{0, 1};
        shown_ = true;
    }
    return true;
}

void TressilTouchModel::moveCursor(const TressilBoardData& board, BoardKey key) {
    const bool horizontal = tail_.y == head_.y;
    const bool along = horizontal == (key == BoardKey::kLeft || key == BoardKey::kRight);
    if (!along) {
        // Turning at the head.
        const GridPoint next = step(head_, key);
        if (onGrid(board, next)) {
            // The tail has to take the old head before the head moves on; in the other order both
            // ends would fall on one point.
            tail_ = head_;
            head_ = next;
        }
        return;
    }
    // The end of the edge that lies the arrow's way leads.
    const GridPoint lead = step(tail_, key) == head_ ? head_ : tail_;
    const GridPoint trail = lead == head_ ? tail_ : head_;
    const GridPoint next = step(lead, key);
    if (onGrid(board, next)) {
        tail_ = lead;
        head_ = next;
    } else {
        tail_ = trail;
        head_ = lead;
    }
}

KeyResult TressilTouchModel::keyPress(const TressilBoardData& board, BoardKey key) {
    KeyResult result;
    if (key == BoardKey::kCancel) {
        return result;
    }
    // Has to be read before ensureShown() sets shown_: the key that brings the cursor up, arrow or
    // tap, does nothing else.
    const bool wasShown = shown_;
    if (!ensureShown(board)) {
        return result;
    }
    result.handled = true;
    if (!wasShown) {
        return result;
    }
    if (isArrow(key)) {
        moveCursor(board, key);
        return result;
    }
    const int position = cursorPosition(board);
    MoveRequest move;
    // tapStatus() may answer -1; the move and the drag mode below then get 0 instead of a negative
    // status.
    move.status = std::max(tapStatus(board, position, key == BoardKey::kReverseTap), 0);
    move.pos = position;
    result.move = move;
    drag_.setMode(move.status);
    drag_.setPosition(position);
    return result;
}

int TressilTouchModel::sideNear(unsigned c, float x, float y) {
    const float fc = static_cast<float>(c);
    if (x < 0) {
        x += fc;
    }
    if (y < 0) {
        y += fc;
    }
    const float h = static_cast<float>(c / 2);
    // The square of a quarter cell. With c = 40 the radius is 10: the offset (26, 5) is 6 and 5
    // away from the top midpoint (20, 0), and 61 < 100 selects the top side, while (20, 10) gives
    // exactly 100 and selects none.
    const float r2 = fc * fc / 16;
    auto near = [&](float mx, float my) {
        const float dx = x - mx;
        const float dy = y - my;
        return dx * dx + dy * dy < r2;
    };
    if (near(h, 0)) {
        return kSideTop;
    }
    if (near(0, h)) {
        return kSideLeft;
    }
    if (near(fc, h)) {
        return kSideRight;
    }
    if (near(h, fc)) {
        return kSideBottom;
    }
    return kSideNone;
}

int TressilTouchModel::edgeUnder(const TressilBoardData& board, float x, float y, unsigned c) {
    if (c == 0) {
        return -1;
    }
    const int w = board.width();
    const int h = board.height();
    const float fc = static_cast<float>(c);
    // Rounding down, not towards zero, puts points just above or left of the board into row or
    // column -1, whose bottom or right sides are the border edges. With c = 40, the point (66, -5)
    // falls into cell (1, -1) at offset (26, 35), near its bottom side, which is the horizontal
    // edge from (1, 0).
    const float fx = std::floor(x / fc);
    const float fy = std::floor(y / fc);
    // Only the cells from -1 to the width (height) have a side on the board; anything
    // further (or not a number) selects nothing and never reaches an integer conversion.
    if (!(fx >= -1 && fx <= static_cast<float>(w) && fy >= -1 && fy <= static_cast<float>(h))) {
        return -1;
    }
    const int cx = static_cast<int>(fx);
    const int cy = static_cast<int>(fy);
    const float lx = x - static_cast<float>(cx) * fc;
    const float ly = y - static_cast<float>(cy) * fc;
    int gx = cx;
    int gy = cy;
    int direction = T::kHorizontal;
    switch (sideNear(c, lx, ly)) {
        case kSideTop:
            break;
        case kSideLeft:
            direction = T::kVertical;
            break;
        case kSideRight:
            gx = cx + 1;
            direction = T::kVertical;
            break;
        case kSideBottom:
            gy = cy + 1;
            break;
        default:
            return -1;
    }
    if (gx < 0 || gy < 0) {
        return -1;
    }
    // Horizontal edges start at w columns in h + 1 rows, vertical ones at w + 1 columns in h rows,
    // so the limits depend on the direction.
    if (direction == T::kHorizontal ? (gx > w - 1 || gy > h) : (gx > w || gy > h - 1)) {
        return -1;
    }
    return board.getPosX(gx, gy, direction);
}

int TressilTouchModel::edgeOfTouch(const TressilBoardData& board, const TouchPoint& touch,
                                   bool dragging) const {
    const int position = edgeUnder(board, touch.x, touch.y, touch.cell);
    if (position >= 0 || !touch.pointer || touch.cell == 0) {
        return position;
    }
    const float fc = static_cast<float>(touch.cell);
    // Edge positions hold the direction in their lowest bit.
    const int preferred = dragging && drag_.position() >= 0 ? drag_.position() % 2 : T::kHorizontal;
    return nearestEdge(board, touch.x / fc, touch.y / fc, preferred);
}

bool TressilTouchModel::dragAccepts(const TressilBoardData& board, int mode, int, int to,
                                    bool editing) {
    if (!editing) {
        return false;
    }
    switch (mode) {
        case T::kEmpty:
        case T::kLine:
            return true;
        case T::kCross:
            return board.edgeStatusPos(to) == T::kEmpty;
        // Also reached with mode -1, which a press on no edge hands to the drag, so such a drag
        // writes nothing.
        default:
            return false;
    }
}

bool TressilTouchModel::dragTakes(const TressilBoardData& board, int position, bool editing) const {
    return drag_.takes(position, filterOn(board, editing));
}

PaintDrag::Filter TressilTouchModel::filterOn(const TressilBoardData& board, bool editing) {
    return [&board, editing](int mode, int from, int to) {
        return dragAccepts(board, mode, from, to, editing);
    };
}

TouchResult TressilTouchModel::moveAt(std::optional<int> position) const {
    TouchResult result;
    if (position) {
        MoveRequest move;
        move.status = std::max(drag_.mode(), 0);
        move.pos = *position;
        result.move = move;
    }
    return result;
}

TouchResult TressilTouchModel::touchDown(const TressilBoardData& board, const TouchPoint& touch,
                                         bool reversed) {
    const int position = edgeOfTouch(board, touch, false);
    const int mode = position < 0 ? -1 : tapStatus(board, position, reversed);
    // The press is evaluated before moveAt() runs, so moveAt() already reads the mode that this
    // touch has set.
    return moveAt(drag_.press(position, mode));
}

TouchResult TressilTouchModel::touchMoved(const TressilBoardData& board, const TouchPoint& touch,
                                          bool editing) {
    return moveAt(drag_.dragTo(edgeOfTouch(board, touch, true), filterOn(board, editing)));
}

}  // namespace lumisk
