// Drawing and touches of the wall-and-island board.
#include "genres/morvane/ui_morvane_board_view.h"

#include <QFontMetricsF>
#include <algorithm>
#include <string>

#include "platform/fonts.h"
#include "platform/view_frame.h"

namespace lumisk {

UIMorvaneBoardView::UIMorvaneBoardView(QWidget* parent) : UIGenreCellBoardView(parent) {}

float UIMorvaneBoardView::calcFontSize(const QFont& font, const QString& text, const QSizeF& size) {
    const QFontMetricsF metrics(font);
    const double tw = metrics.horizontalAdvance(text);
    const double th = metrics.height();
    // Written as negated comparisons so that NaN is caught along with zero, before either value
    // becomes a divisor.
    if (!(tw > 0) || !(th > 0)) {
        return 0;
    }
    // The smaller ratio keeps both dimensions inside: text of 20 x 10 in a box of 40 x 30 gives 2
    // and 3, so the font size is doubled.
    const double k = std::min(size.width() / tw, size.height() / th);
    return static_cast<float>(k * fontSizeInViewPoints(font));
}

void UIMorvaneBoardView::errorDisplayTouchX(int x, int y) {
    // Inspecting: the tapped wall's group takes the place of the reported errors.
    if (boardData_->isKabeX(x, y)) {
        const std::vector<int> group =
            boardData_->checkKabeRelationPositions(boardData_->getPosX(x, y));
        // Reached for walls only; a touch on another cell leaves the current error set as it was.
        setErrorPos(ErrorSet(group.begin(), group.end()));
        setNeedsDisplay();
    }
}

void UIMorvaneBoardView::drawRect(DrawingContext& context, const Rect& dirty) {
    const MorvaneBoardData& data = *boardData_;
    const unsigned cs = cellSize();
    const Point o = drawOPoint(cs);
    const float ox = o.x;
    const float oy = o.y;
    const float fcs = static_cast<float>(cs);
    const float m = static_cast<float>(cs / 30.0);
    const float lw = static_cast<float>(cs / 15.0);
    const bool errorDisplay = editorStatus() == kEditorStatusErrorDisplay;
    // Cells are drawn each on its own, so those out of reach of the dirty rectangle are left
    // out; the frame and the grid are drawn whole.
    const CellSpan span = cellsReaching(dirty, o, fcs, fcs / 4 + 2);

    // 1. The frame, wholly outside the grid.
    drawBoardFrame(context, o, fcs, lw, lineColor_);

    // 2. Walls, one cell at a time; the stroke reaches out to the cell border. The error
    // set alone picks the colour: outside error display it is empty.
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            if (!data.isKabeX(x, y)) {
                continue;
            }
            const Color& color =
                errorPosContains(CheckElement(data.getPosX(x, y))) ? errorColor_ : fixBoxColor_;
            context.setStrokeColor(color);
            context.setFillColor(color);
            context.addRect({ox + fcs * x + m, oy + fcs * y + m, fcs - 2 * m, fcs - 2 * m});
            context.drawPath(PathDrawingMode::kFillStroke);
        }
    }

    // 3. Numbers, one m above the light-and-block baseline; numbers of several digits are
    // squeezed to fit the cell.
    context.selectFont("Helvetica", fcs, TextEncoding::kMacRoman);
    context.setTextDrawingMode(TextDrawingMode::kFill);
    const AffineTransform upright = AffineTransform::makeScale(1, -1);
    context.setTextMatrix(upright);
    for (int y = span.y0; y < span.y1; ++y) {
        const float baseline = oy + fcs * (y + 1) - static_cast<float>(cs / 6) - m;
        for (int x = span.x0; x < span.x1; ++x) {
            if (!data.isQuestionX(x, y)) {
                continue;
            }
            const Color& color = errorDisplay && errorPosContains(CheckElement(data.getPosX(x, y)))
                                     ? errorColor_
                                     : fixBoxColor_;
            context.setStrokeColor(color);
            context.setFillColor(color);
            const auto clue =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(data.questionX(x, y)));
            const std::string text = std::to_string(clue);
            const auto j = static_cast<float>(text.size());
            if (text.size() == 1) {
                context.showTextAtPoint(ox + fcs * x + static_cast<float>(cs / 4), baseline, text);
            } else {
                context.setTextMatrix(AffineTransform::makeScale(1.5f / j, -1));
                context.showTextAtPoint(ox + fcs * x + static_cast<float>(cs / 8), baseline, text);
                context.setTextMatrix(upright);
            }
        }
    }

    // 4. Dots, one cell at a time.
    context.setFillColor(fixBoxColor_);
    const float d = fcs / 5;
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            if (data.answerStateX(x, y) == MorvaneBoardData::kDot) {
                context.fillRect(
                    {ox + fcs * x + (fcs - d) / 2, oy + fcs * y + (fcs - d) / 2, d, d});
            }
        }
    }

    // 5. The grid, on whole points.
    drawBoardGrid(context, o, fcs, m, lineColor_);
    drawCellCursor(context, o, fcs);
}

}  // namespace lumisk
