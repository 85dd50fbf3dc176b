// Screen controllers.
#include "platform/view_controller.h"

#include <algorithm>

#include "platform/view_frame.h"

namespace lumisk {

ViewController::ViewController() = default;
ViewController::~ViewController() = default;

QWidget* ViewController::view() {
    if (!view_) {
        loadView();
        if (!view_) {
            // A loadView() that made no view: the screen is an empty one.
            ViewController::loadView();
        }
        viewDidLoad();
    }
    return view_.get();
}

void ViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    setViewBackgroundColor(*view, Color{1, 1, 1, 1});
    setViewFrame(*view, applicationFrame());
    setView(std::move(view));
}

void ViewController::setView(std::unique_ptr<QWidget> view) {
    view_ = std::move(view);
}

void ViewController::viewWillAppear(bool) {}
void ViewController::viewDidAppear(bool) {}

bool ViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) {
    return orientation == InterfaceOrientation::kPortrait;
}

void ViewController::willAnimateSecondHalfOfRotationFromInterfaceOrientation(InterfaceOrientation,
                                                                             double) {}

ScreenMetrics metricsForWindow(float width, float height, InterfaceOrientation orientation) {
    ScreenMetrics m;
    m.interfaceOrientation = orientation;
    m.statusBarFrame = {0, 0, 0, 0};
    if (!isPortrait(orientation)) {
        // Portrait coordinates of a turned device: its short side is the window's height.
        m.applicationFrame = {0, 0, height, width};
    } else if (width <= height) {
        m.applicationFrame = {0, 0, width, height};
    } else {
        // A portrait interface in a window wider than tall: the portrait screen, in the
        // phone's proportions of 2 : 3, as high as the window and centred in it.
        const float w = std::min(width, height * 2 / 3);
        m.applicationFrame = {(width - w) / 2, 0, w, height};
    }
    return m;
}

}  // namespace lumisk
