// The room-shading game screen.
#include "genres/stovid/ui_stovid_board_view_controller.h"

#include "platform/view_frame.h"

namespace lumisk {

UIStovidBoardViewController::UIStovidBoardViewController() = default;
UIStovidBoardViewController::~UIStovidBoardViewController() = default;

void UIStovidBoardViewController::loadView() {
    setEnableStandardTime(true);
    setEnableShiftMode(true);
    boardView_ = std::make_unique<UIStovidBoardView>();
    setViewBackgroundColor(*boardView_, kBackgroundColor);
    boardView_->setLineColor(kLineColor);
    boardView_->setFixBoxColor(kFixBoxColor);
    boardView_->setBoxNumberColor(kBoxNumberColor);
    boardView_->setErrorColor(kErrorColor);
    boardView_->setErrorWeakColor(kErrorWeakColor);
    boardView_->setBoardData(std::make_unique<StovidBoardData>());
    UIBoardViewController::loadView();
}

}  // namespace lumisk
