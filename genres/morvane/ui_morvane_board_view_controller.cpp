// The wall-and-island game screen.
#include "genres/morvane/ui_morvane_board_view_controller.h"

#include "platform/view_frame.h"

namespace lumisk {

UIMorvaneBoardViewController::UIMorvaneBoardViewController() = default;
UIMorvaneBoardViewController::~UIMorvaneBoardViewController() = default;

void UIMorvaneBoardViewController::loadView() {
    setEnableStandardTime(false);
    setEnableShiftMode(true);
    boardView_ = std::make_unique<UIMorvaneBoardView>();
    setViewBackgroundColor(*boardView_, kBackgroundColor);
    boardView_->setLineColor(kLineColor);
    boardView_->setFixBoxColor(kFixBoxColor);
    boardView_->setBoxNumberColor(kBoxNumberColor);
    boardView_->setErrorColor(kErrorColor);
    boardView_->setBoardData(std::make_unique<MorvaneBoardData>());
    UIBoardViewController::loadView();
}

}  // namespace lumisk
