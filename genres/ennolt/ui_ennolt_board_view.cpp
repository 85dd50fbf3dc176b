// Drawing and touches of the number-shading board.
#include "genres/ennolt/ui_ennolt_board_view.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/view_frame.h"

namespace lumisk {

UIEnnoltBoardView::UIEnnoltBoardView(QWidget* parent) : UIGenreCellBoardView(parent) {}

void UIEnnoltBoardView::drawRect(DrawingContext& context, const Rect& dirty) {
    const EnnoltBoardData& data = *boardData_;
    const unsigned cs = cellSize();
    const Point o = drawOPoint(cs);
    const float ox = o.x;
    const float oy = o.y;
    const float fcs = static_cast<float>(cs);
    const float m = static_cast<float>(cs / 30.0);
    const float lw = static_cast<float>(cs / 15.0);
    const bool errorDisplay = editorStatus() == kEditorStatusErrorDisplay;
    // Cells are drawn each on its own (rings as copies), so those out of reach of the dirty
    // rectangle are left out; the frame and the grid are drawn whole.
    const CellSpan span = cellsReaching(dirty, o, fcs, fcs / 4 + 2);

    // 1. The frame, wholly outside the grid.
    drawBoardFrame(context, o, fcs, lw, lineColor_);

    // 2. Cells, one at a time: shaded cells, and the unshaded cells of the error set; the
    // stroke reaches out to the cell border.
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            const bool marked = errorDisplay && errorPosContains(CheckElement(data.getPosX(x, y)));
            const Color* color = nullptr;
            if (data.isKabeX(x, y)) {
                color = marked ? &errorColor_ : &fixBoxColor_;
            } else if (marked) {
                color = &errorWeakColor_;
            }
            if (!color) {
                continue;
            }
            context.setStrokeColor(*color);
            context.setFillColor(*color);
            context.addRect({ox + fcs * x + m, oy + fcs * y + m, fcs - 2 * m, fcs - 2 * m});
            context.drawPath(PathDrawingMode::kFillStroke);
        }
    }

    // 3. Numbers, on shaded cells too. A number of two or more digits is squeezed to the
    // width of about one and a half digits, starting nearer the cell's left edge.
    context.selectFont("Helvetica", fcs, TextEncoding::kMacRoman);
    context.setTextDrawingMode(TextDrawingMode::kFill);
    const AffineTransform upright = AffineTransform::makeScale(1, -1);
    context.setTextMatrix(upright);
    context.setStrokeColor(numberColor_);
    context.setFillColor(numberColor_);
    for (int y = span.y0; y < span.y1; ++y) {
        const float baseline = oy + fcs * (y + 1) - static_cast<float>(cs / 6);
        for (int x = span.x0; x < span.x1; ++x) {
            const auto number = static_cast<std::int32_t>(data.questionNumberX(x, y));
            if (number < 0) {
                continue;
            }
            if (number < 10) {
                const char digit[1] = {static_cast<char>('0' + number)};
                context.showTextAtPoint(ox + fcs * x + static_cast<float>(cs / 4), baseline,
                                        std::string_view(digit, 1));
            } else {
                const std::string text = std::to_string(number);
                context.setTextMatrix(
                    AffineTransform::makeScale(1.5f / static_cast<float>(text.size()), -1));
                context.showTextAtPoint(ox + fcs * x + static_cast<float>(cs / 8), baseline, text);
                context.setTextMatrix(upright);
            }
        }
    }

    // 4. Dots: rings around the numbers, stroked at once.
    context.setLineWidth(m);
    context.setStrokeColor(numberColor_);
    bool any = false;
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            if (data.isDotX(x, y)) {
                context.addEllipseInRect(
                    {ox + fcs * x + 0.1f * fcs, oy + fcs * y + 0.1f * fcs, 0.8f * fcs, 0.8f * fcs});
                any = true;
            }
        }
    }
    if (any) {
        context.strokePath();
    }

    // 5. The grid, on whole points.
    drawBoardGrid(context, o, fcs, m, lineColor_);
    drawCellCursor(context, o, fcs);
}

}  // namespace lumisk
