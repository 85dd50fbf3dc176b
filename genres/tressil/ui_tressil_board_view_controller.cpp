// The single-loop game screen.
#include "genres/tressil/ui_tressil_board_view_controller.h"

#include "platform/view_frame.h"

namespace lumisk {

UITressilBoardViewController::UITressilBoardViewController() = default;
UITressilBoardViewController::~UITressilBoardViewController() = default;

void UITressilBoardViewController::loadView() {
    setEnableStandardTime(false);
    setEnableShiftMode(true);
    boardView_ = std::make_unique<UITressilBoardView>();
    setViewBackgroundColor(*boardView_, kBackgroundColor);
    boardView_->setLineColor(kLineColor);
    boardView_->setFixBoxColor(kFixBoxColor);
    boardView_->setBoxNumberColor(kBoxNumberColor);
    boardView_->setErrorColor(kErrorColor);
    boardView_->setBoardData(std::make_unique<TressilBoardData>());
    UIBoardViewController::loadView();
}

}  // namespace lumisk
