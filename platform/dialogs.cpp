// Alerts, action sheets and their presenters.
#include "platform/dialogs.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTimer>
#include <algorithm>

#include "platform/fonts.h"

namespace lumisk {

namespace {

// Shows alerts and action sheets through a replaceable presenter and brings the chosen button back
// to the dialog's delegate. showDialog() records the anchor and passes ownership to the installed
// presenter, or to the message boxes when this pointer is null. MessageBoxPresenter builds a
// DialogBox and reports its answer later, while QueuedDialogPresenter holds dialogs until answer()
// is called. Both end in clickButton(), which has the last say on whether the delegate hears of
// it.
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
    // The anchor is checked here, at the moment of the answer, because it may have gone while the
    // dialog was open.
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
    // The presenter is not owned: it must outlive its use here, and null brings the message boxes
    // back.
    installedPresenter = presenter;
}

DialogPresenter& dialogPresenter() {
    static MessageBoxPresenter messageBoxes;
    return installedPresenter ? *installedPresenter : messageBoxes;
}

void showDialog(std::unique_ptr<Dialog> dialog, QWidget* anchor) {
    // The anchor must be recorded before present(), since the presenter reads it and the dialog is
    // moved away there.
    dialog->anchor_ = anchor;
    dialog->hadAnchor_ = anchor != nullptr;
    dialogPresenter().present(std::move(dialog));
}

DialogBox::DialogBox(const Dialog& dialog, QWidget* window) : QDialog(window) {
    setWindowTitle(qs(dialog.title()));
    // A window narrower than kAlertWidth plus both margins shrinks the box; without a window the
    // full width is used.
    const int room = window ? window->width() - 2 * kWindowMargin : kAlertWidth;
    const int width = std::max(1, std::min(kAlertWidth, room));
    auto* layout = new QVBoxLayout(this);  // owned by the box
    layout->setContentsMargins(12, 14, 12, 12);
    layout->setSpacing(10);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The 24 is the left and right content margins of 12 each, so a change to those margins must
    // be made here too.
    const int textWidth = std::max(1, width - 24);
    const auto addText = [&](const std::string& text, const QFont& font) {
        auto* label = new QLabel(qs(text));  // owned by the box
        label->setFont(font);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setFixedWidth(textWidth);
        layout->addWidget(label);
    };
    if (!dialog.title().empty()) {
        addText(dialog.title(), boldSystemFontOfSize(16));
    }
    if (!dialog.message().empty()) {
        addText(dialog.message(), systemFontOfSize(14));
    }
    const auto& titles = dialog.buttonTitles();
    // Return presses the harmless answer: the cancel button where the dialog has one (the
    // "no" of a restart, staying in the game), else the first button.
    const int defaultIndex = dialog.cancelButtonIndex() >= 0 &&
                                     dialog.cancelButtonIndex() < static_cast<int>(titles.size())
                                 ? dialog.cancelButtonIndex()
                                 : 0;
    for (int i = 0; i < static_cast<int>(titles.size()); ++i) {
        auto* button = new QPushButton(qs(titles[i]));  // owned by the box
        button->setFont(boldSystemFontOfSize(15));
        button->setMinimumHeight(36);
        // A focused auto-default button would take over Return; with this off, Return stays with
        // the button chosen as default.
        button->setAutoDefault(false);
        button->setDefault(i == defaultIndex);
        QObject::connect(button, &QAbstractButton::clicked, this, [this, i] {
            // accept() does not emit rejected, so a click gives one answer and not a second one
            // from the closing handler below.
            emit answered(i);
            accept();
        });
        buttons_.push_back(button);
    }
    // Side by side when every button's text fits its share of the row.
    int needed = 0;
    for (QPushButton* button : buttons_) {
        needed += button->sizeHint().width();
    }
    // Adds the gaps between the buttons, 8 each to match the row's spacing: two buttons of 90 need
    // 188, so they are stacked when the text width is 180.
    needed += 8 * std::max(0, static_cast<int>(buttons_.size()) - 1);
    stacked_ = dialog.style() == Dialog::Style::kActionSheet || needed > textWidth;
    auto* row = new QBoxLayout(stacked_ ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    row->setSpacing(8);
    for (QPushButton* button : buttons_) {
        if (stacked_) {
            button->setFixedWidth(textWidth);
        }
        row->addWidget(button);
    }
    layout->addLayout(row);
    if (!buttons_.empty()) {
        // Space presses the focused button: the same harmless one.
        buttons_[static_cast<std::size_t>(defaultIndex)]->setFocus();
    }
    int closing = dialog.cancelButtonIndex();
    if (closing < 0 && titles.size() == 1) {
        closing = 0;  // a notice with one button: closing it is pressing it
    }
    // Escape or closing the box lands here. With several buttons and no cancel button the answer
    // is -1, which the message box presenter drops.
    QObject::connect(this, &QDialog::rejected, this, [this, closing] { emit answered(closing); });
}

void MessageBoxPresenter::present(std::unique_ptr<Dialog> dialog) {
    QWidget* anchor = dialog->anchor();
    auto* box = new DialogBox(*dialog, anchor ? anchor->window() : nullptr);  // deletes itself
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog lives until the box is done; the answer runs once the box has closed.
    std::shared_ptr<Dialog> shared(std::move(dialog));
    QObject::connect(box, &DialogBox::answered, box, [shared](int index) {
        if (index >= 0) {
            // The timer's function holds its own share of the dialog, so the dialog survives even
            // when the box and this connection are deleted first.
            QTimer::singleShot(0, [shared, index] { shared->clickButton(index); });
        }
    });
    if (anchor) {
        // Closing the box this way also counts as a rejection, so an answer may still follow;
        // clickButton() then checks the anchor.
        QObject::connect(anchor, &QObject::destroyed, box, &QWidget::close);
    }
    // open() returns at once, so the caller goes on before there is an answer.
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
    // The dialog leaves the queue before its delegate runs, so a dialog shown from within the
    // delegate simply joins the end.
    pending_.pop_front();
    dialog->clickButton(buttonIndex);
    // True means that a dialog was waiting and has been used up, even if clickButton() ignored the
    // index.
    return true;
}

}  // namespace lumisk
