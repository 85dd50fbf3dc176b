// Geometry and touch flow shared by the cell boards' views.
#include "board/ui_cell_board_view.h"

#include <algorithm>
#include <cmath>

#include "board/board_geometry.h"
#include "platform/view_frame.h"

namespace lumisk {

UICellBoardView::UICellBoardView(QWidget* parent) : UIBoardView(parent) {}

// The touch mode and touch position live in the model's drag rather than in this view, so
// resetting the drag is all that is needed here; touchMode() and touchPos() read the same object.
void UICellBoardView::resetTouchMode() {
    cellTouchModel().drag().reset();
}

// Worked out afresh from the current bounds on every call, with nothing cached, so a resized view
// needs no invalidation. Callers must be ready for 0, as positionRasterInt() is.
unsigned UICellBoardView::cellSize() const {
    const BoardData& data = cellBoardData();
    return framedCellSize(viewBounds(*this), data.width(), data.height());
}

// `cs` has to be the result of cellSize() for the same bounds; with another size the origin would
// no longer match the cells that are drawn and touched.
Point UICellBoardView::drawOPoint(unsigned cs) const {
    const BoardData& data = cellBoardData();
    return centredBoardOrigin(viewBounds(*this), data.width(), data.height(), cs);
}

// Positions count along the rows from the top left. With 30-point cells, the origin at (10, 10)
// and a board 9 wide, the point (75, 45) gives column 2 and row 1, hence 2 + 1 * 9 = 11.
int UICellBoardView::positionRasterInt(const Point& point) const {
    const unsigned cs = cellSize();
    // Keeps the divisions below from dividing by zero.
    if (cs == 0) {
        return -1;
    }
    const Point o = drawOPoint(cs);
    const int bw = cellBoardData().width();
    const int bh = cellBoardData().height();
    // Must come before the conversion to int, which cuts towards zero: a point half a cell left of
    // the board would turn from -0.5 into column 0.
    if (point.x < o.x || point.y < o.y) {
        return -1;
    }
    const float fx = (point.x - o.x) / static_cast<float>(cs);
    const float fy = (point.y - o.y) / static_cast<float>(cs);
    // Also keeps NaN and huge values away from the conversion to int.
    if (!(fx < bw) || !(fy < bh)) {
        return -1;
    }
    const int cx = static_cast<int>(fx);
    const int cy = static_cast<int>(fy);
    if (cx >= bw || cy >= bh) {
        return -1;
    }
    return cx + cy * bw;
}

void UICellBoardView::errorDisplayTouchX(int, int) {}

// Once the origin and the cell size are both whole in device pixels, so is every edge, being the
// origin plus a multiple of the size. At ratio 1.5 a 30-point cell passes (45 pixels), but an
// origin at 10.5 fails (15.75).
bool UICellBoardView::drawsExactlyInParts(qreal ratio) const {
    const unsigned cs = cellSize();
    const Point o = drawOPoint(cs);
    const auto whole = [&](double points) {
        const double pixels = points * ratio;
        return pixels == std::round(pixels);
    };
    return whole(static_cast<double>(cs)) && whole(static_cast<double>(o.x)) &&
           whole(static_cast<double>(o.y));
}

// For example, with 30-point cells, origin 10, reach 2 and a dirty strip from 100 to 130, the
// first column is floor(88 / 30) - 1 = 1 and the end is ceil(122 / 30) + 1 = 6, so columns 1 to 5
// are drawn.
UICellBoardView::CellSpan UICellBoardView::cellsReaching(const Rect& dirty, const Point& origin,
                                                         float cell, float reach) const {
    const int bw = boardWidth();
    const int bh = boardHeight();
    // Not a number anywhere: the whole board.
    if (!(cell > 0) || !(dirty.x == dirty.x && dirty.y == dirty.y && dirty.width == dirty.width &&
                         dirty.height == dirty.height)) {
        return {0, 0, bw, bh};
    }
    // Cell x meets the dirty rectangle when x * cell - reach < right and
    // (x + 1) * cell + reach > left, measured from the board's origin.
    const auto first = [&](float from, float start, int count) {
        // Clamped while still a double, so a huge rectangle cannot overflow the int. A rectangle
        // far outside the board gives equal ends, an empty span.
        const double v = std::floor((static_cast<double>(from) - reach - start) / cell) - 1;
        return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(count)));
    };
    const auto end = [&](float to, float start, int count) {
        const double v = std::ceil((static_cast<double>(to) + reach - start) / cell) + 1;
        return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(count)));
    };
    return {first(dirty.x, origin.x, bw), first(dirty.y, origin.y, bh),
            end(dirty.x + dirty.width, origin.x, bw), end(dirty.y + dirty.height, origin.y, bh)};
}

std::vector<Rect> UICellBoardView::moveRegionX(int x, int y, const Point& origin,
                                               float cell) const {
    // A 40-point cell gets a margin of 12, so a square of 64 points is redrawn.
    const float margin = cell / 4 + 2;
    return {{origin.x + cell * x - margin, origin.y + cell * y - margin, cell + 2 * margin,
             cell + 2 * margin}};
}

void UICellBoardView::updateTouch() {
    const int bw = cellBoardData().width();
    const int position = touchPos();
    // The width is tested first because the position is divided by it below.
    if (bw <= 0 || position < 0 || position >= bw * cellBoardData().height()) {
        return;
    }
    applyMoveX(std::max(touchMode(), 0), position % bw, position / bw);
}

void UICellBoardView::applyTouchResult(const TouchResult& result) {
    if (result.move) {
        applyMoveX(result.move->status, result.move->x, result.move->y);
    }
}

