// The light-and-block game screen.
#include "genres/lumisk/ui_lumisk_board_view_controller.h"

#include "platform/view_frame.h"

namespace lumisk {

UILumiskBoardViewController::UILumiskBoardViewController() = default;
UILumiskBoardViewController::~UILumiskBoardViewController() = default;

void UILumiskBoardViewController::loadView() {
    setEnableStandardTime(false);
    setEnableShiftMode(true);
    boardView_ = std::make_unique<UILumiskBoardView>();
    setViewBackgroundColor(*boardView_, kBackgroundColor);
    boardView_->setLineColor(kLineColor);
    boardView_->setFixBoxColor(kFixBoxColor);
    boardView_->setBoxNumberColor(kBoxNumberColor);
    boardView_->setLightBoxColor(kLightBoxColor);
    boardView_->setLightColor(kLightColor);
    boardView_->setErrorColor(kErrorColor);
    boardView_->setBoardData(std::make_unique<LumiskBoardData>());
    UIBoardViewController::loadView();
}

}  // namespace lumisk
