// The window that shows one screen controller.
#include "platform/screen_window.h"

#include <QEvent>
#include <QResizeEvent>

#include "platform/view_frame.h"

namespace lumisk {

// Hosts one controller's root view below an optional top bar and keeps both fitted to the window.
// Resizes and margin changes end in relayout(), which picks the orientation, refreshes the
// controller's metrics through fitController() and then places the view from them. A controller
// installed while the window is hidden waits in appearPending_ until showEvent() runs appear().
ScreenWindow::ScreenWindow(QWidget* parent) : QWidget(parent) {
    setViewBackgroundColor(*this, Color{1, 1, 1, 1});
}

ScreenWindow::~ScreenWindow() {
    // The controller owns its view: let it go before the window deletes its children.
    controller_.reset();
}

InterfaceOrientation ScreenWindow::deviceOrientation(const QSize& size) {
    // A square area counts as portrait: 600 by 600 is not wider than tall.
    return size.width() > size.height() ? InterfaceOrientation::kLandscapeRight
                                        : InterfaceOrientation::kPortrait;
}

void ScreenWindow::setCurrentController(std::unique_ptr<ViewController> controller) {
    // The old controller is set aside and stays alive until the new one is in place.
    std::unique_ptr<ViewController> previous = std::move(controller_);
    controller_ = std::move(controller);
    if (controller_) {
        // The view is built upright; a controller decides about turning once it is built
        // (its settings are read then).
        fitController(InterfaceOrientation::kPortrait);
        QWidget* root = controller_->view();
        const InterfaceOrientation device = deviceOrientation(screenArea().size());
        if (!isPortrait(device) && controller_->shouldAutorotateToInterfaceOrientation(device)) {
            fitController(device);
        }
        // setParent() leaves the view hidden; appear() shows it later.
        root->setParent(this);
        placeRootView();
        if (isVisible()) {
            appear();
        } else {
            appearPending_ = true;
        }
    }
    // Asking view() of a controller that never loaded one would build it just to hide it.
    if (previous && previous->isViewLoaded()) {
        previous->view()->hide();
    }
    previous.reset();
}

void ScreenWindow::setTopBar(std::unique_ptr<QWidget> bar) {
    delete topBar_;  // a child of this window
    topBar_ = bar.release();
    if (topBar_) {
        topBar_->setParent(this);
        topBar_->show();
    }
    placeTopBar();
}

int ScreenWindow::topBarHeight() const {
    // isHidden() rather than isVisible(): before the window itself is shown, a bar that was not
    // hidden still has its room reserved.
    return topBar_ && !topBar_->isHidden() ? topBar_->sizeHint().height() : 0;
}

void ScreenWindow::placeTopBar() {
    const int height = topBarHeight();
    if (topBar_) {
        topBar_->setGeometry(0, 0, width(), height);
    }
    // A change of the margins lays the screen out again (ContentsRectChange).
    setContentsMargins(0, height, 0, 0);
}

QRect ScreenWindow::screenArea() const {
    return contentsRect();
}

void ScreenWindow::setMinimumScreenSize(const QSize& size) {
    minimumScreenSize_ = size;
    const QMargins m = contentsMargins();
    // The limit is for the whole window: a 320 by 480 area under a bar 24 high gives 320 by 504.
    setMinimumSize(size.grownBy(m));
}

void ScreenWindow::fitController(InterfaceOrientation orientation) {
    const QRect area = screenArea();
    const Rect frame = controller_->screenFrame(static_cast<float>(area.width()),
                                                static_cast<float>(area.height()), orientation);
    // screenFrame() answers relative to the screen area, so its origin is moved by the area's
    // corner to get window coordinates.
    controller_->setScreenMetrics(
        metricsForFrame({frame.x + static_cast<float>(area.x()),
                         frame.y + static_cast<float>(area.y()), frame.width, frame.height},
                        orientation));
}

bool ScreenWindow::event(QEvent* event) {
    if (event->type() == QEvent::ContentsRectChange) {
        // Room taken by (or given back from) the window's own bars: the screen area changed.
        if (!minimumScreenSize_.isEmpty()) {
            setMinimumScreenSize(minimumScreenSize_);
        }
        relayout();
    }
    return QWidget::event(event);
}

void ScreenWindow::appear() {
    // Cleared before the callbacks, so a relayout() during them already treats the controller as
    // on show.
    appearPending_ = false;
    controller_->viewWillAppear(false);
    controller_->view()->show();
    controller_->viewDidAppear(false);
    focusFirstControl(*controller_->view());
    if (!isPortrait(controller_->interfaceOrientation())) {
        // Screens first lay themselves out upright; a turned device then turns them.
        controller_->willAnimateSecondHalfOfRotationFromInterfaceOrientation(
            InterfaceOrientation::kPortrait, 0);
    }
}

void ScreenWindow::placeRootView() {
    const ScreenMetrics& m = controller_->screenMetrics();
    const Rect& a = m.applicationFrame;
    if (isPortrait(m.interfaceOrientation)) {
        setViewFrame(*controller_->view(), a);
    } else {
        // In landscape the frame's axes are swapped: {0, 20, 300, 480} places the view at x 20, y
        // 0, with width 460 and height 320.
        setViewFrame(*controller_->view(), {a.y, a.x, a.height - a.y, a.width + a.y});
    }
}

void ScreenWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The flag limits this to the first show after installation; hiding and showing the window
    // again does not repeat the callbacks.
    if (controller_ && appearPending_) {
        placeRootView();
        appear();
    }
}

void ScreenWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The bar goes first, as its height sets the margins that relayout() measures the screen area
    // by.
    placeTopBar();
    relayout();
}

void ScreenWindow::relayout() {
    if (!controller_) {
        return;
    }
    const InterfaceOrientation from = controller_->interfaceOrientation();
    const InterfaceOrientation device = deviceOrientation(screenArea().size());
    // A controller that refuses the turn keeps its orientation and is fitted to the new shape in
    // it.
    InterfaceOrientation to = from;
    if (isPortrait(device) != isPortrait(from) &&
        controller_->shouldAutorotateToInterfaceOrientation(device)) {
        to = device;
    }
    // Must precede placeRootView(), which reads the metrics set here.
    fitController(to);
    placeRootView();
    if (!appearPending_) {
        controller_->willAnimateSecondHalfOfRotationFromInterfaceOrientation(from, 0);
    }
}

}  // namespace lumisk
