// Screen controllers.
#include "platform/view_controller.h"

#include <QApplication>

#include <algorithm>

#include "platform/view_frame.h"

namespace lumisk {

// Builds a controller's root view on first use and works out where a screen sits in its window.
// The frame path runs from baseScreenFrame() through fittedFrame() to metricsForFrame(), whose
// result can be given to a controller with setScreenMetrics(). The base loadView() takes its frame
// from those metrics, so metrics set after the first view() call do not change a view already
// built. focusFirstControl() stands apart and works on any widget tree.
ViewController::ViewController() = default;
ViewController::~ViewController() = default;

QWidget* ViewController::view() {
    if (!view_) {
        loadView();
        if (!view_) {
            // A loadView() that made no view: the screen is an empty one.
            ViewController::loadView();
        }
        // view_ is set by now, so viewDidLoad() may call view(); a loadView() override that calls
        // it before setView() would recurse without end.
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

Rect ViewController::screenFrame(float width, float height,
                                 InterfaceOrientation orientation) const {
    return baseScreenFrame(width, height, orientation);
}

Rect baseScreenFrame(float width, float height, InterfaceOrientation orientation) {
    const Rect area{0, 0, width, height};
    if (isPortrait(orientation) && width > height) {
        return fittedFrame(area, kPhoneAspect, true);
    }
    return area;
}

Rect fittedFrame(const Rect& area, float aspect, bool portrait) {
    // w x h with h = aspect x w (upright) or w = aspect x h, as large as fits.
    const float across = portrait ? 1 : aspect;
    const float down = portrait ? aspect : 1;
    // Example: an upright frame of aspect 1.5 in 1024 x 768 has unit min(1024, 768 / 1.5) = 512,
    // which gives 512 x 768 at x 256.
    const float unit = std::min(area.width / across, area.height / down);
    // The caps keep float rounding from pushing a side past the area.
    const float w = std::min(area.width, unit * across);
    const float h = std::min(area.height, unit * down);
    return {area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h};
}

// Example in landscape: the frame (100, 20, 480, 320) gives (20, 100, 220, 580), and turning that
// gives back x 100, y 20, width 580 - 100 = 480 and height 220 + 100 = 320.
ScreenMetrics metricsForFrame(const Rect& frame, InterfaceOrientation orientation) {
    ScreenMetrics m;
    m.interfaceOrientation = orientation;
    m.statusBarFrame = {0, 0, 0, 0};
    if (isPortrait(orientation)) {
        m.applicationFrame = frame;
    } else {
        // Portrait coordinates of a turned device: the root view's frame is
        // (A.y, A.x, A.h - A.y, A.w + A.y), so the frame's origin goes in turned.
        m.applicationFrame = {frame.y, frame.x, frame.height - frame.x, frame.width + frame.x};
    }
    return m;
}

ScreenMetrics metricsForWindow(float width, float height, InterfaceOrientation orientation) {
    return metricsForFrame(baseScreenFrame(width, height, orientation), orientation);
}

void focusFirstControl(QWidget& root) {
    if (QWidget* focus = QApplication::focusWidget(); focus && root.isAncestorOf(focus)) {
        return;
    }
    for (QWidget* child : root.findChildren<QWidget*>()) {
        // isVisibleTo() asks about visibility relative to the root, so a control counts even while
        // the root itself is still hidden.
        if ((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(&root) &&
            child->isEnabled()) {
            child->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

}  // namespace lumisk
