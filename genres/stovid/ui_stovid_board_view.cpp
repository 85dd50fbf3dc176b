// Drawing and touches of the room-shading board.
#include "genres/stovid/ui_stovid_board_view.h"

#include <algorithm>
#include <string>

#include "platform/view_frame.h"

namespace lumisk {

namespace {

// What errorMarks() notes per position.
constexpr unsigned char kErrorShaded = 1;    // a type-1 record: two shaded cells touch
constexpr unsigned char kErrorUnshaded = 2;  // a type-2 or type-3 record: an unshaded cell
constexpr unsigned char kErrorNumber = 4;    // a type-0 record: the room's number is not met

// A number of two or more digits is narrowed to the width of 1.1 digits of the font at full
// size, so that it ends inside the room's top-left cell, clear of the room border, and made
// a little lower so that the narrow digits keep their shape.
constexpr float kWideNumberWidth = 1.1f;
constexpr float kWideNumberHeight = 0.85f;

}  // namespace

UIStovidBoardView::UIStovidBoardView(QWidget* parent) : UIGenreCellBoardView(parent) {}

std::vector<unsigned char> UIStovidBoardView::errorMarks() const {
    const int bw = boardData_->width();
    const int bh = boardData_->height();
    std::vector<unsigned char> marks;
    if (!errorPos() || bw <= 0 || bh <= 0) {
        return marks;
    }
    marks.assign(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh), 0);
    for (const CheckElement& element : *errorPos()) {
        const auto* error = element.recordAs<HeyaError>();
        if (!error || error->x() < 0 || error->x() >= bw || error->y() < 0 || error->y() >= bh) {
            continue;
        }
        unsigned char mark = 0;
        switch (error->type()) {
            case HeyaError::kRoomCount:
                mark = kErrorNumber;
                break;
            case HeyaError::kAdjacentBlock:
                mark = kErrorShaded;
                break;
            case HeyaError::kLongLine:
            case HeyaError::kCutOffArea:
                mark = kErrorUnshaded;
                break;
            default:
                break;
        }
        marks[static_cast<std::size_t>(error->x() + error->y() * bw)] |= mark;
    }
    return marks;
}

