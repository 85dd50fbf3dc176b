// Alerts, action sheets and their presenters.
#include "platform/dialogs.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace lumisk {

namespace {

DialogPresenter* installedPresenter = nullptr;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

Dialog::Dialog(Style style, std::string title, std::string message,
               std::vector<std::string> buttons, int cancelButtonIndex)
    : style_(style),
      title_(std::move(title)),
      message_(std::move(message)),
      buttons_(std::move(buttons)),
      cancelButtonIndex_(cancelButtonIndex) {}

AlertView::AlertView(std::string title, std::string message,
                     std::unique_ptr<AlertViewDelegate> delegate, std::vector<std::string> buttons,
                     int cancelButtonIndex)
    : Dialog(Style::kAlert, std::move(title), std::move(message), std::move(buttons),
             cancelButtonIndex),
      delegate_(std::move(delegate)) {}

void AlertView::clickButton(int buttonIndex) {
    if (validIndex(buttonIndex) && delegate_ && anchorAlive()) {
        delegate_->alertViewClickedButtonAtIndex(*this, buttonIndex);
    }
}

void AlertView::show(std::unique_ptr<AlertView> alert, QWidget* anchor) {
    showDialog(std::move(alert), anchor);
}

ActionSheet::ActionSheet(std::string title, std::unique_ptr<ActionSheetDelegate> delegate,
                         std::vector<std::string> buttons, int cancelButtonIndex)
    : Dialog(Style::kActionSheet, std::move(title), std::string(), std::move(buttons),
             cancelButtonIndex),
      delegate_(std::move(delegate)) {}

void ActionSheet::clickButton(int buttonIndex) {
    if (validIndex(buttonIndex) && delegate_ && anchorAlive()) {
        delegate_->actionSheetClickedButtonAtIndex(*this, buttonIndex);
    }
}

void ActionSheet::showInView(std::unique_ptr<ActionSheet> sheet, QWidget* view) {
    showDialog(std::move(sheet), view);
}

void setDialogPresenter(DialogPresenter* presenter) {
    installedPresenter = presenter;
}

DialogPresenter& dialogPresenter() {
    static MessageBoxPresenter messageBoxes;
    return installedPresenter ? *installedPresenter : messageBoxes;
}

void showDialog(std::unique_ptr<Dialog> dialog, QWidget* anchor) {
    dialog->anchor_ = anchor;
    dialog->hadAnchor_ = anchor != nullptr;
    dialogPresenter().present(std::move(dialog));
}

void MessageBoxPresenter::present(std::unique_ptr<Dialog> dialog) {
    QWidget* anchor = dialog->anchor();
    auto* box = new QMessageBox(anchor ? anchor->window() : nullptr);  // deletes itself
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(qs(dialog->title()));
    box->setText(qs(dialog->title()));
    if (!dialog->message().empty()) {
        box->setInformativeText(qs(dialog->message()));
    }
    const auto& titles = dialog->buttonTitles();
    std::vector<QAbstractButton*> buttons;
    for (int i = 0; i < static_cast<int>(titles.size()); ++i) {
        const auto role =
            i == dialog->cancelButtonIndex() ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        buttons.push_back(box->addButton(qs(titles[i]), role));
    }
    int closing = dialog->cancelButtonIndex();
    if (closing < 0 && titles.size() == 1) {
        closing = 0;  // a notice with one button: closing it is pressing it
    }
    if (closing >= 0) {
        box->setEscapeButton(buttons[closing]);
    }
    // The dialog lives until the box is done; the answer runs once the box has closed.
    std::shared_ptr<Dialog> shared(std::move(dialog));
    QObject::connect(box, &QMessageBox::finished, box, [box, buttons, shared, closing](int) {
        int index = closing;
        for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
            if (box->clickedButton() == buttons[i]) {
                index = i;
            }
        }
        if (index >= 0) {
            QTimer::singleShot(0, [shared, index] { shared->clickButton(index); });
        }
    });
    if (anchor) {
        QObject::connect(anchor, &QObject::destroyed, box, &QWidget::close);
    }
    box->open();
}

void QueuedDialogPresenter::present(std::unique_ptr<Dialog> dialog) {
    pending_.push_back(std::move(dialog));
}

bool QueuedDialogPresenter::answer(int buttonIndex) {
    if (pending_.empty()) {
        return false;
    }
    std::unique_ptr<Dialog> dialog = std::move(pending_.front());
    pending_.pop_front();
    dialog->clickButton(buttonIndex);
    return true;
}

}  // namespace lumisk
