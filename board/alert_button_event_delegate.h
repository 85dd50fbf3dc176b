// The handler of the game screen's dialogs (restart confirmation, solved notice, quit
// choice) and of the menu's confirmation before opening an outside address. One handler is
// made per dialog and goes with it. A screen that is gone by the time of the answer hears
// nothing.
#pragma once

#include <QAbstractItemView>
#include <QPointer>

#include "core/value.h"
#include "platform/dialogs.h"

namespace lumisk {

class UIBoardViewController;

class AlertButtonEventDelegate : public AlertViewDelegate, public ActionSheetDelegate {
public:
    static constexpr int kTypeRestart = 0;
    static constexpr int kTypeSolved = 1;
    static constexpr int kTypeQuit = 3;
    static constexpr int kTypeOpenAddress = 4;

    // Types 0, 1 and 3: the game screen that receives the answer.
    AlertButtonEventDelegate(UIBoardViewController* parent, int type);
    // Type 4: the menu item dictionary and the menu's table, whose row is deselected when
    // the address is not opened.
    AlertButtonEventDelegate(Value::Dictionary menuItem, QAbstractItemView* menuTable, int type);

    int type() const { return type_; }

    void alertViewClickedButtonAtIndex(AlertView& alertView, int buttonIndex) override;
    void actionSheetClickedButtonAtIndex(ActionSheet& actionSheet, int buttonIndex) override;

private:
    QPointer<UIBoardViewController> parent_;
    Value::Dictionary menuItem_;
    QPointer<QAbstractItemView> menuTable_;
    int type_;
};

}  // namespace lumisk
