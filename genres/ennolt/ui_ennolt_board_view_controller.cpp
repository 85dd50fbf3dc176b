// The number-shading game screen.
#include "genres/ennolt/ui_ennolt_board_view_controller.h"

#include "platform/view_frame.h"

namespace lumisk {

UIEnnoltBoardViewController::UIEnnoltBoardViewController() = default;
UIEnnoltBoardViewController::~UIEnnoltBoardViewController() = default;

void UIEnnoltBoardViewController::loadView() {
    setEnableStandardTime(false);
    setEnableShiftMode(true);
    boardView_ = std::make_unique<UIEnnoltBoardView>();
    setViewBackgroundColor(*boardView_, kBackgroundColor);
    boardView_->setLineColor(kLineColor);
    boardView_->setFixBoxColor(kFixBoxColor);
    boardView_->setNumberColor(kNumberColor);
    boardView_->setErrorColor(kErrorColor);
    boardView_->setErrorWeakColor(kErrorWeakColor);
    boardView_->setBoardData(std::make_unique<EnnoltBoardData>());
    UIBoardViewController::loadView();
}

}  // namespace lumisk
