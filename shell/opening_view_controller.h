// The opening screen: the full-screen opening picture with a smaller picture near its
// bottom that blinks every 0.8 seconds, until the player touches the screen.
#pragma once

#include <QTimer>
#include <memory>

#include "platform/image_view.h"
#include "platform/view_controller.h"
#include "shell/opening_image_view.h"
#include "shell/shell_navigator.h"

namespace lumisk {

class OpeningViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int kBlinkMilliseconds = 800;
    // How far the blinking picture's bottom edge is above the picture's bottom, at the
    // picture's own size.
    static constexpr float kBlinkBottomMargin = 40;

    // `navigator` (not owned) receives the hand-over and outlives the screen.
    explicit OpeningViewController(ShellNavigator* navigator);
    ~OpeningViewController() override;

    void loadView() override;
    // The whole area: the picture fits itself into it.
    Rect screenFrame(float width, float height, InterfaceOrientation) const override {
        return {0, 0, width, height};
    }
    void viewWillAppear(bool animated) override;
    // Shows the blinking picture when hidden, hides it when shown.
    void blink();

    OpeningImageView* imageView() const { return imageView_; }
    ImageView* blinkView() const { return blinkView_; }
    const QTimer* timer() const { return timer_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeBlinkView();

    ShellNavigator* navigator_;
    OpeningImageView* imageView_ = nullptr;  // the root view, owned by the base
    ImageView* blinkView_ = nullptr;         // owned by the picture
    std::unique_ptr<QTimer> timer_;
};

}  // namespace lumisk
