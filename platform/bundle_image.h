// Named images of the resource bundle ("retry.png"), each with its double-resolution form
// ("retry@2x.png") when the bundle has one. Drawing picks the form that suits the device
// the painter draws on. Images are read once and shared.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <memory>
#include <string_view>

namespace lumisk {

class BundleImage {
public:
    BundleImage(QImage normal, QImage doubled);

    // The image's size in view points; empty for an image that could not be read.
    QSizeF size() const { return size_; }
    bool isNull() const { return size_.isEmpty(); }
    // The form for a device pixel ratio: the double one from 1.5 up when there is one.
    const QImage& imageForScale(qreal devicePixelRatio) const;
    // Draws the image into `target` (view points), scaled to fill it.
    void drawInRect(QPainter& painter, const QRectF& target) const;
    // Draws the image at its own size with its top-left corner at `topLeft`.
    void drawAtPoint(QPainter& painter, const QPointF& topLeft) const;
    // Draws the image at its own size times `scale`, centred in `bounds` (overflowing them
    // equally on both sides when larger).
    void drawCentred(QPainter& painter, const QRectF& bounds, double scale = 1) const;

private:
    QImage normal_;
    QImage doubled_;
    QSizeF size_;
};

// The bundle image `name` (with its extension); an empty image when there is none.
std::shared_ptr<const BundleImage> imageNamed(std::string_view name);
// Forgets the images read so far (the bundle directory changed).
void clearImageCache();

}  // namespace lumisk
