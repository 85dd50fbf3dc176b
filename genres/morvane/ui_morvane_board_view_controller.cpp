// The wall-and-island game screen.
#include "genres/morvane/ui_morvane_board_view_controller.h"

#include "platform/view_frame.h"

namespace lumisk {

// Sets up the game screen by creating the board view and giving it its colours and a rules object
// before the shared loading runs.
UIMorvaneBoardViewController::UIMorvaneBoardViewController() = default;
UIMorvaneBoardViewController::~UIMorvaneBoardViewController() = default;

void UIMorvaneBoardViewController::loadView() {
    setEnableStandardTime(false);
    setEnableShiftMode(true);
    UIMorvaneBoardView& view = makeBoardView();
    setViewBackgroundColor(view, kBackgroundColor);
    view.setLineColor(kLineColor);
    view.setFixBoxColor(kFixBoxColor);
    view.setBoxNumberColor(kBoxNumberColor);
    view.setErrorColor(kErrorColor);
    // Must precede the base loadView, so that the view already has rules when shared code first
    // uses it.
    view.setBoardData(std::make_unique<MorvaneBoardData>());
    UIBoardViewController::loadView();
}

}  // namespace lumisk
