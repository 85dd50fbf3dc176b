// The save-failure alert.
#include "platform/save_failure_alert.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/localized_string.h"

namespace lumisk {

// Fills the failure's error text into the localized message and hands a new one-button AlertView
// to AlertView::show.
void showSaveFailure(const WriteResult& failure, QWidget* anchor) {
    if (failure) {
        return;
    }
    std::string message = localizedString("SaveFailedMessageFormat");
    // Only the first %@ is replaced; a translation without one gets the reason in brackets at the
    // end.
    if (const auto at = message.find("%@"); at != std::string::npos) {
        message.replace(at, 2, failure.error);
    } else {
        message += " (" + failure.error + ")";
    }
    AlertView::show(std::make_unique<AlertView>(
                        localizedString("SaveFailedTitle"), message, nullptr,
                        std::vector<std::string>{localizedString("SaveFailedClose")}, 0),
                    anchor);
}

}  // namespace lumisk
