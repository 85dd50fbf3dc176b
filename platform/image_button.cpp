// Buttons showing bundle images.
#include "platform/image_button.h"

#include <QPainter>

namespace lumisk {

// Draws up to two bundle images in one widget, the background stretched over the bounds first and
// the picture centred on top at its scale. The setters store an image or a scale and ask for a
// repaint; paintEvent combines them with the button's enabled and pressed state.
ImageButton::ImageButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void ImageButton::setImage(std::string_view name) {
    image_ = imageNamed(name);
    update();
}

void ImageButton::setImageScale(double scale) {
    imageScale_ = scale;
    update();
}

void ImageButton::setBackgroundImage(std::string_view name) {
    background_ = imageNamed(name);
    update();
}

QSize ImageButton::sizeHint() const {
    // A usable background decides the size, so the picture counts only without one. The image
    // scale does not enter here.
    if (background_ && !background_->isNull()) {
        return background_->size().toSize();
    }
    if (image_ && !image_->isNull()) {
        return image_->size().toSize();
    }
    return QSize(44, 44);
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The opacity stays set on the painter, so it fades both images alike.
    if (!isEnabled()) {
        painter.setOpacity(0.4);
    } else if (isDown()) {
        painter.setOpacity(0.6);
    }
    const QRectF bounds(rect());
    if (background_) {
        background_->drawInRect(painter, bounds);
    }
    if (image_) {
        image_->drawCentred(painter, bounds, imageScale_);
    }
}

}  // namespace lumisk
