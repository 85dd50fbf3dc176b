// Named bundle images.
#include "platform/bundle_image.h"

#include <map>
#include <string>

#include "platform/asset_bundle.h"
#include "storage/resource_utility.h"

namespace lumisk {

namespace {

// A missing or undecodable file gives a null image, which BundleImage takes to mean that this form
// does not exist.
QImage readImage(std::string_view name, std::string_view type) {
    const auto path = assetPath(name, type);
    if (!path) {
        return QImage();
    }
    QImage image(QString::fromStdString(path->string()));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::map<std::string, std::shared_ptr<const BundleImage>>& cache() {
    static std::map<std::string, std::shared_ptr<const BundleImage>> images;
    return images;
}

}  // namespace

BundleImage::BundleImage(QImage normal, QImage doubled)
    : normal_(std::move(normal)), doubled_(std::move(doubled)) {
    if (!normal_.isNull()) {
        size_ = QSizeF(normal_.size());
    } else if (!doubled_.isNull()) {
        // With only the double form, the view size is half its pixels: 60 x 40 pixels become 30 x
        // 20 points.
        size_ = QSizeF(doubled_.size()) / 2;
    }
    doubled_.setDevicePixelRatio(2);
}

const QImage& BundleImage::imageForScale(qreal devicePixelRatio) const {
    // Each form stands in for a missing other one; the result is null only when both are.
    if ((devicePixelRatio >= 1.5 && !doubled_.isNull()) || normal_.isNull()) {
        return doubled_;
    }
    return normal_;
}

void BundleImage::drawInRect(QPainter& painter, const QRectF& target) const {
    if (isNull()) {
        return;
    }
    const QImage& image = imageForScale(painter.device()->devicePixelRatioF());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The source rectangle is in pixels, since QImage::size() ignores the device pixel ratio; the
    // whole picture fills the target in either form.
    painter.drawImage(target, image, QRectF(QPointF(0, 0), QSizeF(image.size())));
    painter.restore();
}

void BundleImage::drawAtPoint(QPainter& painter, const QPointF& topLeft) const {
    drawInRect(painter, QRectF(topLeft, size_));
}

void BundleImage::drawCentred(QPainter& painter, const QRectF& bounds, double scale) const {
    // A size beyond the bounds gives a negative offset: 140 wide in bounds of 100 starts 20 to the
    // left.
    const QSizeF s = size_ * scale;
    drawInRect(painter,
               QRectF(bounds.x() + (bounds.width() - s.width()) / 2,
                      bounds.y() + (bounds.height() - s.height()) / 2, s.width(), s.height()));
}

std::shared_ptr<const BundleImage> imageNamed(std::string_view name) {
    // The directory is part of the key, so equal names in different bundles get separate entries.
    const std::string key = assetBundle().string() + "\n" + std::string(name);
    auto& images = cache();
    if (const auto it = images.find(key); it != images.end()) {
        return it->second;
    }
    // "retry.png" is read from retry.png, its double form from retry@2x.png.
    std::string_view stem = name;
    std::string_view type;
    // Only the last dot splits: "a.b.png" gives "a.b" and "png". Without a dot the type stays
    // empty.
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos) {
        stem = name.substr(0, dot);
        type = name.substr(dot + 1);
    }
    auto image = std::make_shared<const BundleImage>(readImage(stem, type),
                                                     readImage(std::string(stem) + "@2x", type));
    // Failed reads are cached too, so a file added later is found only after clearImageCache().
    images[key] = image;
    return image;
}

void clearImageCache() {
    // Images that callers still hold stay valid through their shared pointers.
    cache().clear();
}

}  // namespace lumisk