void UICellBoardView::applyMoveX(int status, int x, int y) {
    const int bw = cellBoardData().width();
    // Tested before updateStatusX(), so no path through here, be it touch, drag or key, can change
    // the board during error display.
    if (editorStatus() == kEditorStatusErrorDisplay) {
        errorDisplayTouchX(x, y);
        return;
    }
    // A move may write more cells than the one touched: every cell whose status it changed
    // is drawn again.
    const std::vector<CellStatus> before = cellBoardData().status();
    if (updateStatusX(status, x, y)) {
        playTouch();
        const std::vector<CellStatus>& after = cellBoardData().status();
        // Without one status per cell in both copies, an index can be neither compared nor turned
        // into a column and row, so the whole view is redrawn.
        if (after.size() != before.size() ||
            static_cast<int>(after.size()) != bw * cellBoardData().height()) {
            setNeedsDisplay();
            return;
        }
        const unsigned cs = cellSize();
        const Point origin = drawOPoint(cs);
        std::vector<Rect> rects;
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (!(after[i] == before[i])) {
                const int changed = static_cast<int>(i);
                for (const Rect& rect :
                     moveRegionX(changed % bw, changed / bw, origin, static_cast<float>(cs))) {
                    rects.push_back(rect);
                }
            }
        }
        setNeedsDisplayInRects(rects);
    }
}

void UICellBoardView::touchesBegan(const TouchSet& touches) {
    if (touches.empty()) {
        return;
    }
    // Only the first touch counts. A point off the board is still passed on, as -1, so that the
    // model learns of it.
    const Touch& touch = touches.front();
    applyTouchResult(cellTouchModel().touchDown(cellBoardData(), positionRasterInt(touch.location),
                                                shiftTouch() || touch.secondary));
}

void UICellBoardView::touchesMoved(const TouchSet& touches) {
    if (!touches.empty()) {
        applyTouchResult(cellTouchModel().touchMoved(
            cellBoardData(), positionRasterInt(touches.front().location), editing()));
    }
}

void UICellBoardView::touchesEnded(const TouchSet& touches) {
    if (!touches.empty()) {
        applyTouchResult(cellTouchModel().touchUp(
            cellBoardData(), positionRasterInt(touches.front().location), editing()));
    }
}

bool UICellBoardView::boardKeyPressed(BoardKey key) {
    const KeyResult result = cellTouchModel().keyPress(cellBoardData(), key);
    if (result.move) {
        applyMoveX(result.move->status, result.move->x, result.move->y);
    }
    // Redraws everything, because a key that only moves the cursor changes no cell status and
    // applyMoveX() would repaint nothing for it.
    if (result.handled) {
        setNeedsDisplay();
    }
    return result.handled;
}

void UICellBoardView::drawCellCursor(DrawingContext& context, const Point& origin,
                                     float cell) const {
    const CellCursor& cursor = cellTouchModel().cursor();
    if (!cursor.shown()) {
        return;
    }
    // The outline is a tenth of the cell but at least 2 points: 4 for a 40-point cell, 2 for a
    // 15-point one.
    drawCursorOutline(context,
                      {origin.x + cell * cursor.x(), origin.y + cell * cursor.y(), cell, cell},
                      std::max(2.0f, cell / 10));
}

void UICellBoardView::drawBoardFrame(DrawingContext& context, const Point& origin, float cell,
                                     float lineWidth, const Color& color) const {
    const BoardData& data = cellBoardData();
    context.setLineWidth(lineWidth);
    context.setStrokeColor(color);
    // A stroke is centred on its path, hence the shift by half the width. With the board's edge at
    // 10 and a width of 4, the path runs at 8 and the stroke covers 6 to 10.
    context.addRect({origin.x - lineWidth / 2, origin.y - lineWidth / 2,
                     data.width() * cell + lineWidth, data.height() * cell + lineWidth});
    context.strokePath();
}

void UICellBoardView::drawBoardGrid(DrawingContext& context, const Point& origin, float cell,
                                    float lineWidth, const Color& color) const {
    const BoardData& data = cellBoardData();
    const int bw = data.width();
    const int bh = data.height();
    const float ox = origin.x;
    const float oy = origin.y;
    context.setLineWidth(lineWidth);
    context.setStrokeColor(color);
    bool any = false;
    // Starts at 1 and stops before the last edge, since the outer edges belong to
    // drawBoardFrame().
    for (int i = 1; i < bh; ++i) {
        // Drops the fraction: a line due at 40.5 is drawn at 40.
        const float y = static_cast<float>(static_cast<int>(oy + cell * i));
        context.moveToPoint(ox, y);
        context.addLineToPoint(ox + bw * cell, y);
        any = true;
    }
    for (int i = 1; i < bw; ++i) {
        const float x = static_cast<float>(static_cast<int>(ox + cell * i));
        context.moveToPoint(x, oy);
        context.addLineToPoint(x, oy + bh * cell);
        any = true;
    }
    // A board of one cell has no inner lines, so there is no path to stroke.
    if (any) {
        context.strokePath();
    }
}

std::optional<Rect> UICellBoardView::placeRect(int position) const {
    const BoardData& data = cellBoardData();
    // Also turns away every position on an empty board, before the divisions by the width below.
    if (position < 0 || position >= data.width() * data.height()) {
        return std::nullopt;
    }
    const unsigned cs = cellSize();
    const Point o = drawOPoint(cs);
    const float c = static_cast<float>(cs);
    return Rect{o.x + c * static_cast<float>(position % data.width()),
                o.y + c * static_cast<float>(position / data.width()), c, c};
}

}  // namespace lumisk
