// Image views.
#include "platform/image_view.h"

#include <QPainter>

#include "platform/view_frame.h"

namespace lumisk {

// Paints one bundle image stretched to the widget's bounds at the view's own alpha, and decides
// whether mouse events reach the view. It starts transparent to the mouse, which matches the
// initial false of userInteraction_. The setters store their value and repaint or switch the
// attribute at once.
ImageView::ImageView(QWidget* parent) : TouchView(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

ImageView::ImageView(std::string_view name, QWidget* parent) : ImageView(parent) {
    setImage(name);
    sizeToImage();
}

void ImageView::setImage(std::string_view name) {
    image_ = imageNamed(name);
    update();
}

void ImageView::sizeToImage() {
    const Rect frame = viewFrame(*this);
    const QSizeF size = image_ ? image_->size() : QSizeF();
    setViewFrame(*this, {frame.x, frame.y, static_cast<float>(size.width()),
                         static_cast<float>(size.height())});
}

void ImageView::setAlpha(float alpha) {
    alpha_ = alpha;
    update();
}

// The attribute is the inverse of the flag, so both must change together.
void ImageView::setUserInteractionEnabled(bool enabled) {
    userInteraction_ = enabled;
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void ImageView::paintEvent(QPaintEvent*) {
    if (!image_ || alpha_ <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setOpacity(alpha_);
    image_->drawInRect(painter, QRectF(rect()));
}

}  // namespace lumisk
