// Drawing and touches of the single-loop board.
#include "genres/tressil/ui_tressil_board_view.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "board/board_geometry.h"
#include "platform/view_frame.h"

namespace lumisk {

namespace {

using T = TressilBoardData;

// The error set's places by kind, read once per drawing: a flag per cell, grid point and
// edge position that the set names.
struct ErrorFlags {
    // The three vectors are indexed differently: numbers by x + y * w, points by x + y * (w + 1),
    // loops by edge position. They stay empty unless errors are on display.
    std::vector<unsigned char> numbers;
    std::vector<unsigned char> points;
    std::vector<unsigned char> loops;

    // A position outside the board is dropped here, so an error record that doesn't fit the board
    // can't write past the vector.
    static void mark(std::vector<unsigned char>& flags, int position) {
        if (position >= 0 && position < static_cast<int>(flags.size())) {
            flags[position] = 1;
        }
    }
    // An empty vector answers false for all positions, which lets drawRect() ask without first
    // checking whether errors are shown.
    static bool holds(const std::vector<unsigned char>& flags, int position) {
        return position >= 0 && position < static_cast<int>(flags.size()) && flags[position] != 0;
    }
};

CheckElement errorElement(int type, int position) {
    return CheckElement(
        std::shared_ptr<const ErrorRecord>(TressilError::errorWithPosition(type, position)));
}

}  // namespace

UITressilBoardView::UITressilBoardView(QWidget* parent) : UIBoardView(parent) {}

// Takes ownership of the board. The sizing, drawing and touch methods dereference boardData_
// without a null check, so a board has to be set before they run. The touch model is left as it
// is, cursor included, and no redraw is asked for here.
void UITressilBoardView::setBoardData(std::unique_ptr<TressilBoardData> boardData) {
    boardData_ = std::move(boardData);
}

// Only the drag is forgotten; the keyboard cursor keeps its place and stays shown.
void UITressilBoardView::resetTouchMode() {
    touchModel_.drag().reset();
}

unsigned UITressilBoardView::cellSize() const {
    const Rect bounds = viewBounds(*this);
    // The extra cell in each direction leaves room around the centred grid for border lines and
    // for touches just outside. A 10 by 10 board in a view of 330 by 440 gets min(330 / 11, 440 /
    // 11) = 30.
    const float a = bounds.width / static_cast<float>(boardData_->width() + 1);
    const float b = bounds.height / static_cast<float>(boardData_->height() + 1);
    const float c = std::min(a, b);
    // Written as a negation so that NaN ends here too, along with zero and negative sizes. The
    // result can still be 0 for a size below one point, so callers have to cope with 0.
    if (!(c > 0)) {
        return 0;
    }
    // The cap comes before the conversion, because converting a float too large for unsigned is
    // undefined. The fraction is cut off, so cells are a whole number of points.
    return static_cast<unsigned>(std::min(c, 1e6f));
}

Point UITressilBoardView::drawOPoint(unsigned c) const {
    return centredBoardOrigin(viewBounds(*this), boardData_->width(), boardData_->height(), c);
}

int UITressilBoardView::positionRasterInt(const Point& point) const {
    const unsigned c = cellSize();
    if (c == 0) {
        return -1;
    }
    const Point o = drawOPoint(c);
    // Follows the quarter-cell rule alone; positionOfTouch() adds the nearest edge for a mouse
    // pointer.
    return TressilTouchModel::edgeUnder(*boardData_, point.x - o.x, point.y - o.y, c);
}

int UITressilBoardView::toggleStatusPos(int position) const {
    return TressilTouchModel::tapStatus(*boardData_, position, shiftTouch());
}

TressilTouchModel::TouchPoint UITressilBoardView::touchPoint(const Touch& touch) const {
    const unsigned c = cellSize();
    const Point o = drawOPoint(c);
    // Makes the location relative to grid point (0, 0). A cell size of 0 is passed on as it is,
    // and edgeOfTouch() answers it with -1.
    return {touch.location.x - o.x, touch.location.y - o.y, c, touch.pointer};
}

int UITressilBoardView::positionOfTouch(const Touch& touch, bool dragging) const {
    return touchModel_.edgeOfTouch(*boardData_, touchPoint(touch), dragging);
}

bool UITressilBoardView::dragValidPos(int position) const {
    return touchModel_.dragTakes(*boardData_, position, editorStatus() == kEditorStatusEditing);
}

void UITressilBoardView::updateTouch() {
    applyMove(touchMode() < 0 ? T::kEmpty : touchMode(), touchPos());
}

// Touches, keys and updateTouch() all write through here, so the refusal during error display and
// the choice of what to redraw hold for each of them.
void UITressilBoardView::applyMove(int status, int position) {
    if (editorStatus() == kEditorStatusErrorDisplay) {
        return;
    }
    if (!boardData_->isEdgeOnBoard(position)) {
        return;
    }
    // A move may write more edges than the one touched: every edge whose status it changed
    // is drawn again, alone, unless the cursor is on show (or was at the last drawing).
    const std::vector<CellStatus> before = boardData_->status();
    if (boardData_->updateStatus(status, currentTime(), position)) {
        playTouch();
        const std::vector<CellStatus>& after = boardData_->status();
        // With a changed size the indexes no longer match. The cursor's band and ring extend past
        // the edge, and one drawn last time has to be wiped even if it is hidden now, so these
        // cases redraw the whole view.
        if (after.size() != before.size() || cursorDrawn_ || touchModel_.cursorShown()) {
            setNeedsDisplay();
            return;
        }
        std::vector<Rect> rects;
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (!(after[i] == before[i])) {
                const std::optional<Rect> region = edgeRegion(static_cast<int>(i));
                // Without a region for a changed edge the partial redraw would miss it, so the
                // whole view is drawn instead.
                if (!region) {
                    setNeedsDisplay();
                    return;
                }
                rects.push_back(*region);
            }
        }
        setNeedsDisplayInRects(rects);
    }
}

