// The room-shading game screen.
#include "genres/stovid/ui_stovid_board_view_controller.h"

#include "platform/view_frame.h"

namespace lumisk {

// Sets up the room-shading screen in loadView(): the mode flags come first, then the board view is
// made, coloured and given a fresh rules object, and the base class's loadView() runs last, when
// the view already has its rules.
UIStovidBoardViewController::UIStovidBoardViewController() = default;
UIStovidBoardViewController::~UIStovidBoardViewController() = default;

void UIStovidBoardViewController::loadView() {
    setEnableStandardTime(true);
    setEnableShiftMode(true);
    UIStovidBoardView& view = makeBoardView();
    setViewBackgroundColor(view, kBackgroundColor);
    view.setLineColor(kLineColor);
    view.setFixBoxColor(kFixBoxColor);
    view.setBoxNumberColor(kBoxNumberColor);
    view.setErrorColor(kErrorColor);
    view.setErrorWeakColor(kErrorWeakColor);
    view.setBoardData(std::make_unique<StovidBoardData>());
    UIBoardViewController::loadView();
}

}  // namespace lumisk
