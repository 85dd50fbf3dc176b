// The wall-and-island board view: draws the board (frame, walls, numbers, dots, grid) and
// turns touches into moves. A tap cycles a plain cell empty -> wall -> dot (the other way
// round with shift held); a drag paints the touch-down's status onto every plain cell it
// enters. During error display a tap on a wall shows that wall's whole group in red.
#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <memory>

#include "board/ui_board_view.h"
#include "genres/morvane/morvane_board_data.h"

namespace lumisk {

class UIMorvaneBoardView : public UIBoardView {
    Q_OBJECT
public:
    explicit UIMorvaneBoardView(QWidget* parent = nullptr);

    // The rules object being played, owned by the view.
    MorvaneBoardData* boardData() const { return boardData_.get(); }
    void setBoardData(std::unique_ptr<MorvaneBoardData> boardData);

    const Color& lineColor() const { return lineColor_; }
    void setLineColor(const Color& c) { lineColor_ = c; }
    const Color& fixBoxColor() const { return fixBoxColor_; }
    void setFixBoxColor(const Color& c) { fixBoxColor_ = c; }
    // Kept for the screen; the drawing does not use it.
    const Color& boxNumberColor() const { return boxNumberColor_; }
    void setBoxNumberColor(const Color& c) { boxNumberColor_ = c; }
    const Color& errorColor() const { return errorColor_; }
    void setErrorColor(const Color& c) { errorColor_ = c; }
    // The status the current touch applies; -1 for none.
    int touchMode() const { return touchMode_; }
    void setTouchMode(int mode) { touchMode_ = mode; }

    // The font size that makes `text` in `font` fit `size`: the font's size scaled by the
    // smaller of the two ratios of box to text. 0 for text that measures nothing.
    static float calcFontSize(const QFont& font, const QString& text, const QSizeF& size);

    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void resetTouchMode() override;
    // Draws the whole board into `context`, whatever `rect` says, for the view's bounds.
    void drawRect(DrawingContext& context, const Rect& rect) override;

    // --- PrivateDelegateHandling (public for the tests and the drawing benchmarks) ---

    // The cell size for the current bounds: room for the board and its frame.
    unsigned cellSize() const;
    // The top-left corner of cell (0, 0): the board centred in the view.
    Point drawOPoint(unsigned cs) const;
    // The position of the cell under `point`; -1 outside the board.
    int positionRasterInt(const Point& point) const;
    // The status a touch-down on (x, y) applies, -1 for none.
    int toggleStatusX(int x, int y) const;
    // Applies the touch mode at the touch position. In error display it makes no move: a
    // wall under the finger replaces the error set with its wall group.
    void updateTouch();
    // Whether a drag may apply the touch mode at `position`.
    bool dragValidPos(int position) const;

private:
    void dragTo(const TouchSet& touches);

    std::unique_ptr<MorvaneBoardData> boardData_;
    Color lineColor_;
    Color fixBoxColor_;
    Color boxNumberColor_;
    Color errorColor_;
    int touchMode_ = -1;
};

}  // namespace lumisk