std::optional<Rect> UITressilBoardView::edgeRegion(int position) const {
    const int w = boardData_->width();
    const int h = boardData_->height();
    if (position < 0 || !boardData_->isEdgeOnBoard(position)) {
        return std::nullopt;
    }
    // A position is twice the index of the edge's grid point plus the direction, and the points
    // run row by row, w + 1 to a row. With w = 5, position 27 gives point 13, so x = 13 % 6 = 1
    // and y = 13 / 6 = 2, with direction bit 1.
    const int point = position / 2;
    const int x = point % (w + 1);
    const int y = point / (w + 1);
    if (y > h) {
        return std::nullopt;
    }
    const unsigned cs = cellSize();
    const Point o = drawOPoint(cs);
    const float c = static_cast<float>(cs);
    // Wider than a cross, which reaches a tenth of a cell to either side, and than half a line's
    // width; the 2 points cover the cutting to whole points. drawRect() uses the same reach, so
    // what lies in this region is drawn again. With c = 40 the margin is 12 and a horizontal edge
    // gets 64 by 24.
    const float margin = c / 4 + 2;
    const float left = o.x + c * static_cast<float>(x) - margin;
    const float top = o.y + c * static_cast<float>(y) - margin;
    if (position % 2 == T::kVertical) {
        return Rect{left, top, 2 * margin, c + 2 * margin};
    }
    return Rect{left, top, c + 2 * margin, 2 * margin};
}

void UITressilBoardView::applyTouchResult(const TouchResult& result) {
    if (result.move) {
        applyMove(result.move->status, result.move->pos);
    }
}

void UITressilBoardView::touchesBegan(const TouchSet& touches) {
    if (!touches.empty()) {
        // Only the first touch counts. The press reaches the model even while errors are shown;
        // applyMove() is what then holds back the write.
        applyTouchResult(touchModel_.touchDown(*boardData_, touchPoint(touches.front()),
                                               shiftTouch() || touches.front().secondary));
    }
}

void UITressilBoardView::touchesMoved(const TouchSet& touches) {
    if (!touches.empty()) {
        applyTouchResult(touchModel_.touchMoved(*boardData_, touchPoint(touches.front()),
                                                editorStatus() == kEditorStatusEditing));
    }
}

void UITressilBoardView::touchesEnded(const TouchSet& touches) {
    if (!touches.empty()) {
        applyTouchResult(touchModel_.touchUp(*boardData_, touchPoint(touches.front()),
                                             editorStatus() == kEditorStatusEditing));
    }
}

bool UITressilBoardView::boardKeyPressed(BoardKey key) {
    const KeyResult result = touchModel_.keyPress(*boardData_, key);
    if (result.move) {
        applyMove(result.move->status, result.move->pos);
    }
    if (result.handled) {
        // Needed even without a move: an arrow changes only the cursor, and applyMove() redraws
        // nothing unless the board changed.
        setNeedsDisplay();
    }
    return result.handled;
}

