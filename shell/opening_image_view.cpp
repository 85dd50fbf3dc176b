// The opening picture and its hand-over.
#include "shell/opening_image_view.h"

#include "platform/deferred_call.h"

namespace lumisk {

OpeningImageView::OpeningImageView(std::string_view image, ShellNavigator* navigator)
    : ImageView(image), navigator_(navigator) {}

OpeningImageView::~OpeningImageView() = default;

void OpeningImageView::startOpening() {
    timer_.reset();
    if (timerWait_ > 0) {
        timer_ = std::make_unique<QTimer>();
        timer_->setSingleShot(true);
        QObject::connect(timer_.get(), &QTimer::timeout, this, [this] { finishOpening(); });
        timer_->start(timerWait_ * 1000);
    }
    touchEanble_ = true;
}

void OpeningImageView::finishOpening() {
    changeView();
}

void OpeningImageView::changeView() {
    if (timer_) {
        timer_->stop();
    }
    if (!touchEanble_) {
        return;
    }
    touchEanble_ = false;
    if (ShellNavigator* navigator = navigator_) {
        callSoon(navigator, [navigator] { navigator->changeNaviView(); });
    }
}

void OpeningImageView::touchesBegan(const TouchSet&) {
    changeView();
}

void OpeningImageView::touchesMoved(const TouchSet&) {
    changeView();
}

void OpeningImageView::touchesEnded(const TouchSet&) {
    changeView();
}

}  // namespace lumisk
