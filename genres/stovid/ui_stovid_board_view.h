// The room-shading board view: draws the board (frame, shaded and error-tinted cells, room
// numbers, dots, room borders, grid). Its touches and keys become moves through
// UICellBoardView and the genre's touch model (genres/stovid/stovid_touch_model.h: a tap
// steps a cell undecided -> shaded -> dot; a drag paints every cell it enters with the
// status chosen at the touch start, passing over shaded cells that sit straight beside the
// last cell it painted).
#pragma once

#include <memory>
#include <vector>

#include "board/ui_cell_board_view.h"
#include "genres/stovid/stovid_board_data.h"
#include "genres/stovid/stovid_touch_model.h"

namespace lumisk {

class UIStovidBoardView : public UIGenreCellBoardView<StovidBoardData, StovidTouchModel> {
    Q_OBJECT
public:
    explicit UIStovidBoardView(QWidget* parent = nullptr);

    const Color& lineColor() const { return lineColor_; }
    void setLineColor(const Color& c) { lineColor_ = c; }
    const Color& fixBoxColor() const { return fixBoxColor_; }
    void setFixBoxColor(const Color& c) { fixBoxColor_ = c; }
    const Color& boxNumberColor() const { return boxNumberColor_; }
    void setBoxNumberColor(const Color& c) { boxNumberColor_ = c; }
    const Color& errorColor() const { return errorColor_; }
    void setErrorColor(const Color& c) { errorColor_ = c; }
    const Color& errorWeakColor() const { return errorWeakColor_; }
    void setErrorWeakColor(const Color& c) { errorWeakColor_ = c; }

    // Draws the whole board into `context`, whatever `rect` says, for the view's bounds.
    void drawRect(DrawingContext& context, const Rect& rect) override;

private:
    // Per position, which kinds of record the error set names there (the kError* bits).
    std::vector<unsigned char> errorMarks() const;

    Color lineColor_;
    Color fixBoxColor_;
    Color boxNumberColor_;
    Color errorColor_;
    Color errorWeakColor_;
};

}  // namespace lumisk
