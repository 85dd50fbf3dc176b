// The opening screen.
#include "shell/opening_view_controller.h"

#include <QEvent>

#include "platform/view_frame.h"
#include "storage/resource_utility.h"

namespace lumisk {

OpeningViewController::OpeningViewController(ShellNavigator* navigator) : navigator_(navigator) {}

OpeningViewController::~OpeningViewController() {
    timer_.reset();
}

void OpeningViewController::loadView() {
    const Rect frame = applicationFrame();
    auto picture = std::make_unique<OpeningImageView>("Default.png", navigator_);
    imageView_ = picture.get();
    setViewFrame(*picture, frame);
    picture->setAlpha(1.0f);
    picture->setUserInteractionEnabled(true);
    picture->setCursor(Qt::PointingHandCursor);
    // The call to touch is written in the display language: "tts_ja.png" in Japanese.
    const char* call = ResourceUtility::currentLang() == "ja" ? "tts_ja.png" : "tts.png";
    blinkView_ = new ImageView(call, picture.get());  // owned by the picture
    blinkView_->setAlpha(1.0f);
    picture->installEventFilter(this);
    setView(std::move(picture));
    placeBlinkView();
}

void OpeningViewController::placeBlinkView() {
    // Centred near the picture's bottom, at the picture's scale.
    const QRectF picture = imageView_->pictureRect();
    const float k = static_cast<float>(imageView_->pictureScale());
    const QSizeF own = blinkView_->image() ? blinkView_->image()->size() : QSizeF();
    const float w = static_cast<float>(own.width()) * k;
    const float h = static_cast<float>(own.height()) * k;
    const float x = static_cast<float>(picture.x() + (picture.width() - w) * 0.5);
    const float y = static_cast<float>(picture.bottom()) - h - kBlinkBottomMargin * k;
    setViewFrame(*blinkView_, {x, y, w, h});
}

bool OpeningViewController::eventFilter(QObject* watched, QEvent* event) {
    // A window that changes its size keeps the small picture at the bottom.
    if (watched == imageView_ && event->type() == QEvent::Resize) {
        placeBlinkView();
    }
    return ViewController::eventFilter(watched, event);
}

void OpeningViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    imageView_->startOpening();
    timer_ = std::make_unique<QTimer>();
    QObject::connect(timer_.get(), &QTimer::timeout, this, [this] { blink(); });
    timer_->start(kBlinkMilliseconds);
}

void OpeningViewController::blink() {
    blinkView_->setAlpha(blinkView_->alpha() == 1.0f ? 0.0f : 1.0f);
}

}  // namespace lumisk
