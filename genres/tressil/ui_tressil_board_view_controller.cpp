// The single-loop game screen.
#include "genres/tressil/ui_tressil_board_view_controller.h"

#include "platform/view_frame.h"

namespace lumisk {

// Configures the base screen, then builds the board view with its colours and a new rules object.
UITressilBoardViewController::UITressilBoardViewController() = default;
UITressilBoardViewController::~UITressilBoardViewController() = default;

void UITressilBoardViewController::loadView() {
    setEnableStandardTime(false);
    setEnableShiftMode(true);
    UITressilBoardView& view = makeBoardView();
    setViewBackgroundColor(view, kBackgroundColor);
    view.setLineColor(kLineColor);
    view.setFixBoxColor(kFixBoxColor);
    view.setBoxNumberColor(kBoxNumberColor);
    view.setErrorColor(kErrorColor);
    view.setBoardData(std::make_unique<TressilBoardData>());
    // Runs last, so the base class's own loading finds a board view that already has its colours
    // and rules object.
    UIBoardViewController::loadView();
}

}  // namespace lumisk
