// The opening picture and its hand-over.
#include "shell/opening_image_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "platform/deferred_call.h"
#include "platform/view_frame.h"

namespace lumisk {

// Shows the opening picture scaled to fit and asks the navigator for the menu once, on a touch, a
// key or the end of an optional wait. All of these triggers meet in changeView, where touchEanble_
// lets only the first one through. startOpening must run first, since it sets that flag.
OpeningImageView::OpeningImageView(std::string_view image, ShellNavigator* navigator)
    : ImageView(image), navigator_(navigator) {
    // A key hands over too.
    setFocusPolicy(Qt::StrongFocus);
}

OpeningImageView::~OpeningImageView() = default;

void OpeningImageView::startOpening() {
    // Dropping the old timer makes a repeated start count from the beginning. A wait of 0 makes no
    // timer, so only a touch or key moves on.
    timer_.reset();
    if (timerWait_ > 0) {
        timer_ = std::make_unique<QTimer>();
        timer_->setSingleShot(true);
        QObject::connect(timer_.get(), &QTimer::timeout, this, [this] { finishOpening(); });
        // The wait is in seconds and QTimer takes milliseconds: 5 becomes 5000.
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
    // One tap can report began, moved and ended before the posted switch runs; without this flag
    // each would post another switch.
    if (!touchEanble_) {
        return;
    }
    touchEanble_ = false;
    if (ShellNavigator* navigator = navigator_) {
        callSoon(navigator, [navigator] { navigator->changeNaviView(); });
    }
}

double OpeningImageView::pictureScale() const {
    const QSizeF own = image() ? image()->size() : QSizeF();
    const Rect bounds = viewBounds(*this);
    if (own.isEmpty()) {
        return 1;
    }
    // The smaller ratio keeps the whole picture visible: 320 by 480 in a 640 by 480 view gives
    // min(2, 1) = 1, and pictureRect then leaves 160 on either side.
    return std::min(bounds.width / own.width(), bounds.height / own.height());
}

QRectF OpeningImageView::pictureRect() const {
    const Rect bounds = viewBounds(*this);
    const QSizeF own = image() ? image()->size() : QSizeF();
    if (own.isEmpty()) {
        return QRectF(0, 0, bounds.width, bounds.height);
    }
    const QSizeF shown = own * pictureScale();
    return QRectF((bounds.width - shown.width()) / 2, (bounds.height - shown.height()) / 2,
                  shown.width(), shown.height());
}

void OpeningImageView::paintEvent(QPaintEvent*) {
    if (!image() || image()->isNull() || alpha() <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setOpacity(alpha());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QImage& pixels = image()->imageForScale(devicePixelRatioF());
    const QRectF all(rect());
    const QRectF r = pictureRect();
    // Source rectangles count in pixels of the chosen image, which may differ from its size in
    // points.
    const double pw = pixels.width();
    const double ph = pixels.height();
    // The bars beside or above and below the picture continue its edges.
    if (r.left() > 0) {
        // A strip one pixel wide is stretched across the bar. Since the picture fills the view in
        // at least one direction, the corners need no filling.
        painter.drawImage(QRectF(0, r.top(), r.left(), r.height()), pixels, QRectF(0, 0, 1, ph));
        painter.drawImage(QRectF(r.right(), r.top(), all.right() - r.right() + 1, r.height()),
                          pixels, QRectF(pw - 1, 0, 1, ph));
    }
    if (r.top() > 0) {
        painter.drawImage(QRectF(r.left(), 0, r.width(), r.top()), pixels, QRectF(0, 0, pw, 1));
        painter.drawImage(QRectF(r.left(), r.bottom(), r.width(), all.bottom() - r.bottom() + 1),
                          pixels, QRectF(0, ph - 1, pw, 1));
    }
    image()->drawInRect(painter, r);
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

void OpeningImageView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            changeView();
            event->accept();
            return;
        default:
            ImageView::keyPressEvent(event);
    }
}

}  // namespace lumisk
