// Screen controllers on QWidget in the manner the screens expect: a controller builds its
// root view lazily in loadView(), hears viewWillAppear/viewDidAppear when its window shows
// it, and is asked before the interface turns with the device and told during the turn.
// The window that shows a controller (ScreenWindow) tells it the application frame, the
// status bar frame and its interface orientation.
#pragma once

#include <QObject>
#include <QWidget>
#include <memory>

#include "platform/drawing_context.h"

namespace lumisk {

enum class InterfaceOrientation { kPortrait, kPortraitUpsideDown, kLandscapeLeft, kLandscapeRight };

inline bool isPortrait(InterfaceOrientation o) {
    return o == InterfaceOrientation::kPortrait || o == InterfaceOrientation::kPortraitUpsideDown;
}

// What the platform says about the screen a controller is shown on. The application frame
// is given in the device's portrait coordinates, as the screens expect: in landscape its
// width is the short side (less the status bar) and its x the status bar's thickness.
struct ScreenMetrics {
    Rect applicationFrame{0, 0, 320, 480};
    Rect statusBarFrame{0, 0, 0, 0};
    InterfaceOrientation interfaceOrientation = InterfaceOrientation::kPortrait;
};

class ViewController : public QObject {
    Q_OBJECT
public:
    ViewController();
    ~ViewController() override;

    // The root view, built with loadView() and viewDidLoad() on first use. The controller
    // owns it; a window that shows it only parents it.
    QWidget* view();
    bool isViewLoaded() const { return view_ != nullptr; }

    // Builds the root view; the base makes a plain white view. Overrides call setView().
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    // Whether the interface may turn to `orientation`; the base allows portrait only.
    virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation);
    // Called during a turn, after the new orientation and frames are in force.
    virtual void willAnimateSecondHalfOfRotationFromInterfaceOrientation(
        InterfaceOrientation fromOrientation, double duration);

    // Where this screen sits in a window's screen area of `width` x `height` points when its
    // interface stands in `orientation`, in the area's coordinates (y down, not turned). The
    // base fills the area, except that an upright screen in an area wider than tall takes
    // the phone's proportions of 2 : 3, as high as the area and centred in it.
    virtual Rect screenFrame(float width, float height, InterfaceOrientation orientation) const;

    InterfaceOrientation interfaceOrientation() const { return metrics_.interfaceOrientation; }
    Rect applicationFrame() const { return metrics_.applicationFrame; }
    Rect statusBarFrame() const { return metrics_.statusBarFrame; }
    const ScreenMetrics& screenMetrics() const { return metrics_; }
    // Set by the window (or a test, or the renderer) that shows this controller.
    void setScreenMetrics(const ScreenMetrics& metrics) { metrics_ = metrics; }

protected:
    void setView(std::unique_ptr<QWidget> view);

private:
    std::unique_ptr<QWidget> view_;
    ScreenMetrics metrics_;
};

// The screen metrics of a screen that sits at `frame` of a window with no status bar, as
// seen by a controller in `orientation`: the application frame in portrait coordinates,
// whose turned form (the root view's frame, see ScreenWindow) is `frame` again.
ScreenMetrics metricsForFrame(const Rect& frame, InterfaceOrientation orientation);
// The phone's screen: its long side over its short side.
inline constexpr float kPhoneAspect = 1.5f;
// The base ViewController::screenFrame().
Rect baseScreenFrame(float width, float height, InterfaceOrientation orientation);
// The metrics of the base screen frame in a window (or image) of w x h points.
ScreenMetrics metricsForWindow(float width, float height, InterfaceOrientation orientation);
// The frame whose long side over short side is `aspect`, as large as fits in `area` and
// centred in it; `portrait` puts the long side upright.
Rect fittedFrame(const Rect& area, float aspect, bool portrait);

// Gives the keyboard to the first visible widget inside `root` that takes focus by the Tab
// key (a table, a board), unless the focus is inside `root` already. On a desktop every
// screen that appears is thus played by keys at once.
void focusFirstControl(QWidget& root);

}  // namespace lumisk
