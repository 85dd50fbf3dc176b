// Drawing and touches of the rectangle-division board.
#include "genres/quibra/ui_quibra_board_view.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/board_geometry.h"
#include "platform/fonts.h"
#include "platform/view_frame.h"

namespace lumisk {

namespace {

// The text matrix of the numbers: 0.9 of the font size both ways, upright.
constexpr float kNumberScale = 0.9f;

// Makes the narrowing explicit where geometry is worked out in double.
float toFloat(double value) {
    return static_cast<float>(value);
}

}  // namespace

UIQuibraBoardView::UIQuibraBoardView(QWidget* parent) : UIBoardView(parent) {}

void UIQuibraBoardView::setBoardData(std::unique_ptr<QuibraBoardData> boardData) {
    boardData_ = std::move(boardData);
    // The touch's rectangle was started on the former board, so it is not carried over to the new
    // one.
    touchModel_.dropTouch();
}

void UIQuibraBoardView::resetTouchMode() {
    touchModel_.dropTouch();
    touchModel_.cancel();
}

bool UIQuibraBoardView::boardKeyPressed(BoardKey key) {
    const bool frozen = editorStatus() != kEditorStatusEditing;
    // On a frozen board a tap key with the cursor showing is reported as handled but never reaches
    // the model, so it can neither start nor place a rectangle. With the cursor hidden it goes
    // through, as it then only shows the cursor.
    if (frozen && (key == BoardKey::kTap || key == BoardKey::kReverseTap) &&
        touchModel_.cursor().shown()) {
        return true;
    }
    const KeyResult result = touchModel_.keyPress(*boardData_, key);
    // The model takes the board as const and only describes the move; the change to the board is
    // made here, before the redraw is requested.
    if (result.move) {
        applyMove(*result.move);
        updateTouch();
    }
    if (result.handled) {
        setNeedsDisplay();
    }
    return result.handled;
}

void UIQuibraBoardView::applyMove(const MoveRequest& move) {
    AreaRef area;
    if (move.area) {
        const auto& [sx, sy, ex, ey] = *move.area;
        area = QuibraArea::initAreaSx(sx, sy, static_cast<std::uint32_t>(ex),
                                      static_cast<std::uint32_t>(ey));
    }
    // `area` is still null here when the move is a removal; x and y then tell which cell is meant.
    boardData_->updateStatus(std::move(area), currentTime(), move.x, move.y);
}

void UIQuibraBoardView::applyTouchResult(const TouchResult& result) {
    if (result.move) {
        applyMove(*result.move);
    }
    // updateTouch() requests the redraw itself, so the second branch serves steps that redraw
    // silently, such as a cancelled touch.
    if (result.click) {
        updateTouch();
    } else if (result.redraw) {
        setNeedsDisplay();
    }
}

// Drawing, hit testing and placeRect() all take their cell size from here and their origin from
// drawOPoint(). Working either out separately would let touches drift from the cells on screen.
unsigned UIQuibraBoardView::cellSize() const {
    return framedCellSize(viewBounds(*this), boardData_->width(), boardData_->height());
}

Point UIQuibraBoardView::drawOPoint(unsigned c) const {
    return centredBoardOrigin(viewBounds(*this), boardData_->width(), boardData_->height(), c);
}

int UIQuibraBoardView::positionRasterInt(const Point& point) const {
    const int w = boardData_->width();
    const int h = boardData_->height();
    const unsigned c = cellSize();
    // Leaves before the divisions by `c` and before a clamp whose upper bound would lie below
    // zero.
    if (w <= 0 || h <= 0 || c == 0) {
        return -1;
    }
    const Point o = drawOPoint(c);
    // Clamped before the conversion to an integer, so no point is out of range for it;
    // std::clamp keeps the truncation toward zero of the columns in between.
    const float fx =
        std::clamp((point.x - o.x) / static_cast<float>(c), 0.0f, static_cast<float>(w - 1));
    // With cells of 30 and an origin at 10, a coordinate of 85 gives 2.5 and so index 2. The upper
    // bound is the last index itself: on 5 rows 4.7 becomes 4.0, the same row, and 9.0 becomes 4.0
    // too.
    const float fy =
        std::clamp((point.y - o.y) / static_cast<float>(c), 0.0f, static_cast<float>(h - 1));
    // NaN (a point that is not a number) compares false everywhere: cell 0.
    const int cx = fx == fx ? static_cast<int>(fx) : 0;
    // Converting NaN to an integer is undefined in C++, hence the test first.
    const int cy = fy == fy ? static_cast<int>(fy) : 0;
    return cx + cy * w;
}

void UIQuibraBoardView::updateTouch() {
    if (editorStatus() == kEditorStatusErrorDisplay) {
        return;
    }
    playTouch();
    setNeedsDisplay();
}

bool UIQuibraBoardView::areaSizeCheck(const QuibraArea& area) const {
    const QuibraBoardData& data = *boardData_;
    // Comes first so that the loops read only cells of the board and their length is bounded by
    // it.
    if (!area.liesInside(data.width(), data.height())) {
        return false;
    }
    int numbered = 0;
    std::int32_t number = 0;
    for (auto y = area.smallY(); y <= area.largeY(); ++y) {
        for (auto x = area.smallX(); x <= area.largeX(); ++x) {
            const std::int32_t n = data.questionNumberX(static_cast<int>(x), static_cast<int>(y));
            if (n > 0) {
                // A second number settles the answer, so the scan stops there.
                if (++numbered > 1) {
                    return false;
                }
                number = n;
            }
        }
    }
    // With one number found, `number` is positive and the cast keeps its value. A 2 by 3 rectangle
    // holding a single 6 passes; with a single 5, or with no number, it fails.
    return numbered == 1 && static_cast<std::uint64_t>(number) == area.areaSize();
}

float UIQuibraBoardView::calcFontSize(const QFont& font, const QString& text, const QSizeF& size) {
    const QFontMetricsF metrics(font);
    const double tw = metrics.horizontalAdvance(text);
    const double th = metrics.height();
    // Written as negations so that NaN is caught along with zero, before either is used as a
    // divisor.
    if (!(tw > 0) || !(th > 0)) {
        return 0;
    }
    // The tighter direction decides. Text measuring 40 by 25 at 20 points, to fit 30 by 30, gives
    // ratios 0.75 and 1.2, so the result is 15.
    return toFloat(fontSizeInViewPoints(font) * std::min(size.width() / tw, size.height() / th));
}

int UIQuibraBoardView::positionOf(const TouchSet& touches) const {
    // Only the first touch counts; -1 makes the model ignore the step.
    return touches.empty() ? -1 : positionRasterInt(touches.front().location);
}

void UIQuibraBoardView::touchesBegan(const TouchSet& touches) {
    applyTouchResult(touchModel_.touchDown(*boardData_, positionOf(touches), editing()));
}

void UIQuibraBoardView::touchesMoved(const TouchSet& touches) {
    applyTouchResult(touchModel_.touchMoved(*boardData_, positionOf(touches), editing()));
}

void UIQuibraBoardView::touchesEnded(const TouchSet& touches) {
    applyTouchResult(touchModel_.touchUp(*boardData_, positionOf(touches), editing()));
}

void UIQuibraBoardView::touchesCancelled(const TouchSet&) {
    // Neither a position nor the editing state is passed, so the rectangle is dropped on a frozen
    // board too.
    applyTouchResult(touchModel_.touchCancelled());
}

Rect UIQuibraBoardView::areaRect(const QuibraArea& area, float ox, float oy, float c) const {
    // Each side is drawn in by 0.05 of a cell, which leaves a gap of a tenth between neighbours.
    // Two columns starting at column 1, with cells of 30 and an origin at 10, run from 41.5 for a
    // width of 57.
    return {toFloat(ox + (area.smallX() + 0.05) * c), toFloat(oy + (area.smallY() + 0.05) * c),
            toFloat((static_cast<double>(area.width()) - 0.1) * c),
            toFloat((static_cast<double>(area.height()) - 0.1) * c)};
}

void UIQuibraBoardView::draw(DrawingContext& context, long long number, float x, float y,
                             float cell) const {
    int digits = 0;
    // Zero and negative numbers never enter the loop and leave `digits` at 0; 144 gives 3.
    for (long long n = number; n > 0; n /= 10) {
        ++digits;
    }
    if (digits == 0) {
        return;
    }
    const std::string text = std::to_string(number);
    const float baseline = toFloat(y + 5.0 / 6.0 * cell);
    // One digit uses the text matrix as it finds it, so the caller must have set the normal one.
    if (digits == 1) {
        context.showTextAtPoint(toFloat(x + 0.25 * cell), baseline, text);
        return;
    }
    // The horizontal scale shrinks as digits are added, keeping the whole text about equally wide:
    // 0.675 for two digits, 0.45 for three.
    context.setTextMatrix(AffineTransform::makeScale(toFloat(1.35 / digits), -kNumberScale));
    context.showTextAtPoint(toFloat(x + 0.125 * cell), baseline, text);
    // Puts back the matrix drawRect() set, since the next number may have one digit.
    context.setTextMatrix(AffineTransform::makeScale(kNumberScale, -kNumberScale));
}

void UIQuibraBoardView::drawRect(DrawingContext& context, const Rect&) {
    const QuibraBoardData& data = *boardData_;
    const int w = data.width();
    const int h = data.height();
    const unsigned cs = cellSize();
    if (w <= 0 || h <= 0 || cs == 0) {
        return;
    }
    const Point o = drawOPoint(cs);
    const float ox = o.x;
    const float oy = o.y;
    const float c = static_cast<float>(cs);
    // For cells of 30, `t` is 1 and `T` is 2.
    const float t = toFloat(cs / 30.0);
    const float T = toFloat(cs / 15.0);
    const bool errorDisplay = editorStatus() == kEditorStatusErrorDisplay;
    // The box of a cell: 0.9 of it, centred.
    auto box = [&](int x, int y) {
        return Rect{toFloat(ox + (x + 0.05) * c), toFloat(oy + (y + 0.05) * c), toFloat(0.9 * c),
                    toFloat(0.9 * c)};
    };
    // Colours are set only when they change.
    const Color* fill = nullptr;
    const Color* stroke = nullptr;
    // Both helpers keep the address of the colour passed, so it must outlive the call; pass
    // members, not temporaries. They also rely on the context's colours being set through them
    // alone until the last useFill() or useStroke().
    auto useFill = [&](const Color& color) {
        if (fill == nullptr || !(*fill == color)) {
            context.setFillColor(color);
            fill = &color;
        }
    };
    auto useStroke = [&](const Color& color) {
        if (stroke == nullptr || !(*stroke == color)) {
            context.setStrokeColor(color);
            stroke = &color;
        }
    };

    // 1. The frame, reaching 1/20 of a cell outside the grid.
    context.setLineWidth(T);
    useStroke(lineColor_);
    // With cells of 30 the path lies 0.5 outside the grid and the line of 2 adds 1 more, which
    // makes 1.5, a twentieth of the cell.
    context.strokeRect({ox - (T - t) / 2, oy - (T - t) / 2, w * c + T - t, h * c + T - t});

    // 2. Discs behind the numbers, and the error cells. The discs of one colour are one
    // path; no two shapes of this step overlap, so the order among them does not show.
    std::vector<Rect> discs;
    std::vector<Rect> errorDiscs;
    std::vector<Rect> errorCells;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool error = errorDisplay && errorPosContains(CheckElement(data.getPosX(x, y)));
            // A numbered cell in error gets its disc in the error colour instead of a square, so
            // its number stays readable in the same place.
            if (data.questionNumberX(x, y) > 0) {
                (error ? errorDiscs : discs).push_back(box(x, y));
            } else if (error) {
                errorCells.push_back(box(x, y));
            }
        }
    }
    if (!errorDiscs.empty() || !errorCells.empty()) {
        useFill(errorColor_);
        for (const Rect& r : errorDiscs) {
            context.addEllipseInRect(r);
        }
        // Error squares alone can lead here, and then there is no path to paint.
        if (!errorDiscs.empty()) {
            context.drawPath(PathDrawingMode::kFill);
        }
        for (const Rect& r : errorCells) {
            context.fillRect(r);
        }
    }
    if (!discs.empty()) {
        useFill(fixBoxColor_);
        for (const Rect& r : discs) {
            context.addEllipseInRect(r);
        }
        context.drawPath(PathDrawingMode::kFill);
    }

    // 3. The numbers.
    context.selectFont("Helvetica", c, TextEncoding::kMacRoman);
    context.setTextDrawingMode(TextDrawingMode::kFill);
    context.setTextMatrix(AffineTransform::makeScale(kNumberScale, -kNumberScale));
    useStroke(boxNumberColor_);
    useFill(boxNumberColor_);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::int32_t n = data.questionNumberX(x, y);
            if (n > 0) {
                // Raised by one thin line width, 1 for cells of 30.
                draw(context, n, ox + x * c, oy + y * c - t, c);
            }
        }
    }

    // 4. The placed rectangles, outlined, then filled half-transparent.
    context.setLineWidth(t);
    for (const AreaRef& area : data.allArea()) {
        useStroke(areaStrokeColor_);
        // The check is repeated at each draw, so the fill follows the board with no stored state
        // to update. Both choices are members of the same type, so the expression refers to one of
        // them and not to a copy.
        useFill(areaSizeCheck(*area) ? areaFillColor_ : areaFillMisColor_);
        const Rect r = areaRect(*area, ox, oy, c);
        context.addRect(r);
        context.drawPath(PathDrawingMode::kStroke);
        context.fillRect(r);
    }

    // 5. The rectangle being dragged (by a touch, or stretched by the keys).
    const AreaRef& current = currentArea() ? currentArea() : touchModel_.pendingArea();
    // The touch's rectangle is preferred, and the keys' is used only when there is none.
    if (current) {
        useStroke(areaCurrentStrokeColor_);
        useFill(areaCurrentFillColor_);
        const Rect r = areaRect(*current, ox, oy, c);
        context.addRect(r);
        context.drawPath(PathDrawingMode::kStroke);
        context.fillRect(r);
    }

    // 6. The grid, on whole points, over the rectangles.
    useStroke(lineColor_);
    // A board of one cell has no inner lines, and the test avoids stroking an empty path. The
    // loops start at 1 because the outer edges belong to the frame.
    if (w > 1 || h > 1) {
        for (int i = 1; i < h; ++i) {
            const float yi = static_cast<float>(static_cast<int>(oy + i * c));
            context.moveToPoint(ox, yi);
            context.addLineToPoint(ox + w * c, yi);
        }
        for (int i = 1; i < w; ++i) {
            // The fraction is cut off, so a line at 42.5 is drawn at 42.
            const float xi = static_cast<float>(static_cast<int>(ox + i * c));
            context.moveToPoint(xi, oy);
            context.addLineToPoint(xi, oy + h * c);
        }
        context.strokePath();
    }

    // 7. The size of a dragged rectangle of four or more cells, on a light square in its
    // middle.
    if (current && current->areaSize() > 3) {
        const QuibraArea& area = *current;
        // X and Y are the corner of a one-cell box sharing the rectangle's centre. Four columns
        // from column 1 give 1 - 0.5 + 2 = 2.5, a box from 2.5 to 3.5 around the middle, 3.
        const float X = toFloat(ox + (area.smallX() - 0.5 + area.width() * 0.5) * c);
        const float Y = toFloat(oy + (area.smallY() - 0.5 + area.height() * 0.5) * c);
        useFill(areaCurrentNumberBackgroundColor_);
        context.fillRect(
            {toFloat(X + 0.05 * c), toFloat(Y + 0.05 * c), toFloat(0.9 * c), toFloat(0.9 * c)});
        useFill(fixBoxColor_);
        // Relies on the font and text matrix of step 3 still being in force.
        draw(context, static_cast<long long>(area.areaSize()), X, Y - t, c);
    }

    // 8. The keyboard cursor, once a key has shown it.
    if (const CellCursor& cursor = touchModel_.cursor(); cursor.shown()) {
        // The outline is a tenth of the cell, 3 for cells of 30, but stays at 2 for cells under
        // 20.
        drawCursorOutline(context, {ox + cursor.x() * c, oy + cursor.y() * c, c, c},
                          std::max(2.0f, c / 10));
    }
}

std::optional<Rect> UIQuibraBoardView::placeRect(int position) const {
    const int w = boardData_->width();
    // On a board without columns the product is 0 and every position is refused, which also keeps
    // the remainder and division below away from zero. With 5 columns, position 7 is column 2 of
    // row 1.
    if (position < 0 || position >= w * boardData_->height()) {
        return std::nullopt;
    }
    const unsigned cs = cellSize();
    const Point o = drawOPoint(cs);
    const float c = static_cast<float>(cs);
    return Rect{o.x + c * static_cast<float>(position % w),
                o.y + c * static_cast<float>(position / w), c, c};
}

}  // namespace lumisk