void UITressilBoardView::drawCursor(DrawingContext& context, const Point& origin,
                                    float cell) const {
    // Recorded before the early return, so that a drawing without the cursor clears the flag and
    // applyMove() may go back to redrawing single edges.
    cursorDrawn_ = touchModel_.cursorShown();
    if (!cursorDrawn_) {
        return;
    }
    const float px = origin.x + cell * touchModel_.cursorX();
    const float py = origin.y + cell * touchModel_.cursorY();
    // The outline encloses a band of a fifth of a cell to both sides of the edge: with a cell of
    // 40, a horizontal edge gets a box of 40 by 16 and the ring at the head has radius 5.2.
    const float half = cell * 0.2f;
    const Rect around = touchModel_.cursorDirection() == T::kHorizontal
                            ? Rect{px, py - half, cell, 2 * half}
                            : Rect{px - half, py, 2 * half, cell};
    const float width = std::max(2.0f, cell / 12);
    drawCursorOutline(context, around, width);
    const float r = cell * 0.13f;
    const GridPoint& head = touchModel_.head();
    context.setLineWidth(width);
    context.addEllipseInRect(
        {origin.x + cell * head.x - r, origin.y + cell * head.y - r, 2 * r, 2 * r});
    context.strokePath();
}

// Strokes one edge by itself and looks its error up in the set directly, without the flags that
// drawRect() prepares. The line width has to be set by the caller.
void UITressilBoardView::drawLine(DrawingContext& context, const Point& origin, float dotSize,
                                  float cellSize, int x, int y, int direction) {
    const int p = boardData_->getPosX(x, y, direction);
    if (boardData_->edgeStatusPos(p) != T::kLine) {
        return;
    }
    context.setStrokeColor(editorStatus() == kEditorStatusErrorDisplay &&
                                   errorPosContains(errorElement(TressilError::kLoopError, p))
                               ? errorColor_
                               : lineColor_);
    addEdge(context, origin, dotSize, cellSize, x, y, direction);
    context.strokePath();
}

void UITressilBoardView::addEdge(DrawingContext& context, const Point& origin, float dotSize,
                                 float cellSize, int x, int y, int direction) {
    // Cutting to whole points keeps lines on the same raster as the crosses. With origin 10.5,
    // cell 40 and x = 2, 90.5 becomes 90, and a dot size of 4 makes a horizontal line run from 94
    // to 126. The path is only extended; the caller strokes it.
    const float px = static_cast<float>(static_cast<int>(x * cellSize + origin.x));
    const float py = static_cast<float>(static_cast<int>(cellSize * y + origin.y));
    if (direction != T::kVertical) {
        context.moveToPoint(px + dotSize, py);
        context.addLineToPoint(px + cellSize - dotSize, py);
    } else {
        context.moveToPoint(px, py + dotSize);
        context.addLineToPoint(px, py + cellSize - dotSize);
    }
}

