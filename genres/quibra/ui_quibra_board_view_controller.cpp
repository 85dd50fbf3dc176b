// The rectangle-division game screen.
#include "genres/quibra/ui_quibra_board_view_controller.h"

#include "platform/view_frame.h"

namespace lumisk {

// Loading switches off two base options, makes the board view, gives it the header's colours and a
// new rules object, then hands over to the base class.
UIQuibraBoardViewController::UIQuibraBoardViewController() = default;
UIQuibraBoardViewController::~UIQuibraBoardViewController() = default;

void UIQuibraBoardViewController::setColors(UIQuibraBoardView& view) {
    setViewBackgroundColor(view, kBackgroundColor);
    view.setLineColor(kLineColor);
    view.setFixBoxColor(kFixBoxColor);
    view.setBoxNumberColor(kBoxNumberColor);
    view.setErrorColor(kErrorColor);
    view.setAreaStrokeColor(kAreaStrokeColor);
    view.setAreaFillColor(kAreaFillColor);
    view.setAreaFillMisColor(kAreaFillMisColor);
    view.setAreaCurrentStrokeColor(kAreaCurrentStrokeColor);
    view.setAreaCurrentFillColor(kAreaCurrentFillColor);
    view.setAreaCurrentNumberBackgroundColor(kAreaCurrentNumberBackgroundColor);
}

void UIQuibraBoardViewController::loadView() {
    setEnableStandardTime(false);
    setEnableShiftMode(false);
    UIQuibraBoardView& view = makeBoardView();
    setColors(view);
    // Each call makes a new rules object, and this function keeps no pointer to it.
    view.setBoardData(std::make_unique<QuibraBoardData>());
    // The base load runs last, so it starts with the view, its colours and its rules already set.
    UIBoardViewController::loadView();
}

}  // namespace lumisk
