// Drawing and touches of the light-and-block board.
#include "genres/lumisk/ui_lumisk_board_view.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/view_frame.h"

namespace lumisk {

UILumiskBoardView::UILumiskBoardView(QWidget* parent) : UIGenreCellBoardView(parent) {}

std::vector<Rect> UILumiskBoardView::moveRegionX(int x, int y, const Point& origin,
                                                 float cell) const {
    // A light lights its row and its column and may satisfy the clues beside it: the move's
    // whole row and column, with the margin of a cell's strokes.
    const float margin = cell / 4 + 2;
    // With a cell of 40 and ten columns, margin is 12, so the row strip is 424 wide and 64 high.
    const float width = cell * boardData_->width() + 2 * margin;
    const float height = cell * boardData_->height() + 2 * margin;
    return {{origin.x - margin, origin.y + cell * y - margin, width, cell + 2 * margin},
            {origin.x + cell * x - margin, origin.y - margin, cell + 2 * margin, height}};
}

void UILumiskBoardView::drawRect(DrawingContext& context, const Rect& dirty) {
    const LumiskBoardData& data = *boardData_;
    const int bw = data.width();
    const int bh = data.height();
    const unsigned cs = cellSize();
    const Point o = drawOPoint(cs);
    const float ox = o.x;
    const float oy = o.y;
    const float fcs = static_cast<float>(cs);
    const float m = static_cast<float>(cs / 30.0);
    const float lw = static_cast<float>(cs / 15.0);
    const bool errorDisplay = editorStatus() == kEditorStatusErrorDisplay;
    // What is out of reach of the dirty rectangle is left out: the digits, lights, error
    // marks and dots cell by cell, the blocks and lit cells (joined into one path) by whole
    // rows. The frame and the grid are drawn whole.
    const CellSpan span = cellsReaching(dirty, o, fcs, fcs / 4 + 2);
    const CellSpan rows = wholeRows(span);
    // The square of a cell, inset by m on every side.
    auto inset = [&](int x, int y) {
        return Rect{ox + fcs * x + m, oy + fcs * y + m, fcs - 2 * m, fcs - 2 * m};
    };
    auto lightDisc = [&](int x, int y) {
        const double side = 0.9 * cs - 2.0 * m;
        return Rect{static_cast<float>(ox + cs * (x + 0.05) + m),
                    static_cast<float>(oy + cs * (y + 0.05) + m), static_cast<float>(side),
                    static_cast<float>(side)};
    };

    // 1. The frame, wholly outside the grid.
    drawBoardFrame(context, o, fcs, lw, lineColor_);

    // 2. Blocks; the stroke reaches out to the cell border.
    context.setStrokeColor(fixBoxColor_);
    context.setFillColor(fixBoxColor_);
    bool any = false;
    for (int y = rows.y0; y < rows.y1; ++y) {
        for (int x = rows.x0; x < rows.x1; ++x) {
            if (data.isBlockX(x, y)) {
                context.addRect(inset(x, y));
                any = true;
            }
        }
    }
    if (any) {
        context.drawPath(PathDrawingMode::kFillStroke);
    }

    // 3. Clue digits.
    context.selectFont("Helvetica", fcs, TextEncoding::kMacRoman);
    context.setTextDrawingMode(TextDrawingMode::kFill);
    context.setTextMatrix(AffineTransform::makeScale(1, -1));
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            const int clue = data.blockNumberX(x, y);
            if (clue < 0) {
                continue;
            }
            const Color& color = errorDisplay && errorPosContains(CheckElement(data.getPosX(x, y)))
                                     ? errorColor_
                                 : data.isNumberCheckX(x, y) ? lineColor_
                                                             : boxNumberColor_;
            context.setStrokeColor(color);
            context.setFillColor(color);
            const char digit[1] = {static_cast<char>('0' + clue)};
            context.showTextAtPoint(ox + fcs * x + static_cast<float>(cs / 4),
                                    oy + fcs * (y + 1) - static_cast<float>(cs / 6),
                                    std::string_view(digit, 1));
        }
    }

    // 4. Lit open cells, the lights' own cells included.
    context.setStrokeColor(lightBoxColor_);
    context.setFillColor(lightBoxColor_);
    any = false;
    for (int y = rows.y0; y < rows.y1; ++y) {
        for (int x = rows.x0; x < rows.x1; ++x) {
            if (data.isLightAreaX(x, y)) {
                context.addRect(inset(x, y));
                any = true;
            }
        }
    }
    if (any) {
        context.drawPath(PathDrawingMode::kFillStroke);
    }

    // 5. Lights.
    context.setFillColor(lightColor_);
    any = false;
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            if (data.isLightX(x, y)) {
                context.addEllipseInRect(lightDisc(x, y));
                any = true;
            }
        }
    }
    if (any) {
        context.drawPath(PathDrawingMode::kFill);
    }

    // 6. Error marks: a light's disc again, or a whole open cell; a block's digit is
    // already red.
    if (errorDisplay && errorPos()) {
        context.setFillColor(errorColor_);
        // In position order, so every drawing of one board is the same.
        std::vector<int> positions;
        for (const CheckElement& element : *errorPos()) {
            if (element.isPosition() && element.position() >= 0 && element.position() < bw * bh &&
                span.holds(element.position() % bw, element.position() / bw)) {
                positions.push_back(element.position());
            }
        }
        std::sort(positions.begin(), positions.end());
        for (const int position : positions) {
            const int x = position % bw;
            const int y = position / bw;
            if (data.isBlockX(x, y)) {
                continue;
            }
            if (data.isLightX(x, y)) {
                context.addEllipseInRect(lightDisc(x, y));
            } else {
                context.addRect({ox + fcs * x, oy + fcs * y, fcs, fcs});
            }
            context.drawPath(PathDrawingMode::kFill);
        }
    }

    // 7. Dots.
    context.setFillColor(fixBoxColor_);
    const float d = fcs / 5;
    any = false;
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            if (data.isDotX(x, y)) {
                context.addRect({ox + fcs * x + (fcs - d) / 2, oy + fcs * y + (fcs - d) / 2, d, d});
                any = true;
            }
        }
    }
    if (any) {
        context.drawPath(PathDrawingMode::kFill);
    }

    // 8. The grid, on whole points.
    drawBoardGrid(context, o, fcs, m, lineColor_);
    drawCellCursor(context, o, fcs);
}

}  // namespace lumisk
