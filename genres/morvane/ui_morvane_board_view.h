// The wall-and-island board view: draws the board (frame, walls, numbers, dots, grid). Its
// touches and keys become moves through UICellBoardView and the genre's touch model
// (genres/morvane/morvane_touch_model.h: a tap cycles a plain cell empty -> wall -> dot; a
// drag paints the touch-down's status onto every plain cell it enters). During error
// display a tap on a wall shows that wall's whole group in red.
#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <memory>

#include "board/ui_cell_board_view.h"
#include "genres/morvane/morvane_board_data.h"
#include "genres/morvane/morvane_touch_model.h"

namespace lumisk {

class UIMorvaneBoardView : public UIGenreCellBoardView<MorvaneBoardData, MorvaneTouchModel> {
    Q_OBJECT
public:
    explicit UIMorvaneBoardView(QWidget* parent = nullptr);

    const Color& lineColor() const { return lineColor_; }
    void setLineColor(const Color& c) { lineColor_ = c; }
    const Color& fixBoxColor() const { return fixBoxColor_; }
    void setFixBoxColor(const Color& c) { fixBoxColor_ = c; }
    // Kept for the screen; the drawing does not use it.
    const Color& boxNumberColor() const { return boxNumberColor_; }
    void setBoxNumberColor(const Color& c) { boxNumberColor_ = c; }
    const Color& errorColor() const { return errorColor_; }
    void setErrorColor(const Color& c) { errorColor_ = c; }

    // The font size that makes `text` in `font` fit `size`: the font's size scaled by the
    // smaller of the two ratios of box to text. 0 for text that measures nothing.
    static float calcFontSize(const QFont& font, const QString& text, const QSizeF& size);

    // Draws the whole board into `context`, whatever `rect` says, for the view's bounds.
    void drawRect(DrawingContext& context, const Rect& rect) override;

protected:
    // A wall under the finger replaces the error set with its wall group.
    void errorDisplayTouchX(int x, int y) override;

private:
    Color lineColor_;
    Color fixBoxColor_;
    Color boxNumberColor_;
    Color errorColor_;
};

}  // namespace lumisk
