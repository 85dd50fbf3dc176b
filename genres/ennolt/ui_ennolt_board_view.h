// The number-shading board view: draws the board (frame, shaded and marked cells, numbers,
// dot rings, grid). Its touches and keys become moves through UICellBoardView and the
// genre's touch model (genres/ennolt/ennolt_touch_model.h: a tap cycles a cell empty ->
// shaded -> dot; a shading drag shades every second cell along its way, a dotting drag
// passes over shaded cells, a clearing drag empties every cell).
#pragma once

#include <memory>

#include "board/ui_cell_board_view.h"
#include "genres/ennolt/ennolt_board_data.h"
#include "genres/ennolt/ennolt_touch_model.h"

namespace lumisk {

class UIEnnoltBoardView : public UIGenreCellBoardView<EnnoltBoardData, EnnoltTouchModel> {
    Q_OBJECT
public:
    explicit UIEnnoltBoardView(QWidget* parent = nullptr);

    const Color& lineColor() const { return lineColor_; }
    void setLineColor(const Color& c) { lineColor_ = c; }
    const Color& fixBoxColor() const { return fixBoxColor_; }
    void setFixBoxColor(const Color& c) { fixBoxColor_ = c; }
    const Color& numberColor() const { return numberColor_; }
    void setNumberColor(const Color& c) { numberColor_ = c; }
    const Color& errorColor() const { return errorColor_; }
    void setErrorColor(const Color& c) { errorColor_ = c; }
    const Color& errorWeakColor() const { return errorWeakColor_; }
    void setErrorWeakColor(const Color& c) { errorWeakColor_ = c; }

    // Draws the whole board into `context`, whatever `rect` says, for the view's bounds.
    void drawRect(DrawingContext& context, const Rect& rect) override;

private:
    Color lineColor_;
    Color fixBoxColor_;
    Color numberColor_;
    Color errorColor_;
    Color errorWeakColor_;
};

}  // namespace lumisk
