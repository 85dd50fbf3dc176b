// The window that shows one screen controller at a time. Its shape is the device's
// orientation: wider than tall is landscape. When the shape turns, the controller is asked
// whether its interface may turn and, if so, told during the turn; any other resize is
// told to it as a turn to the orientation it already has, so it lays itself out again.
// There is no status bar on a desktop: its thickness is 0. Screens live in the screen area:
// the window less its contents margins, where a menu bar or other window furniture above
// the screens takes its room. Each screen says where it sits in that area
// (ViewController::screenFrame).
#pragma once

#include <QWidget>
#include <memory>

#include "platform/view_controller.h"

namespace lumisk {

class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    explicit ScreenWindow(QWidget* parent = nullptr);
    ~ScreenWindow() override;

    // Shows `controller` (its view is built now), then destroys the previous one. Null
    // leaves the window empty.
    void setCurrentController(std::unique_ptr<ViewController> controller);
    ViewController* currentController() const { return controller_.get(); }

    // The device orientation a screen area of this size stands for.
    static InterfaceOrientation deviceOrientation(const QSize& size);

    // Where the screens are shown: the window less its contents margins.
    QRect screenArea() const;
    // The window never gets smaller than a screen area of `size` (kept when the margins
    // change).
    void setMinimumScreenSize(const QSize& size);

    // Puts `bar` across the top of the window (the menu bar), above the screen area: the
    // window's top contents margin is its height. The window owns it; null removes it.
    void setTopBar(std::unique_ptr<QWidget> bar);
    QWidget* topBar() const { return topBar_; }
    // The height the top bar takes: 0 without one or while it is hidden.
    int topBarHeight() const;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Tells the controller where it sits in the screen area in `orientation`.
    void fitController(InterfaceOrientation orientation);
    // The screen area changed: turn the controller if it may, fit it and lay it out again.
    void relayout();
    void placeRootView();
    // The top bar across the window, and the screen area below it.
    void placeTopBar();
    void appear();

    QWidget* topBar_ = nullptr;  // a child: owned by this window

    QSize minimumScreenSize_;

    std::unique_ptr<ViewController> controller_;
    // The controller was installed while the window was hidden; it appears on show.
    bool appearPending_ = false;
};

}  // namespace lumisk
