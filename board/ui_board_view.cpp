// The board view base.
#include "board/ui_board_view.h"

#include "storage/resource_utility.h"

namespace lumisk {

UIBoardView::UIBoardView(QWidget* parent) : TouchView(parent) {}

UIBoardView::~UIBoardView() {
    disposeSystemSound(idBell_);
}

bool UIBoardView::errorPosContains(const CheckElement& element) const {
    return errorPos_ && errorPos_->count(element) > 0;
}

void UIBoardView::playTouch() {
    if (!enableTouchClickSound_) {
        return;
    }
    if (idBell_ == 0) {
        if (const auto path = ResourceUtility::pathForResource("click", "wav")) {
            idBell_ = createSystemSound(*path);
        }
    }
    playSystemSound(idBell_);
}

void UIBoardView::changeEditorStatus(int status,
                                     const std::optional<std::vector<CheckElement>>& errors) {
    editorStatus_ = status;
    if (errors) {
        errorPos_ = ErrorSet(errors->begin(), errors->end());
    } else {
        errorPos_.reset();
    }
    resetTouchMode();
}

void UIBoardView::resetTouchMode() {}

}  // namespace lumisk