void UITressilBoardView::drawRect(DrawingContext& context, const Rect& dirty) {
    const TressilBoardData& data = *boardData_;
    const int w = data.width();
    const int h = data.height();
    const unsigned c = cellSize();
    const Point o = drawOPoint(c);
    const float ox = o.x;
    const float oy = o.y;
    const float fc = static_cast<float>(c);
    // Divided as double, so c = 45 gives 4.5; the text offsets further down use whole-number
    // division instead.
    const float d = static_cast<float>(c / 10.0);
    const float lw = static_cast<float>(c / 15.0);
    // What is out of reach of the dirty rectangle is left out: cells [x0, x1) x [y0, y1)
    // are those whose squares, grown by a quarter cell, meet it, and one more on every side;
    // grid points and edges are those of these cells. None of the shapes of one path touch
    // another, so leaving some out changes none of the others.
    const auto reaching = [&](float from, float length, float start, int count) {
        const float reach = fc / 4 + 2;
        // Comparing a value with itself fails only for NaN. Without usable numbers the whole range
        // is drawn, which costs time but leaves nothing out.
        if (!(fc > 0) || !(from == from) || !(length == length)) {
            return std::pair<int, int>(0, count);
        }
        // With fc = 40, start = 10, from = 100 and length = 30 the reach is 12: first is floor(78
        // / 40) - 1 = 0 and end is ceil(132 / 40) + 1 = 5, so cells 0 to 4 are drawn. The bounds
        // are clamped as doubles, so a huge rectangle can't overflow the int.
        const double first = std::floor((static_cast<double>(from) - reach - start) / fc) - 1;
        const double end = std::ceil((static_cast<double>(from) + length + reach - start) / fc) + 1;
        return std::pair<int, int>(
            static_cast<int>(std::clamp(first, 0.0, static_cast<double>(count))),
            static_cast<int>(std::clamp(end, 0.0, static_cast<double>(count))));
    };
    const auto [x0, x1] = reaching(dirty.x, dirty.width, ox, w);
    const auto [y0, y1] = reaching(dirty.y, dirty.height, oy, h);
    // Grid points and edges run one further than the cells.
    const int px1 = std::min(x1 + 1, w + 1);
    // For cells [0, 5) this gives grid points 0 to 5, so the far sides of the last cell are
    // included.
    const int py1 = std::min(y1 + 1, h + 1);

    ErrorFlags errors;
    if (editorStatus() == kEditorStatusErrorDisplay && errorPos()) {
        // Widened before multiplying, so the product is not computed in int.
        errors.numbers.assign(static_cast<std::size_t>(w) * h, 0);
        errors.points.assign(static_cast<std::size_t>(w + 1) * (h + 1), 0);
        errors.loops.assign(data.status().size(), 0);
        for (const CheckElement& element : *errorPos()) {
            const auto* error = element.recordAs<TressilError>();
            if (error == nullptr) {
                continue;
            }
            switch (error->type()) {
                case TressilError::kNumberError:
                    ErrorFlags::mark(errors.numbers, error->position());
                    break;
                case TressilError::kPointError:
                    ErrorFlags::mark(errors.points, error->position());
                    break;
                case TressilError::kLoopError:
                    ErrorFlags::mark(errors.loops, error->position());
                    break;
                default:
                    break;
            }
        }
    }

    // 1. Text set-up.
    context.selectFont("Helvetica", fc, TextEncoding::kMacRoman);
    context.setTextDrawingMode(TextDrawingMode::kFill);
    // The factor -1 turns the glyphs' y axis over, since the rows of the board run downwards.
    context.setTextMatrix(AffineTransform::makeScale(1, -1));

    // 2. Numbers: every question value but 9 is drawn as the character it came from.
    for (int y = y0; y < y1; ++y) {
        // The baseline lies a fifth of a cell above the cell's bottom: with c = 40 and oy = 10,
        // row 0 has it at 10 + 40 - 8 = 42.
        const float baseline = oy + (y + 1) * fc - static_cast<float>(c / 5);
        for (int x = x0; x < x1; ++x) {
            const std::int64_t value = data.questionX(x, y);
            if (value == T::kNoNumber) {
                continue;
            }
            const Color& color =
                ErrorFlags::holds(errors.numbers, x + y * w) ? errorColor_ : fixBoxColor_;
            context.setStrokeColor(color);
            context.setFillColor(color);
            // A value of 3 becomes 51, the character '3'. The array has no terminating zero, which
            // is why the length 1 is passed along with it.
            const char text[1] = {static_cast<char>(static_cast<unsigned char>(value + 48))};
            context.showTextAtPoint(ox + x * fc + static_cast<float>(c / 4), baseline,
                                    std::string_view(text, 1));
        }
    }

    // 3. Grid points: a dot of side d, or a red square of side 2d where a point error is.
    // The squares never overlap, so each colour's squares go into one path.
    std::vector<Rect> errorPoints;
    context.setFillColor(fixBoxColor_);
    for (int y = y0; y < py1; ++y) {
        for (int x = x0; x < px1; ++x) {
            const float gx = ox + x * fc;
            const float gy = oy + y * fc;
            if (ErrorFlags::holds(errors.points, x + y * (w + 1))) {
                // Held back until the dots are filled, because a path is filled in one colour.
                errorPoints.push_back({gx - d, gy - d, 2 * d, 2 * d});
            } else {
                context.addRect({gx - d / 2, gy - d / 2, d, d});
            }
        }
    }
    context.drawPath(PathDrawingMode::kFill);
    if (!errorPoints.empty()) {
        context.setFillColor(errorColor_);
        for (const Rect& square : errorPoints) {
            context.addRect(square);
        }
        context.drawPath(PathDrawingMode::kFill);
    }

    // 4. Lines: the horizontal edges, then the vertical ones, each stroked as drawLine()
    // strokes it. Lines never overlap one another (each stops d short of its grid points),
    // so the lines of one colour go into one path, stroked once: the same picture.
    context.setLineWidth(lw);
    // Adds the lines that match wantErrors to the current path and tells whether there were any,
    // so that an empty path is not stroked.
    auto addLines = [&](bool wantErrors) {
        bool any = false;
        auto visit = [&](int x, int y, int direction) {
            const int p = data.getPosX(x, y, direction);
            if (data.edgeStatusPos(p) == T::kLine &&
                ErrorFlags::holds(errors.loops, p) == wantErrors) {
                addEdge(context, o, d, fc, x, y, direction);
                any = true;
            }
        };
        for (int y = y0; y < py1; ++y) {
            for (int x = x0; x < x1; ++x) {
                visit(x, y, T::kHorizontal);
            }
        }
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < px1; ++x) {
                visit(x, y, T::kVertical);
            }
        }
        return any;
    };
    context.setStrokeColor(lineColor_);
    // Outside error display no edge is flagged, so this pass takes all the lines and the second
    // one is skipped.
    if (addLines(false)) {
        context.strokePath();
    }
    if (!errors.loops.empty()) {
        context.setStrokeColor(errorColor_);
        if (addLines(true)) {
            context.strokePath();
        }
    }

    // 5. Crosses: an X of 0.2 c by 0.2 c on the middle of its edge, all in one path.
    context.setLineWidth(lw);
    context.setStrokeColor(lineColor_);
    // The three offsets centre the X on the middle of the edge, at 0.5 fc. With fc = 40 a
    // horizontal edge's cross spans 16 to 24 along the edge and 4 to either side.
    const float a = 0.1f * fc;
    const float b = 0.4f * fc;
    const float e = 0.6f * fc;
    // The corner of the edge's grid point, on whole points.
    auto corner = [&](int x, int y) {
        return Point{static_cast<float>(static_cast<int>(ox + x * fc)),
                     static_cast<float>(static_cast<int>(oy + y * fc))};
    };
    bool any = false;
    for (int y = y0; y < py1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (data.edgeStatusPos(data.getPosX(x, y, T::kHorizontal)) == T::kCross) {
                const Point p = corner(x, y);
                context.moveToPoint(p.x + b, p.y - a);
                context.addLineToPoint(p.x + e, p.y + a);
                context.moveToPoint(p.x + b, p.y + a);
                context.addLineToPoint(p.x + e, p.y - a);
                any = true;
            }
        }
    }
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < px1; ++x) {
            if (data.edgeStatusPos(data.getPosX(x, y, T::kVertical)) == T::kCross) {
                const Point p = corner(x, y);
                context.moveToPoint(p.x - a, p.y + b);
                context.addLineToPoint(p.x + a, p.y + e);
                context.moveToPoint(p.x - a, p.y + e);
                context.addLineToPoint(p.x + a, p.y + b);
                any = true;
            }
        }
    }
    if (any) {
        context.strokePath();
    }
    // Comes last so that the cursor lies on top of lines and crosses, and runs whatever the dirty
    // rectangle is, which keeps cursorDrawn_ up to date.
    drawCursor(context, o, fc);
}

std::optional<Rect> UITressilBoardView::placeRect(int position) const {
    const int w = boardData_->width();
    const int h = boardData_->height();
    if (position < 0 || !boardData_->isEdgeOnBoard(position)) {
        return std::nullopt;
    }
    const int point = position / 2;
    const float x = static_cast<float>(point % (w + 1));
    const float y = static_cast<float>(point / (w + 1));
    if (y > static_cast<float>(h)) {
        return std::nullopt;
    }
    const unsigned cs = cellSize();
    const Point o = drawOPoint(cs);
    const float c = static_cast<float>(cs);
    // The strip is a fifth of a cell thick and stops half of that short of both grid points, so
    // strips of neighbouring edges don't overlap. With c = 40 a horizontal edge gets 32 by 8,
    // starting 4 to the right of its grid point.
    const float t = c / 5;
    if (position % 2 == T::kVertical) {
        return Rect{o.x + c * x - t / 2, o.y + c * y + t / 2, t, c - t};
    }
    return Rect{o.x + c * x + t / 2, o.y + c * y - t / 2, c - t, t};
}

}  // namespace lumisk
