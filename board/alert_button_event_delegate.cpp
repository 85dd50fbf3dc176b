// Answers of the game screen's dialogs and the menu's address confirmation.
#include "board/alert_button_event_delegate.h"

#include "board/ui_board_view_controller.h"
#include "platform/open_url.h"
#include "storage/resource_utility.h"

namespace lumisk {

// Sends each dialog answer to the action chosen by the type given at construction: alerts handle
// restart, solved and address answers, and the action sheet handles quit alone. Screen and table
// are held as QPointer, so one already destroyed reads as null and its step is skipped.
AlertButtonEventDelegate::AlertButtonEventDelegate(UIBoardViewController* parent, int type)
    : parent_(parent), type_(type) {}

// Leaves parent_ null, so the game screen types do nothing on a handler made this way.
AlertButtonEventDelegate::AlertButtonEventDelegate(Value::Dictionary menuItem,
                                                   QAbstractItemView* menuTable, int type)
    : menuItem_(std::move(menuItem)), menuTable_(menuTable), type_(type) {}

void AlertButtonEventDelegate::alertViewClickedButtonAtIndex(AlertView&, int buttonIndex) {
    switch (type_) {
        case kTypeRestart:
            if (buttonIndex == 0 && parent_) {
                parent_->clearStatus();
            }
            break;
        case kTypeSolved:
            // Whichever button closes the notice, the player goes back to the collection.
            if (parent_) {
                parent_->returnProblemCollection();
            }
            break;
        case kTypeOpenAddress:
            if (buttonIndex == 0) {
                const auto it = menuItem_.find(ResourceUtility::currentLang() + "Url");
                // A missing key or a value that is not a string opens nothing.
                if (it != menuItem_.end() && it->second.string()) {
                    openURL(*it->second.string());
                }
            } else if (menuTable_) {
                menuTable_->clearSelection();
            }
            break;
        default:
            break;
    }
}

void AlertButtonEventDelegate::actionSheetClickedButtonAtIndex(ActionSheet&, int buttonIndex) {
    if (type_ != kTypeQuit || !parent_) {
        return;
    }
    if (buttonIndex == 0) {
        // When saving returns false the game screen stays open, so the unsaved game is not left
        // behind.
        if (parent_->saveProblemHistory()) {
            parent_->returnProblemCollection();
        }
    } else if (buttonIndex == 1) {
        parent_->discardGame();
        parent_->returnProblemCollection();
    }
}

}  // namespace lumisk
