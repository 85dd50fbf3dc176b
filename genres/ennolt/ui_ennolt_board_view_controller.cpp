// The number-shading game screen.
#include "genres/ennolt/ui_ennolt_board_view_controller.h"

#include "platform/view_frame.h"

namespace lumisk {

// Prepares the number-shading screen in one step, loadView, which sets the two screen options,
// then creates and colours the board view and gives it a fresh rules object.
UIEnnoltBoardViewController::UIEnnoltBoardViewController() = default;
UIEnnoltBoardViewController::~UIEnnoltBoardViewController() = default;

void UIEnnoltBoardViewController::loadView() {
    setEnableStandardTime(false);
    setEnableShiftMode(true);
    UIEnnoltBoardView& view = makeBoardView();
    setViewBackgroundColor(view, kBackgroundColor);
    view.setLineColor(kLineColor);
    view.setFixBoxColor(kFixBoxColor);
    view.setNumberColor(kNumberColor);
    view.setErrorColor(kErrorColor);
    view.setErrorWeakColor(kErrorWeakColor);
    view.setBoardData(std::make_unique<EnnoltBoardData>());
    // The base load comes last, when the view already holds its colours and rules.
    UIBoardViewController::loadView();
}

}  // namespace lumisk
