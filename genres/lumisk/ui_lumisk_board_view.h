// The light-and-block board view: draws the board (frame, blocks, clue digits, lit cells,
// lights, error marks, dots, grid), and redraws a move's whole row and column. Its touches
// and keys become moves through UICellBoardView and the genre's touch model
// (genres/lumisk/lumisk_touch_model.h: a tap cycles an open cell empty -> light -> dot and
// toggles a numbered block's check; a drag clears or dots the open cells it enters).
#pragma once

#include <memory>

#include "board/ui_cell_board_view.h"
#include "genres/lumisk/lumisk_board_data.h"
#include "genres/lumisk/lumisk_touch_model.h"

namespace lumisk {

class UILumiskBoardView : public UIGenreCellBoardView<LumiskBoardData, LumiskTouchModel> {
    Q_OBJECT
public:
    explicit UILumiskBoardView(QWidget* parent = nullptr);

    const Color& lineColor() const { return lineColor_; }
    void setLineColor(const Color& c) { lineColor_ = c; }
    const Color& fixBoxColor() const { return fixBoxColor_; }
    void setFixBoxColor(const Color& c) { fixBoxColor_ = c; }
    const Color& boxNumberColor() const { return boxNumberColor_; }
    void setBoxNumberColor(const Color& c) { boxNumberColor_ = c; }
    const Color& lightBoxColor() const { return lightBoxColor_; }
    void setLightBoxColor(const Color& c) { lightBoxColor_ = c; }
    const Color& lightColor() const { return lightColor_; }
    void setLightColor(const Color& c) { lightColor_ = c; }
    const Color& errorColor() const { return errorColor_; }
    void setErrorColor(const Color& c) { errorColor_ = c; }

    // Draws the whole board into `context`, whatever `rect` says, for the view's bounds.
    void drawRect(DrawingContext& context, const Rect& rect) override;

protected:
    std::vector<Rect> moveRegionX(int x, int y, const Point& origin, float cell) const override;

private:
    Color lineColor_;
    Color fixBoxColor_;
    Color boxNumberColor_;
    Color lightBoxColor_;
    Color lightColor_;
    Color errorColor_;
};

}  // namespace lumisk
