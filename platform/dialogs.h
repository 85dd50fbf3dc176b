// Alerts and action sheets: a title, a message, buttons numbered from 0 and a delegate that
// hears which one was pressed. A dialog owns its delegate and is discarded once answered.
// Dialogs are shown by the current DialogPresenter: by default as Qt message boxes, in
// tests by a presenter that keeps them until the test answers (QueuedDialogPresenter).
#pragma once

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace lumisk {

class AlertView;
class ActionSheet;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView& alertView, int buttonIndex) = 0;
};

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet& actionSheet, int buttonIndex) = 0;
};

class Dialog {
public:
    enum class Style { kAlert, kActionSheet };
    virtual ~Dialog() = default;

    Style style() const { return style_; }
    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const std::vector<std::string>& buttonTitles() const { return buttons_; }
    // The button that closing the dialog without pressing a button stands for; -1 when
    // there is none.
    int cancelButtonIndex() const { return cancelButtonIndex_; }
    // The view the dialog was shown for; null when it was shown on its own or that view is
    // gone.
    QWidget* anchor() const { return anchor_; }
    // False once the view the dialog was shown for is gone: its answer is then dropped.
    bool anchorAlive() const { return !hadAnchor_ || anchor_ != nullptr; }

    // Tells the delegate that `buttonIndex` was pressed. Indices outside the buttons are
    // ignored. The presenter discards the dialog afterwards.
    virtual void clickButton(int buttonIndex) = 0;

protected:
    Dialog(Style style, std::string title, std::string message, std::vector<std::string> buttons,
           int cancelButtonIndex);
    bool validIndex(int i) const { return i >= 0 && i < static_cast<int>(buttons_.size()); }

private:
    friend void showDialog(std::unique_ptr<Dialog> dialog, QWidget* anchor);
    Style style_;
    std::string title_;
    std::string message_;
    std::vector<std::string> buttons_;
    int cancelButtonIndex_;
    QPointer<QWidget> anchor_;
    bool hadAnchor_ = false;
};

class AlertView : public Dialog {
public:
    // An alert with `buttons` numbered in order; `delegate` may be null (no handler).
    AlertView(std::string title, std::string message, std::unique_ptr<AlertViewDelegate> delegate,
              std::vector<std::string> buttons, int cancelButtonIndex = -1);
    void clickButton(int buttonIndex) override;
    // Shows the alert over `anchor`'s window (or on its own when null).
    static void show(std::unique_ptr<AlertView> alert, QWidget* anchor = nullptr);

private:
    std::unique_ptr<AlertViewDelegate> delegate_;
};

class ActionSheet : public Dialog {
public:
    // A choice of `buttons` numbered in order, the cancel button among them.
    ActionSheet(std::string title, std::unique_ptr<ActionSheetDelegate> delegate,
                std::vector<std::string> buttons, int cancelButtonIndex);
    void clickButton(int buttonIndex) override;
    static void showInView(std::unique_ptr<ActionSheet> sheet, QWidget* view);

private:
    std::unique_ptr<ActionSheetDelegate> delegate_;
};

class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    // Takes the dialog and, once it is answered, calls its clickButton().
    virtual void present(std::unique_ptr<Dialog> dialog) = 0;
};

// The presenter dialogs go to; null restores the default (Qt message boxes). The caller
// keeps the presenter alive while it is installed.
void setDialogPresenter(DialogPresenter* presenter);
DialogPresenter& dialogPresenter();
void showDialog(std::unique_ptr<Dialog> dialog, QWidget* anchor);

// The box that shows a dialog on the desktop, in the manner of the phone's: the title in
// bold, the message, and the buttons, side by side when they all fit the box's width and
// stacked otherwise; an action sheet always stacks them. It is never wider than the
// window it belongs to (less a margin on each side), and its texts wrap to that width.
// Return presses the first button, Escape (or closing the box) the dialog's cancel button,
// or the only button of a notice. answered() tells which button ended it (-1 for none).
class DialogBox : public QDialog {
    Q_OBJECT
public:
    // Room kept free on each side between the box and its window's edges.
    static constexpr int kWindowMargin = 10;
    // The box's width where the window leaves room for it.
    static constexpr int kAlertWidth = 284;

    // A box for `dialog` over `window` (null: on its own, as wide as the phone leaves it).
    DialogBox(const Dialog& dialog, QWidget* window);
    // The buttons, in the dialog's order.
    const std::vector<QPushButton*>& buttons() const { return buttons_; }
    bool buttonsStacked() const { return stacked_; }

signals:
    void answered(int buttonIndex);

private:
    std::vector<QPushButton*> buttons_;  // owned by the box
    bool stacked_ = false;
};

// Shows dialogs in DialogBoxes, modal to the anchor's window. An answer is delivered from
// the event loop after the box has closed, so a delegate may discard the screen the dialog
// belonged to. A box whose anchor goes away closes unanswered.
class MessageBoxPresenter : public DialogPresenter {
public:
    void present(std::unique_ptr<Dialog> dialog) override;
};

// Keeps dialogs in a queue until the test answers them; nothing is shown.
class QueuedDialogPresenter : public DialogPresenter {
public:
    void present(std::unique_ptr<Dialog> dialog) override;
    const std::deque<std::unique_ptr<Dialog>>& pending() const { return pending_; }
    // The oldest dialog still waiting; null when none is.
    const Dialog* front() const { return pending_.empty() ? nullptr : pending_.front().get(); }
    // Answers the oldest dialog with `buttonIndex` and discards it. False when none waits.
    bool answer(int buttonIndex);
    void clear() { pending_.clear(); }

private:
    std::deque<std::unique_ptr<Dialog>> pending_;
};

}  // namespace lumisk
