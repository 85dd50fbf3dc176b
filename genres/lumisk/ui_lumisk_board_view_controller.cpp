// The light-and-block game screen.
#include "genres/lumisk/ui_lumisk_board_view_controller.h"

#include "platform/view_frame.h"

namespace lumisk {

// Prepares the light-and-block screen in loadView, which sets the screen options, creates the
// board view, and passes it the colour constants and a new rules object.
UILumiskBoardViewController::UILumiskBoardViewController() = default;
UILumiskBoardViewController::~UILumiskBoardViewController() = default;

void UILumiskBoardViewController::loadView() {
    setEnableStandardTime(false);
    setEnableShiftMode(true);
    UILumiskBoardView& view = makeBoardView();
    setViewBackgroundColor(view, kBackgroundColor);
    view.setLineColor(kLineColor);
    view.setFixBoxColor(kFixBoxColor);
    view.setBoxNumberColor(kBoxNumberColor);
    view.setLightBoxColor(kLightBoxColor);
    view.setLightColor(kLightColor);
    view.setErrorColor(kErrorColor);
    // Ownership moves to the view, which needs the rules before it can draw or take touches, so
    // this precedes the base load.
    view.setBoardData(std::make_unique<LumiskBoardData>());
    UIBoardViewController::loadView();
}

}  // namespace lumisk
