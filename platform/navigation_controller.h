// A stack of screens under a title bar, in the manner of a phone's navigation controller:
// the bar shows the top screen's title and, while a screen lies beneath it, a back button
// (titled with that screen's title) that pops the top screen. Screens on the stack are
// NavigableViewControllers: they have a title, know their navigation controller and hear
// when they go away. The bar and the screens stand in a column; the screens' views are the
// pages of a QStackedWidget, the top one shown. Pushes and pops are not animated. Escape and
// the keyboard's "back" keys press the back button.
#pragma once

#include <QAbstractButton>
#include <QStackedWidget>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/view_controller.h"

namespace lumisk {

class NavigationController;

class NavigableViewController : public ViewController {
    Q_OBJECT
public:
    NavigableViewController();
    ~NavigableViewController() override;

    const std::string& title() const { return title_; }
    // Shown in the bar while this screen is on top, and on the back button of the screen
    // pushed over it.
    void setTitle(std::string title);
    // A short note shown at the bar's right end while this screen is on top (the menu's
    // "288 to solve"); empty shows none. It never goes on a back button.
    const std::string& titleNote() const { return titleNote_; }
    void setTitleNote(std::string note);
    // The stack this screen is on; null while it is on none.
    NavigationController* navigationController() const { return navigationController_; }

    // The screen is about to be covered or taken off the stack, and has been.
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);

private:
    friend class NavigationController;
    std::string title_;
    std::string titleNote_;
    NavigationController* navigationController_ = nullptr;
};

// The title bar: a gradient bar with the title in the middle and the back button on the
// left. The back button shows only while it has a title.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr float kHeight = 44;

    explicit NavigationBar(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    const QString& title() const { return title_; }
    // The title's font: bold 20, or as much smaller as the title needs to fit between the
    // back button and its mirror (down to 12, then the title is cut with "...").
    QFont titleFont() const;
    // Empty hides the back button.
    void setBackTitle(const QString& title);
    QAbstractButton* backButton() const { return backButton_; }
    // The note at the right end, in a small font; empty shows none.
    void setNote(const QString& note);
    const QString& note() const { return note_; }
    static QFont noteFont();

signals:
    void backPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBackButton();
    double titleMargin() const;

    QString title_;
    QString note_;
    QAbstractButton* backButton_;  // owned by this bar
};

class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(std::unique_ptr<NavigableViewController> root);
    ~NavigationController() override;

    // Puts `controller` on top; its view is built now. `animated` is accepted for the
    // callers' sake; the change is immediate.
    void pushViewController(std::unique_ptr<NavigableViewController> controller, bool animated);
    // Takes the top screen off unless it is the root; false when there was nothing to pop.
    // The popped screen is destroyed on the next turn of the event loop, so a screen may
    // pop itself from its own event handlers.
    bool popViewControllerAnimated(bool animated);

    NavigableViewController* topViewController() const;
    NavigableViewController* rootViewController() const;
    std::size_t depth() const { return stack_.size(); }
    NavigableViewController* viewControllerAt(std::size_t index) const;
    // The bar, once the view is built.
    NavigationBar* navigationBar() const { return bar_; }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    // The whole area, whatever its shape: the bar and the screens use its width.
    Rect screenFrame(float width, float height, InterfaceOrientation) const override {
        return {0, 0, width, height};
    }

    // Refreshes the bar from the stack (a title changed).
    void updateNavigationBar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the screens stand in the root view: below the bar, the rest of it.
    Rect contentFrame();
    void layoutViews();
    void installTop();
    void showTop();

    std::vector<std::unique_ptr<NavigableViewController>> stack_;
    std::vector<std::unique_ptr<NavigableViewController>> retired_;
    NavigationBar* bar_ = nullptr;  // owned by the root view
    // The screens' views, the top one current. Each is owned by its screen; the stack only
    // parents it.
    QStackedWidget* contentView_ = nullptr;  // owned by the root view
    bool appeared_ = false;
};

}  // namespace lumisk
