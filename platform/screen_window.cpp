// The window that shows one screen controller.
#include "platform/screen_window.h"

#include <QResizeEvent>

#include "platform/view_frame.h"

namespace lumisk {

ScreenWindow::ScreenWindow(QWidget* parent) : QWidget(parent) {
    setViewBackgroundColor(*this, Color{1, 1, 1, 1});
}

ScreenWindow::~ScreenWindow() {
    // The controller owns its view: let it go before the window deletes its children.
    controller_.reset();
}

InterfaceOrientation ScreenWindow::deviceOrientation(const QSize& size) {
    return size.width() > size.height() ? InterfaceOrientation::kLandscapeRight
                                        : InterfaceOrientation::kPortrait;
}

void ScreenWindow::setCurrentController(std::unique_ptr<ViewController> controller) {
    std::unique_ptr<ViewController> previous = std::move(controller_);
    controller_ = std::move(controller);
    if (controller_) {
        // The view is built upright; a controller decides about turning once it is built
        // (its settings are read then).
        const float w = static_cast<float>(width());
        const float h = static_cast<float>(height());
        controller_->setScreenMetrics(metricsForWindow(w, h, InterfaceOrientation::kPortrait));
        QWidget* root = controller_->view();
        const InterfaceOrientation device = deviceOrientation(size());
        if (!isPortrait(device) && controller_->shouldAutorotateToInterfaceOrientation(device)) {
            controller_->setScreenMetrics(metricsForWindow(w, h, device));
        }
        root->setParent(this);
        placeRootView();
        if (isVisible()) {
            appear();
        } else {
            appearPending_ = true;
        }
    }
    if (previous && previous->isViewLoaded()) {
        previous->view()->hide();
    }
    previous.reset();
}

void ScreenWindow::appear() {
    appearPending_ = false;
    controller_->viewWillAppear(false);
    controller_->view()->show();
    controller_->viewDidAppear(false);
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
        setViewFrame(*controller_->view(), {a.y, a.x, a.height - a.y, a.width + a.y});
    }
}

void ScreenWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (controller_ && appearPending_) {
        placeRootView();
        appear();
    }
}

void ScreenWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!controller_) {
        return;
    }
    const InterfaceOrientation from = controller_->interfaceOrientation();
    const InterfaceOrientation device = deviceOrientation(event->size());
    InterfaceOrientation to = from;
    if (isPortrait(device) != isPortrait(from) &&
        controller_->shouldAutorotateToInterfaceOrientation(device)) {
        to = device;
    }
    controller_->setScreenMetrics(metricsForWindow(static_cast<float>(event->size().width()),
                                                   static_cast<float>(event->size().height()), to));
    placeRootView();
    if (!appearPending_) {
        controller_->willAnimateSecondHalfOfRotationFromInterfaceOrientation(from, 0);
    }
}

}  // namespace lumisk