void UIStovidBoardView::drawRect(DrawingContext& context, const Rect& dirty) {
    const StovidBoardData& data = *boardData_;
    const int bw = data.width();
    const int bh = data.height();
    const unsigned cs = cellSize();
    const Point o = drawOPoint(cs);
    const float ox = o.x;
    const float oy = o.y;
    const float c = static_cast<float>(cs);
    const float t = static_cast<float>(cs / 30.0);
    const float s = static_cast<float>(cs / 15.0);
    const std::vector<unsigned char> marks = errorMarks();
    auto marked = [&](int x, int y, unsigned char mark) {
        return !marks.empty() && (marks[static_cast<std::size_t>(x + y * bw)] & mark) != 0;
    };
    // What is out of reach of the dirty rectangle is left out: the cells (joined into one
    // path per colour) by whole rows, numbers, dots and rooms' borders cell by cell. The
    // frame and the grid are drawn whole.
    const CellSpan span = cellsReaching(dirty, o, c, c / 4 + 2);
    const CellSpan rows = wholeRows(span);
    auto roomReaches = [&](const Heya& heya) {
        return heya.x() < span.x1 && heya.x() + heya.width() > span.x0 && heya.y() < span.y1 &&
               heya.y() + heya.height() > span.y0;
    };

    // 1. The frame, wholly outside the grid.
    drawBoardFrame(context, o, c, s, lineColor_);

    // 2. Cells: shaded ones, and unshaded ones the error set names, inset by t and stroked
    // out to the cell border, so each covers its whole cell. Cells never overlap, so the
    // cells of each colour are gathered into one path: shaded, shaded in error, tinted.
    const std::pair<unsigned char, const Color*> groups[] = {
        {0, &fixBoxColor_}, {kErrorShaded, &errorColor_}, {kErrorUnshaded, &errorWeakColor_}};
    for (const auto& [mark, color] : groups) {
        bool any = false;
        for (int y = rows.y0; y < rows.y1; ++y) {
            for (int x = rows.x0; x < rows.x1; ++x) {
                const bool shaded = data.isBlockX(x, y);
                const bool inGroup = mark == kErrorUnshaded
                                         ? !shaded && marked(x, y, kErrorUnshaded)
                                         : shaded && marked(x, y, kErrorShaded) == (mark != 0);
                if (!inGroup) {
                    continue;
                }
                if (!any) {
                    context.setStrokeColor(*color);
                    context.setFillColor(*color);
                    any = true;
                }
                context.addRect({ox + x * c + t, oy + y * c + t, c - 2 * t, c - 2 * t});
            }
        }
        if (any) {
            context.drawPath(PathDrawingMode::kFillStroke);
        }
    }

    // 3. Room numbers in each room's top-left cell.
    context.selectFont("Helvetica", c, TextEncoding::kMacRoman);
    context.setCharacterSpacing(c);
    context.setTextDrawingMode(TextDrawingMode::kFill);
    const AffineTransform upright = AffineTransform::makeScale(1, -1);
    context.setTextMatrix(upright);
    for (const Heya& heya : data.heyaArray()) {
        if (heya.number() < 0 || !span.holds(heya.x(), heya.y())) {
            continue;
        }
        const bool error = heya.x() >= 0 && heya.x() < bw && heya.y() >= 0 && heya.y() < bh &&
                           marked(heya.x(), heya.y(), kErrorNumber);
        const Color& color = error ? errorColor_ : boxNumberColor_;
        context.setStrokeColor(color);
        context.setFillColor(color);
        const std::string text = std::to_string(heya.number());
        const float x = ox + heya.x() * c + static_cast<float>(cs / 4);
        const float y = oy + (heya.y() + 1) * c - static_cast<float>(cs / 6);
        if (text.size() == 1) {
            context.showTextAtPoint(x, y, text);
        } else {
            // Digits side by side without the spacing, narrowed to fit the cell.
            context.setCharacterSpacing(0);
            context.setTextMatrix(AffineTransform::makeScale(
                kWideNumberWidth / static_cast<float>(text.size()), -kWideNumberHeight));
            context.showTextAtPoint(x, y, text);
            context.setCharacterSpacing(c);
            context.setTextMatrix(upright);
        }
    }

    // 4. Dots: thin rings in the colour of the shaded cells.
    context.setLineWidth(t);
    context.setStrokeColor(fixBoxColor_);
    bool any = false;
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            if (data.isMaruX(x, y)) {
                context.addEllipseInRect(
                    {ox + x * c + 0.1f * c, oy + y * c + 0.1f * c, 0.8f * c, 0.8f * c});
                any = true;
            }
        }
    }
    if (any) {
        context.strokePath();
    }

    // 5. Room borders, twice the frame's width, centred on the rooms' edges. Each room's
    // outline is stroked as its four sides, each running on by half the line width at both
    // ends: the same shape as its rectangle stroked with mitred corners, but made of plain
    // bars that the painter fills fast (a board has hundreds of rooms).
    const float border = 2 * s;
    const float half = border / 2;
    context.setLineWidth(border);
    context.setStrokeColor(lineColor_);
    bool anyBorder = false;
    for (const Heya& heya : data.heyaArray()) {
        if (!roomReaches(heya)) {
            continue;
        }
        anyBorder = true;
        const float left = ox + heya.x() * c;
        const float top = oy + heya.y() * c;
        const float right = left + heya.width() * c;
        const float bottom = top + heya.height() * c;
        context.moveToPoint(left - half, top);
        context.addLineToPoint(right + half, top);
        context.moveToPoint(left - half, bottom);
        context.addLineToPoint(right + half, bottom);
        context.moveToPoint(left, top - half);
        context.addLineToPoint(left, bottom + half);
        context.moveToPoint(right, top - half);
        context.addLineToPoint(right, bottom + half);
    }
    if (anyBorder) {
        context.strokePath();
    }

    // 6. The grid on whole points, over the shaded cells and the room borders.
    drawBoardGrid(context, o, c, t, lineColor_);
    drawCellCursor(context, o, c);
}

}  // namespace lumisk
